#ifndef ENGINE2D_ACTIONS_CCEASEBOUNCEINOUT_H
#define ENGINE2D_ACTIONS_CCEASEBOUNCEINOUT_H

#include "actions/CCEaseBounce.h"

NS_CC_BEGIN

// Bounce in through the first half, bounce out through the second.
class CCEaseBounceInOut : public CCEaseBounce
{
public:
    static CCEaseBounceInOut* create(CCActionInterval* pAction);

    CCObject* copyWithZone(CCZone* pZone) override;
    void update(float time) override;
    CCActionInterval* reverse() override;
};

NS_CC_END

#endif
