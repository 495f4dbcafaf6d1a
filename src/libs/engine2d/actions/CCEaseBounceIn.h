#ifndef ENGINE2D_ACTIONS_CCEASEBOUNCEIN_H
#define ENGINE2D_ACTIONS_CCEASEBOUNCEIN_H

#include "actions/CCEaseBounce.h"

NS_CC_BEGIN

// Bounces up to the start before it leaves.
class CCEaseBounceIn : public CCEaseBounce
{
public:
    static CCEaseBounceIn* create(CCActionInterval* pAction);

    CCObject* copyWithZone(CCZone* pZone) override;
    void update(float time) override;
    CCActionInterval* reverse() override;
};

NS_CC_END

#endif
