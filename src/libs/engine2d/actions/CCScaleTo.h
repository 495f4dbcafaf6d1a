#ifndef ENGINE2D_ACTIONS_CCSCALETO_H
#define ENGINE2D_ACTIONS_CCSCALETO_H

#include "actions/CCActionInterval.h"

NS_CC_BEGIN

// Scales the target from its scale at start to the given scale.
class CCScaleTo : public CCActionInterval
{
public:
    CCScaleTo();

    static CCScaleTo* create(float duration, float s);
    static CCScaleTo* create(float duration, float sx, float sy);

    bool initWithDuration(float duration, float s);
    bool initWithDuration(float duration, float sx, float sy);

    CCObject* copyWithZone(CCZone* pZone) override;
    void startWithTarget(CCNode* pTarget) override;
    void update(float time) override;

protected:
    float m_startScaleX;
    float m_startScaleY;
    float m_endScaleX;
    float m_endScaleY;
    float m_deltaX;
    float m_deltaY;
};

NS_CC_END

#endif
