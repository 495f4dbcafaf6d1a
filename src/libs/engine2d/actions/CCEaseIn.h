#ifndef ENGINE2D_ACTIONS_CCEASEIN_H
#define ENGINE2D_ACTIONS_CCEASEIN_H

#include "actions/CCEaseRateAction.h"

NS_CC_BEGIN

// Accelerates: time raised to the rate.
class CCEaseIn : public CCEaseRateAction
{
public:
    static CCEaseIn* create(CCActionInterval* pAction, float fRate);

    CCObject* copyWithZone(CCZone* pZone) override;
    void update(float time) override;
    CCActionInterval* reverse() override;
};

NS_CC_END

#endif
