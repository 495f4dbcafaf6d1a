#include "actions/CCRepeatForever.h"

#include <typeinfo>

#include "actions/CCCopyChain.h"
#include "actions/CCIntervalClock.h"
#include "ccMacros.h"

NS_CC_BEGIN

CCRepeatForever::CCRepeatForever()
    : m_pInnerAction(nullptr)
    , m_innerKeepsTheIntervalClock(false)
    , m_innerUpdate(CCIntervalUpdate::Virtual)
{
}

CCRepeatForever::~CCRepeatForever()
{
    CC_SAFE_RELEASE(m_pInnerAction);
}

CCRepeatForever* CCRepeatForever::create(CCActionInterval* pAction)
{
    // Checked before allocating: a script error raised by the assertion unwinds through here.
    CCAssert(pAction != nullptr, "");
    CCRepeatForever* pRepeat = new CCRepeatForever();
    if (pRepeat->initWithAction(pAction))
    {
        pRepeat->autorelease();
        return pRepeat;
    }
    CC_SAFE_DELETE(pRepeat);
    return nullptr;
}

bool CCRepeatForever::initWithAction(CCActionInterval* pAction)
{
    CCAssert(pAction != nullptr, "");
    pAction->retain();
    CC_SAFE_RELEASE(m_pInnerAction);
    m_pInnerAction = pAction;
    m_innerKeepsTheIntervalClock = ccKeepsTheIntervalClock(pAction);
    m_innerUpdate = ccIntervalUpdateOf(pAction);
    // Settled again at the next start, for the new inner action.
    m_bStepsOnlyItsTarget = false;
    return true;
}

CCObject* CCRepeatForever::copyWithZone(CCZone* pZone)
{
    CCCopyChain<CCRepeatForever> chain(pZone);
    CCActionInterval::copyWithZone(chain.zone());
    chain.copy()->initWithAction(static_cast<CCActionInterval*>(m_pInnerAction->copy()->autorelease()));
    return chain.copy();
}

void CCRepeatForever::startWithTarget(CCNode* pTarget)
{
    CCActionInterval::startWithTarget(pTarget);
    m_pInnerAction->startWithTarget(pTarget);
    // Settled at every start; a subclass may step otherwise, so only this very class says so.
    m_bStepsOnlyItsTarget = typeid(*this) == typeid(CCRepeatForever) && ccUpdatesOnlyTheListedWay(m_pInnerAction)
                            && ccKeepsTheNodeAccessors(pTarget);
}

// Starts the inner action's next run and answers how far the finished run went past its
// end: that overshoot carries into the next one.
float CCRepeatForever::startNextCycle()
{
    const float overshoot = m_pInnerAction->getElapsed() - m_pInnerAction->getDuration();
    m_pInnerAction->startWithTarget(getTarget());
    return overshoot;
}

void CCRepeatForever::restartInnerAction()
{
    const float overshoot = startNextCycle();
    m_pInnerAction->step(0.0f);
    m_pInnerAction->step(overshoot);
}

// The inner action's steps of restartInnerAction, its update called directly as the frame's is.
void CCRepeatForever::restartInnerActionInPlace()
{
    const float overshoot = startNextCycle();
    ccUpdateDirectly<true>(m_innerUpdate, m_pInnerAction, m_pInnerAction->advanceClock(0.0f));
    ccUpdateDirectly<true>(m_innerUpdate, m_pInnerAction, m_pInnerAction->advanceClock(overshoot));
}

void CCRepeatForever::endCycleInPlace()
{
    ccUpdateDirectly<true>(m_innerUpdate, m_pInnerAction, m_pInnerAction->clockTime());
    if (m_pInnerAction->CCActionInterval::isDone())
    {
        restartInnerActionInPlace();
    }
}

bool CCRepeatForever::isDone()
{
    return false;
}

CCActionInterval* CCRepeatForever::reverse()
{
    return create(m_pInnerAction->reverse());
}

NS_CC_END
