/*
 * Wraps an interval action in a rate-based ease, with the curve itself applied by updateDirectly
 * and the rate carried through copies and reversal.
 */
#include "actions/CCEaseIn.h"

#include <cmath>

#include "actions/CCActionMath.h"
#include "actions/CCCopyChain.h"
#include "actions/CCIntervalDispatch.h"
#include "ccMacros.h"

NS_CC_BEGIN

CCEaseIn* CCEaseIn::create(CCActionInterval* pAction, float fRate)
{
    // Checked before allocating: a script error raised by the assertion unwinds through here.
    CCAssert(pAction != nullptr, "");
    CCEaseIn* pEase = new CCEaseIn();
    if (pEase->initWithAction(pAction, fRate))
    {
        pEase->autorelease();
        return pEase;
    }
    CC_SAFE_RELEASE(pEase);
    return nullptr;
}

CCObject* CCEaseIn::copyWithZone(CCZone* pZone)
{
    CCCopyChain<CCEaseIn> chain(pZone);
    CCActionInterval::copyWithZone(chain.zone());
    chain.copy()->initWithAction(static_cast<CCActionInterval*>(m_pInner->copy()->autorelease()), m_fRate);
    return chain.copy();
}

void CCEaseIn::update(float time)
{
    // Passing false makes no claim that the target keeps the node's own accessors.
    updateDirectly<false>(time);
}

CCActionInterval* CCEaseIn::reverse()
{
    // The reciprocal undoes the rate, so 2 becomes 0.5; the rate must not be 0 here.
    return CCEaseIn::create(m_pInner->reverse(), 1 / m_fRate);
}

NS_CC_END
