/*
 * Declares an interval action that wraps another action and scales its amplitude as time passes.
 * It needs a successful initWithAction, which create performs, before it is started, updated or
 * copied.
 */
#ifndef ENGINE2D_ACTIONS_CCACCELAMPLITUDE_H
#define ENGINE2D_ACTIONS_CCACCELAMPLITUDE_H

#include "actions/CCActionInterval.h"

NS_CC_BEGIN

// Raises the wrapped effect's amplitude from nothing to full over its duration.
class CCAccelAmplitude : public CCActionInterval
{
public:
    CCAccelAmplitude();
    virtual ~CCAccelAmplitude();

    static CCAccelAmplitude* create(CCAction* pAction, float duration);

    bool initWithAction(CCAction* pAction, float duration);

    float getRate() const { return m_fRate; }
    void setRate(float fRate) { m_fRate = fRate; }

    CCObject* copyWithZone(CCZone* pZone) override;
    void startWithTarget(CCNode* pTarget) override;
    void update(float time) override;
    CCActionInterval* reverse() override;

protected:
    // Exponent applied to the progress: above 1 the amplitude builds up late, between 0 and 1
    // early.
    float m_fRate;
    CCAction* m_pOther;
};

NS_CC_END

#endif
