#ifndef ENGINE2D_ACTIONS_CCEASERATEACTION_H
#define ENGINE2D_ACTIONS_CCEASERATEACTION_H

#include "actions/CCActionEase.h"

NS_CC_BEGIN

// An ease whose curve has a rate; on its own it passes the time through.
class CCEaseRateAction : public CCActionEase
{
public:
    CCEaseRateAction();

    static CCEaseRateAction* create(CCActionInterval* pAction, float fRate);

    bool initWithAction(CCActionInterval* pAction, float fRate);

    float getRate() const { return m_fRate; }
    void setRate(float fRate) { m_fRate = fRate; }

    CCObject* copyWithZone(CCZone* pZone) override;
    CCActionInterval* reverse() override;

protected:
    float m_fRate;
};

NS_CC_END

#endif
