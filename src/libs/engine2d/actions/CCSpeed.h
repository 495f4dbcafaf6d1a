#ifndef ENGINE2D_ACTIONS_CCSPEED_H
#define ENGINE2D_ACTIONS_CCSPEED_H

#include "actions/CCAction.h"

NS_CC_BEGIN

class CCActionInterval;

// Runs an interval action at a changed rate; the rate may change while it runs.
class CCSpeed : public CCAction
{
public:
    CCSpeed();
    virtual ~CCSpeed();

    static CCSpeed* create(CCActionInterval* pAction, float fSpeed);
    bool initWithAction(CCActionInterval* pAction, float fSpeed);

    float getSpeed() const { return m_fSpeed; }
    void setSpeed(float fSpeed) { m_fSpeed = fSpeed; }

    virtual CCObject* copyWithZone(CCZone* pZone) override;
    virtual void startWithTarget(CCNode* pTarget) override;
    virtual void stop() override;
    virtual void step(float dt) override;
    virtual bool isDone() override;
    // A speed action over the reversed inner action, at the same rate.
    virtual CCSpeed* reverse();

private:
    float m_fSpeed;
    CCActionInterval* m_pInnerAction;
};

NS_CC_END

#endif
