#ifndef ENGINE2D_ACTIONS_CCBEZIERTO_H
#define ENGINE2D_ACTIONS_CCBEZIERTO_H

#include "actions/CCBezierBy.h"

NS_CC_BEGIN

// A Bézier move through absolute points: made relative to wherever the target starts.
class CCBezierTo : public CCBezierBy
{
public:
    static CCBezierTo* create(float t, const ccBezierConfig& c);

    bool initWithDuration(float t, const ccBezierConfig& c);

    CCObject* copyWithZone(CCZone* pZone) override;
    void startWithTarget(CCNode* pTarget) override;

private:
    ccBezierConfig m_toConfig;
};

NS_CC_END

#endif
