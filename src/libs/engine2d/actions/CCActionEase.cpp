/*
 * Wraps an interval action and forwards start, stop and update to it, as the base for eases that
 * reshape time. The wrapped action supplies the duration and is retained while held. Here time
 * passes through unchanged.
 */
#include "actions/CCActionEase.h"

#include "actions/CCCopyChain.h"
#include "ccMacros.h"

NS_CC_BEGIN

CCActionEase::CCActionEase()
    : m_pInner(nullptr)
    , m_innerUpdate(CCIntervalUpdate::Virtual)
{
}

CCActionEase::~CCActionEase()
{
    CC_SAFE_RELEASE(m_pInner);
}

CCActionEase* CCActionEase::create(CCActionInterval* pAction)
{
    // Checked before allocating: a script error raised by the assertion unwinds through here.
    CCAssert(pAction != nullptr, "");
    CCActionEase* pEase = new CCActionEase();
    if (pEase->initWithAction(pAction))
    {
        pEase->autorelease();
        return pEase;
    }
    CC_SAFE_RELEASE(pEase);
    return nullptr;
}

bool CCActionEase::initWithAction(CCActionInterval* pAction)
{
    CCAssert(pAction != nullptr, "");
    if (!CCActionInterval::initWithDuration(pAction->getDuration()))
    {
        return false;
    }
    pAction->retain();
    CC_SAFE_RELEASE(m_pInner);
    m_pInner = pAction;
    // Derived from the wrapped action, so it must be refreshed whenever m_pInner changes.
    m_innerUpdate = ccIntervalUpdateOf(pAction);
    return true;
}

CCObject* CCActionEase::copyWithZone(CCZone* pZone)
{
    CCCopyChain<CCActionEase> chain(pZone);
    CCActionInterval::copyWithZone(chain.zone());
    // The autorelease gives up the reference from copy, leaving the one initWithAction retains.
    chain.copy()->initWithAction(static_cast<CCActionInterval*>(m_pInner->copy()->autorelease()));
    return chain.copy();
}

void CCActionEase::startWithTarget(CCNode* pTarget)
{
    CCActionInterval::startWithTarget(pTarget);
    m_pInner->startWithTarget(pTarget);
}

void CCActionEase::stop()
{
    m_pInner->stop();
    CCActionInterval::stop();
}

void CCActionEase::update(float time)
{
    m_pInner->update(time);
}

CCActionInterval* CCActionEase::reverse()
{
    // Builds a plain CCActionEase, so a derived class must override this to keep its own curve.
    return create(m_pInner->reverse());
}

bool CCActionEase::updatesOnlyTheListedWay() const
{
    // The ease adds no change to the node itself, so the wrapped action decides.
    return ccUpdatesOnlyTheListedWay(m_pInner);
}

CCActionInterval* CCActionEase::getInnerAction()
{
    // The pointer is borrowed; a caller that keeps it must retain it.
    return m_pInner;
}

NS_CC_END
