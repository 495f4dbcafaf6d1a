#ifndef ENGINE2D_ACTIONS_CCEASEOUT_H
#define ENGINE2D_ACTIONS_CCEASEOUT_H

#include "actions/CCEaseRateAction.h"

NS_CC_BEGIN

// Decelerates: time raised to one over the rate.
class CCEaseOut : public CCEaseRateAction
{
public:
    static CCEaseOut* create(CCActionInterval* pAction, float fRate);

    CCObject* copyWithZone(CCZone* pZone) override;
    void update(float time) override;
    CCActionInterval* reverse() override;
};

NS_CC_END

#endif
