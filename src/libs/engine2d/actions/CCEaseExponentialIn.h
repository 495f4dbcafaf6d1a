/*
 * Declares the exponential ease that starts slowly; reversing it yields a CCEaseExponentialOut
 * around the inner action's own reverse, and likewise the other way round.
 */
#ifndef ENGINE2D_ACTIONS_CCEASEEXPONENTIALIN_H
#define ENGINE2D_ACTIONS_CCEASEEXPONENTIALIN_H

#include "actions/CCActionEase.h"

NS_CC_BEGIN

// Accelerates exponentially; stops just short of the end (0.999).
class CCEaseExponentialIn : public CCActionEase
{
public:
    static CCEaseExponentialIn* create(CCActionInterval* pAction);

    CCObject* copyWithZone(CCZone* pZone) override;
    void update(float time) override;
    CCActionInterval* reverse() override;
};

NS_CC_END

#endif
