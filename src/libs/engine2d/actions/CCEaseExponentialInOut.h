#ifndef ENGINE2D_ACTIONS_CCEASEEXPONENTIALINOUT_H
#define ENGINE2D_ACTIONS_CCEASEEXPONENTIALINOUT_H

#include "actions/CCActionEase.h"

NS_CC_BEGIN

// Exponential in the first half, exponential out in the second; reaches neither 0 nor 1 exactly.
class CCEaseExponentialInOut : public CCActionEase
{
public:
    static CCEaseExponentialInOut* create(CCActionInterval* pAction);

    CCObject* copyWithZone(CCZone* pZone) override;
    void update(float time) override;
    CCActionInterval* reverse() override;
};

NS_CC_END

#endif
