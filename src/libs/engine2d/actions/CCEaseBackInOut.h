#ifndef ENGINE2D_ACTIONS_CCEASEBACKINOUT_H
#define ENGINE2D_ACTIONS_CCEASEBACKINOUT_H

#include "actions/CCActionEase.h"

NS_CC_BEGIN

// Pulls back at the start and overshoots at the end.
class CCEaseBackInOut : public CCActionEase
{
public:
    static CCEaseBackInOut* create(CCActionInterval* pAction);

    CCObject* copyWithZone(CCZone* pZone) override;
    void update(float time) override;
    CCActionInterval* reverse() override;
};

NS_CC_END

#endif
