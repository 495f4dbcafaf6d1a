/*
 * Declares the ease that carries its inner action past the end and back, the mirror image of
 * CCEaseBackIn.
 */
#ifndef ENGINE2D_ACTIONS_CCEASEBACKOUT_H
#define ENGINE2D_ACTIONS_CCEASEBACKOUT_H

#include "actions/CCActionEase.h"

NS_CC_BEGIN

// Overshoots the end and comes back.
class CCEaseBackOut : public CCActionEase
{
public:
    static CCEaseBackOut* create(CCActionInterval* pAction);

    CCObject* copyWithZone(CCZone* pZone) override;
    void update(float time) override;
    CCActionInterval* reverse() override;
};

NS_CC_END

#endif
