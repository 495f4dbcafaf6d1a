/*
 * Adds a stored rate to the basic ease, for subclasses whose curves need one; creation, copying
 * and reversal all pass it through initWithAction.
 */
#include "actions/CCEaseRateAction.h"

#include "actions/CCCopyChain.h"
#include "ccMacros.h"

NS_CC_BEGIN

CCEaseRateAction::CCEaseRateAction()
    : m_fRate(0.0f)
{
}

CCEaseRateAction* CCEaseRateAction::create(CCActionInterval* pAction, float fRate)
{
    // Checked before allocating: a script error raised by the assertion unwinds through here.
    CCAssert(pAction != nullptr, "");
    CCEaseRateAction* pEase = new CCEaseRateAction();
    if (pEase->initWithAction(pAction, fRate))
    {
        pEase->autorelease();
        return pEase;
    }
    CC_SAFE_RELEASE(pEase);
    return nullptr;
}

bool CCEaseRateAction::initWithAction(CCActionInterval* pAction, float fRate)
{
    if (!CCActionEase::initWithAction(pAction))
    {
        return false;
    }
    // Set only once the base has accepted the inner action, so a failed init leaves the rate as it
    // was.
    m_fRate = fRate;
    return true;
}

CCObject* CCEaseRateAction::copyWithZone(CCZone* pZone)
{
    CCCopyChain<CCEaseRateAction> chain(pZone);
    CCActionInterval::copyWithZone(chain.zone());
    chain.copy()->initWithAction(static_cast<CCActionInterval*>(m_pInner->copy()->autorelease()), m_fRate);
    return chain.copy();
}

CCActionInterval* CCEaseRateAction::reverse()
{
    // Builds a plain CCEaseRateAction, so a subclass with its own curve must override this to keep
    // it.
    return create(m_pInner->reverse(), 1 / m_fRate);
}

NS_CC_END
