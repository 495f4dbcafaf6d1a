/*
 * Moves a progress timer's percentage to a fixed goal, starting from the value found when the
 * action starts. startWithTarget must therefore run before update, which interpolates between that
 * reading and the goal.
 */
#include "actions/CCProgressTo.h"

#include "actions/CCCopyChain.h"
#include "misc_nodes/CCProgressTimer.h"

NS_CC_BEGIN

namespace {

const float kFullPercentage = 100.0f;

} // namespace

CCProgressTo::CCProgressTo()
    : m_fTo(0.0f)
    , m_fFrom(0.0f)
{
}

CCProgressTo* CCProgressTo::create(float duration, float fPercent)
{
    CCProgressTo* pAction = new CCProgressTo();
    pAction->initWithDuration(duration, fPercent);
    pAction->autorelease();
    return pAction;
}

bool CCProgressTo::initWithDuration(float duration, float fPercent)
{
    if (!CCActionInterval::initWithDuration(duration))
    {
        return false;
    }
    m_fTo = fPercent;
    return true;
}

CCObject* CCProgressTo::copyWithZone(CCZone* pZone)
{
    CCCopyChain<CCProgressTo> chain(pZone);
    CCActionInterval::copyWithZone(chain.zone());
    // Only the goal is handed on; the copy reads its own starting percentage when it starts.
    chain.copy()->initWithDuration(getDuration(), m_fTo);
    return chain.copy();
}

void CCProgressTo::startWithTarget(CCNode* pTarget)
{
    CCActionInterval::startWithTarget(pTarget);
    CCProgressTimer* timer = dynamic_cast<CCProgressTimer*>(pTarget);
    // A target that is no progress timer counts as 0.
    m_fFrom = timer ? timer->getPercentage() : 0.0f;
    // A full timer runs again from empty.
    if (m_fFrom == kFullPercentage)
    {
        // With a goal of 40, a timer at exactly 100 climbs from 0 to 40 instead of falling.
        m_fFrom = 0;
    }
}

void CCProgressTo::update(float time)
{
    if (CCProgressTimer* timer = dynamic_cast<CCProgressTimer*>(getTarget()))
    {
        timer->setPercentage(m_fFrom + (m_fTo - m_fFrom) * time);
    }
}

NS_CC_END
