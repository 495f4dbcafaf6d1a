/*
 * Declares an interval action that wraps another one and fades its amplitude as time passes, along
 * a curve set by an exponent.
 */
#ifndef ENGINE2D_ACTIONS_CCDECCELAMPLITUDE_H
#define ENGINE2D_ACTIONS_CCDECCELAMPLITUDE_H

#include "actions/CCActionInterval.h"

NS_CC_BEGIN

// Lowers the wrapped effect's amplitude from full to nothing over its duration.
class CCDeccelAmplitude : public CCActionInterval
{
public:
    CCDeccelAmplitude();
    virtual ~CCDeccelAmplitude();

    static CCDeccelAmplitude* create(CCAction* pAction, float duration);

    bool initWithAction(CCAction* pAction, float duration);

    float getRate() const { return m_fRate; }
    void setRate(float fRate) { m_fRate = fRate; }

    CCObject* copyWithZone(CCZone* pZone) override;
    void startWithTarget(CCNode* pTarget) override;
    void update(float time) override;
    CCActionInterval* reverse() override;

protected:
    // Exponent of the fade: 1 is linear, larger values drop sooner.
    float m_fRate;
    // Retained by initWithAction and released in the destructor; null until then.
    CCAction* m_pOther;
};

NS_CC_END

#endif
