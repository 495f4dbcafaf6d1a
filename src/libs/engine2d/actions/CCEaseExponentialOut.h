/*
 * Declares the exponential ease that starts fast and ends slowly; its reverse is a
 * CCEaseExponentialIn around the reversed inner action.
 */
#ifndef ENGINE2D_ACTIONS_CCEASEEXPONENTIALOUT_H
#define ENGINE2D_ACTIONS_CCEASEEXPONENTIALOUT_H

#include "actions/CCActionEase.h"

NS_CC_BEGIN

// Decelerates exponentially.
class CCEaseExponentialOut : public CCActionEase
{
public:
    static CCEaseExponentialOut* create(CCActionInterval* pAction);

    CCObject* copyWithZone(CCZone* pZone) override;
    void update(float time) override;
    CCActionInterval* reverse() override;
};

NS_CC_END

#endif
