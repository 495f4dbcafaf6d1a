/*
 * Starts a wrapped interval action fast and slows it exponentially by remapping its time; reverse
 * swaps in CCEaseExponentialIn around the reversed inner action.
 */
#include "actions/CCEaseExponentialOut.h"

#include <cmath>

#include "actions/CCCopyChain.h"
#include "actions/CCEaseExponentialIn.h"
#include "ccMacros.h"

NS_CC_BEGIN

CCEaseExponentialOut* CCEaseExponentialOut::create(CCActionInterval* pAction)
{
    // Checked before allocating: a script error raised by the assertion unwinds through here.
    CCAssert(pAction != nullptr, "");
    CCEaseExponentialOut* pEase = new CCEaseExponentialOut();
    if (pEase->initWithAction(pAction))
    {
        pEase->autorelease();
        return pEase;
    }
    CC_SAFE_RELEASE(pEase);
    return nullptr;
}

CCObject* CCEaseExponentialOut::copyWithZone(CCZone* pZone)
{
    CCCopyChain<CCEaseExponentialOut> chain(pZone);
    CCActionInterval::copyWithZone(chain.zone());
    chain.copy()->initWithAction(static_cast<CCActionInterval*>(m_pInner->copy()->autorelease()));
    return chain.copy();
}

void CCEaseExponentialOut::update(float time)
{
    // The power alone would end at 1 - 2^-10, about 0.999, so time 1 is passed on exactly; time 0
    // needs no such case, as -1 + 1 is already 0.
    m_pInner->update(time == 1 ? 1 : -powf(2, -10 * time) + 1);
}

CCActionInterval* CCEaseExponentialOut::reverse()
{
    return CCEaseExponentialIn::create(m_pInner->reverse());
}

NS_CC_END
