/*
 * Wraps an interval action in an ease that speeds up and then slows down, carrying its rate into
 * copies and reversed actions alike.
 */
#include "actions/CCEaseInOut.h"

#include <cmath>

#include "actions/CCActionMath.h"
#include "actions/CCCopyChain.h"
#include "actions/CCIntervalDispatch.h"
#include "ccMacros.h"

NS_CC_BEGIN

CCEaseInOut* CCEaseInOut::create(CCActionInterval* pAction, float fRate)
{
    // Checked before allocating: a script error raised by the assertion unwinds through here.
    CCAssert(pAction != nullptr, "");
    CCEaseInOut* pEase = new CCEaseInOut();
    if (pEase->initWithAction(pAction, fRate))
    {
        pEase->autorelease();
        return pEase;
    }
    // Reached when initialisation fails: the object was not autoreleased, so the reference from
    // new is dropped here.
    CC_SAFE_RELEASE(pEase);
    return nullptr;
}

CCObject* CCEaseInOut::copyWithZone(CCZone* pZone)
{
    CCCopyChain<CCEaseInOut> chain(pZone);
    CCActionInterval::copyWithZone(chain.zone());
    chain.copy()->initWithAction(static_cast<CCActionInterval*>(m_pInner->copy()->autorelease()), m_fRate);
    return chain.copy();
}

void CCEaseInOut::update(float time)
{
    updateDirectly<false>(time);
}

CCActionInterval* CCEaseInOut::reverse()
{
    // The rate is kept, not inverted as CCEaseIn and CCEaseOut do: 3 stays 3.
    return CCEaseInOut::create(m_pInner->reverse(), m_fRate);
}

NS_CC_END
