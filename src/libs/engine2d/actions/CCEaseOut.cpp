/*
 * Slows a wrapped interval action towards its end by a rate; create, copyWithZone and reverse all
 * hand the rate on through initWithAction.
 */
#include "actions/CCEaseOut.h"

#include <cmath>

#include "actions/CCActionMath.h"
#include "actions/CCCopyChain.h"
#include "actions/CCIntervalDispatch.h"
#include "ccMacros.h"

NS_CC_BEGIN

CCEaseOut* CCEaseOut::create(CCActionInterval* pAction, float fRate)
{
    // Checked before allocating: a script error raised by the assertion unwinds through here.
    CCAssert(pAction != nullptr, "");
    CCEaseOut* pEase = new CCEaseOut();
    if (pEase->initWithAction(pAction, fRate))
    {
        pEase->autorelease();
        return pEase;
    }
    CC_SAFE_RELEASE(pEase);
    return nullptr;
}

CCObject* CCEaseOut::copyWithZone(CCZone* pZone)
{
    CCCopyChain<CCEaseOut> chain(pZone);
    CCActionInterval::copyWithZone(chain.zone());
    // The inner action is copied too, so the two eases do not drive the same inner object.
    chain.copy()->initWithAction(static_cast<CCActionInterval*>(m_pInner->copy()->autorelease()), m_fRate);
    return chain.copy();
}

void CCEaseOut::update(float time)
{
    updateDirectly<false>(time);
}

CCActionInterval* CCEaseOut::reverse()
{
    // Stays a CCEaseOut; inverting the rate bends the curve the other way, for example 2 to 0.5.
    return CCEaseOut::create(m_pInner->reverse(), 1 / m_fRate);
}

NS_CC_END
