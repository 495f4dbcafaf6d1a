/*
 * Declares an interval action that wraps another action and makes its amplitude swell and fade
 * within one run. Call initWithAction, directly or through create, before starting, updating or
 * copying it.
 */
#ifndef ENGINE2D_ACTIONS_CCACCELDECCELAMPLITUDE_H
#define ENGINE2D_ACTIONS_CCACCELDECCELAMPLITUDE_H

#include "actions/CCActionInterval.h"

NS_CC_BEGIN

// Raises the wrapped effect's amplitude to full at half time and lowers it again.
class CCAccelDeccelAmplitude : public CCActionInterval
{
public:
    CCAccelDeccelAmplitude();
    virtual ~CCAccelDeccelAmplitude();

    static CCAccelDeccelAmplitude* create(CCAction* pAction, float duration);

    bool initWithAction(CCAction* pAction, float duration);

    float getRate() const { return m_fRate; }
    void setRate(float fRate) { m_fRate = fRate; }

    CCObject* copyWithZone(CCZone* pZone) override;
    void startWithTarget(CCNode* pTarget) override;
    void update(float time) override;
    CCActionInterval* reverse() override;

protected:
    // Exponent for both halves: 1 gives straight slopes, and a larger value narrows the peak
    // around half time.
    float m_fRate;
    CCAction* m_pOther;
};

NS_CC_END

#endif
