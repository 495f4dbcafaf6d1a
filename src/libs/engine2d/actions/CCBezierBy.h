#ifndef ENGINE2D_ACTIONS_CCBEZIERBY_H
#define ENGINE2D_ACTIONS_CCBEZIERBY_H

#include "actions/CCActionInterval.h"
#include "cocoa/CCGeometry.h"

NS_CC_BEGIN

// A cubic Bézier path: it starts at the node's position and ends at endPosition.
typedef struct _ccBezierConfig {
    CCPoint endPosition;
    CCPoint controlPoint_1;
    CCPoint controlPoint_2;
} ccBezierConfig;

// Moves the target along a cubic Bézier curve given relative to its start; adds up with
// other position actions as a move does.
class CCBezierBy : public CCActionInterval
{
public:
    static CCBezierBy* create(float t, const ccBezierConfig& c);

    bool initWithDuration(float t, const ccBezierConfig& c);

    CCObject* copyWithZone(CCZone* pZone) override;
    void startWithTarget(CCNode* pTarget) override;
    void update(float time) override;
    CCActionInterval* reverse() override;

protected:
    ccBezierConfig m_config;
    CCPoint m_startPosition;
    CCPoint m_previousPosition;
};

NS_CC_END

#endif
