#ifndef ENGINE2D_ACTIONS_CCEASEBACKIN_H
#define ENGINE2D_ACTIONS_CCEASEBACKIN_H

#include "actions/CCActionEase.h"

NS_CC_BEGIN

// Pulls back below the start before it goes.
class CCEaseBackIn : public CCActionEase
{
public:
    static CCEaseBackIn* create(CCActionInterval* pAction);

    CCObject* copyWithZone(CCZone* pZone) override;
    void update(float time) override;
    CCActionInterval* reverse() override;
};

NS_CC_END

#endif
