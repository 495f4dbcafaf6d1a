#ifndef ENGINE2D_ACTIONS_CCAMPLITUDETARGET_H
#define ENGINE2D_ACTIONS_CCAMPLITUDETARGET_H

#include "actions/CCActionInterval.h"
#include "ccMacros.h"

NS_CC_BEGIN

// What the amplitude actions need of the action they wrap: its amplitude rate, which
// only interval actions carry, and its reverse, which only finite-time actions have.
inline void setAmplitudeRateOf(CCAction* pAction, float rate)
{
    CCActionInterval* pInterval = dynamic_cast<CCActionInterval*>(pAction);
    CCAssert(pInterval != nullptr, "");
    pInterval->setAmplitudeRate(rate);
}

inline CCFiniteTimeAction* reverseOf(CCAction* pAction)
{
    CCFiniteTimeAction* pFinite = dynamic_cast<CCFiniteTimeAction*>(pAction);
    CCAssert(pFinite != nullptr, "");
    return pFinite->reverse();
}

NS_CC_END

#endif
