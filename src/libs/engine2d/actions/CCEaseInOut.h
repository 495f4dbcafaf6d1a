#ifndef ENGINE2D_ACTIONS_CCEASEINOUT_H
#define ENGINE2D_ACTIONS_CCEASEINOUT_H

#include "actions/CCEaseRateAction.h"

NS_CC_BEGIN

// Accelerates through the first half and decelerates through the second.
class CCEaseInOut : public CCEaseRateAction
{
public:
    static CCEaseInOut* create(CCActionInterval* pAction, float fRate);

    CCObject* copyWithZone(CCZone* pZone) override;
    void update(float time) override;
    CCActionInterval* reverse() override;
};

NS_CC_END

#endif
