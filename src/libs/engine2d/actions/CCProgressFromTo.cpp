/*
 * Moves a progress timer's percentage in a straight line between two fixed values. Both ends are
 * set at init and the timer's current percentage is never read, so the first update may make it
 * jump. Copies keep the two ends and reverse swaps them.
 */
#include "actions/CCProgressFromTo.h"

#include "actions/CCCopyChain.h"
#include "misc_nodes/CCProgressTimer.h"

NS_CC_BEGIN

CCProgressFromTo::CCProgressFromTo()
    : m_fTo(0.0f)
    , m_fFrom(0.0f)
{
}

CCProgressFromTo* CCProgressFromTo::create(float duration, float fFromPercentage, float fToPercentage)
{
    CCProgressFromTo* pAction = new CCProgressFromTo();
    pAction->initWithDuration(duration, fFromPercentage, fToPercentage);
    pAction->autorelease();
    return pAction;
}

bool CCProgressFromTo::initWithDuration(float duration, float fFromPercentage, float fToPercentage)
{
    if (!CCActionInterval::initWithDuration(duration))
    {
        return false;
    }
    m_fTo = fToPercentage;
    m_fFrom = fFromPercentage;
    return true;
}

CCObject* CCProgressFromTo::copyWithZone(CCZone* pZone)
{
    CCCopyChain<CCProgressFromTo> chain(pZone);
    CCActionInterval::copyWithZone(chain.zone());
    chain.copy()->initWithDuration(getDuration(), m_fFrom, m_fTo);
    return chain.copy();
}

CCActionInterval* CCProgressFromTo::reverse()
{
    return CCProgressFromTo::create(getDuration(), m_fTo, m_fFrom);
}

void CCProgressFromTo::startWithTarget(CCNode* pTarget)
{
    CCActionInterval::startWithTarget(pTarget);
}

void CCProgressFromTo::update(float time)
{
    // The cast yields null for a target of another type, which is then left alone.
    if (CCProgressTimer* timer = dynamic_cast<CCProgressTimer*>(getTarget()))
    {
        // From 20 to 80, a time of 0.25 sets 35.
        timer->setPercentage(m_fFrom + (m_fTo - m_fFrom) * time);
    }
}

NS_CC_END
