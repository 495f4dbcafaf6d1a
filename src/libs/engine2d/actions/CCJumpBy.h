#ifndef ENGINE2D_ACTIONS_CCJUMPBY_H
#define ENGINE2D_ACTIONS_CCJUMPBY_H

#include "actions/CCActionInterval.h"
#include "cocoa/CCGeometry.h"

NS_CC_BEGIN

// Moves the target by a delta in a number of parabolic jumps of a given height; adds up
// with other position actions as a move does.
class CCJumpBy : public CCActionInterval
{
public:
    CCJumpBy();

    static CCJumpBy* create(float duration, const CCPoint& position, float height, unsigned int jumps);

    bool initWithDuration(float duration, const CCPoint& position, float height, unsigned int jumps);

    CCObject* copyWithZone(CCZone* pZone) override;
    void startWithTarget(CCNode* pTarget) override;
    void update(float time) override;
    CCActionInterval* reverse() override;

protected:
    CCPoint m_startPosition;
    CCPoint m_delta;
    float m_height;
    unsigned int m_jumps;
    CCPoint m_previousPosition;
};

NS_CC_END

#endif
