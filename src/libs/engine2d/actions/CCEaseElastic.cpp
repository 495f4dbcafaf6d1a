/*
 * Stores the swing period that the elastic eases share and passes it on to copies. It defines no
 * curve of its own, so there is nothing here to mirror when reversing.
 */
#include "actions/CCEaseElastic.h"

#include "actions/CCCopyChain.h"
#include "ccMacros.h"

NS_CC_BEGIN

CCEaseElastic::CCEaseElastic()
    : m_fPeriod(0.0f)
{
}

CCEaseElastic* CCEaseElastic::create(CCActionInterval* pAction, float fPeriod)
{
    // Checked before allocating: a script error raised by the assertion unwinds through here.
    CCAssert(pAction != nullptr, "");
    CCEaseElastic* pEase = new CCEaseElastic();
    if (pEase->initWithAction(pAction, fPeriod))
    {
        pEase->autorelease();
        return pEase;
    }
    CC_SAFE_RELEASE(pEase);
    return nullptr;
}

bool CCEaseElastic::initWithAction(CCActionInterval* pAction, float fPeriod)
{
    // Qualified because the two-argument form hides the inherited one; the period is stored only
    // when that succeeds.
    if (!CCActionEase::initWithAction(pAction))
    {
        return false;
    }
    m_fPeriod = fPeriod;
    return true;
}

CCObject* CCEaseElastic::copyWithZone(CCZone* pZone)
{
    CCCopyChain<CCEaseElastic> chain(pZone);
    CCActionInterval::copyWithZone(chain.zone());
    chain.copy()->initWithAction(static_cast<CCActionInterval*>(m_pInner->copy()->autorelease()), m_fPeriod);
    return chain.copy();
}

CCActionInterval* CCEaseElastic::reverse()
{
    // A subclass has to supply the reverse; past the assertion the caller gets null.
    CCAssert(false, "Override me");
    return nullptr;
}

NS_CC_END
