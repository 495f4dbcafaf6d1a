#ifndef ENGINE2D_ACTIONS_CCREVERSETIME_H
#define ENGINE2D_ACTIONS_CCREVERSETIME_H

#include "actions/CCActionInterval.h"

NS_CC_BEGIN

// Runs an action backwards in time: its end state first, its start state last.
class CCReverseTime : public CCActionInterval
{
public:
    CCReverseTime();
    ~CCReverseTime() override;

    static CCReverseTime* create(CCFiniteTimeAction* pAction);

    bool initWithAction(CCFiniteTimeAction* pAction);

    CCObject* copyWithZone(CCZone* pZone) override;
    void startWithTarget(CCNode* pTarget) override;
    void stop() override;
    void update(float time) override;
    CCActionInterval* reverse() override;

    // The amplitude rate belongs to the action played backwards.
    void setAmplitudeRate(float amp) override;
    float getAmplitudeRate() override;

private:
    CCFiniteTimeAction* m_pOther;
};

NS_CC_END

#endif
