#include "actions/CCRepeat.h"

#include <cmath>

#include "actions/CCActionInstant.h"
#include "actions/CCCopyChain.h"
#include "ccMacros.h"

NS_CC_BEGIN

CCRepeat::CCRepeat()
    : m_times(0)
    , m_total(0)
    , m_nextDt(0.0f)
    , m_actionInstant(false)
    , m_pInnerAction(nullptr)
    , m_count(0)
{
}

CCRepeat::~CCRepeat()
{
    CC_SAFE_RELEASE(m_pInnerAction);
}

CCRepeat* CCRepeat::create(CCFiniteTimeAction* pAction, unsigned int times)
{
    // Checked before allocating: a script error raised by the assertion unwinds through here.
    CCAssert(pAction != nullptr, "");
    CCRepeat* pRepeat = new CCRepeat();
    pRepeat->initWithAction(pAction, times);
    pRepeat->autorelease();
    return pRepeat;
}

bool CCRepeat::initWithAction(CCFiniteTimeAction* pAction, unsigned int times)
{
    CCActionInterval::initWithDuration(pAction->getDuration() * times);
    pAction->retain();
    CC_SAFE_RELEASE(m_pInnerAction);
    m_pInnerAction = pAction;
    m_count = times;
    m_times = times;
    m_actionInstant = dynamic_cast<CCActionInstant*>(pAction) != nullptr;
    // An instant action runs count - 1 times; a count of 0 must not wrap around to
    // four billion runs in one frame, so it runs none and the repeat ends at once.
    if (m_actionInstant && m_times > 0)
    {
        m_times -= 1;
    }
    m_total = 0;
    return true;
}

CCObject* CCRepeat::copyWithZone(CCZone* pZone)
{
    CCCopyChain<CCRepeat> chain(pZone);
    CCActionInterval::copyWithZone(chain.zone());
    chain.copy()->initWithAction(static_cast<CCFiniteTimeAction*>(m_pInnerAction->copy()->autorelease()), m_count);
    return chain.copy();
}

void CCRepeat::startWithTarget(CCNode* pTarget)
{
    m_total = 0;
    m_nextDt = innerShare();
    CCActionInterval::startWithTarget(pTarget);
    m_pInnerAction->startWithTarget(pTarget);
}

void CCRepeat::stop()
{
    m_pInnerAction->stop();
    CCActionInterval::stop();
}

void CCRepeat::update(float t)
{
    if (t < m_nextDt)
    {
        m_pInnerAction->update(fmodf(t * static_cast<float>(m_times), 1.0f));
        return;
    }

    finishRepetitionsUpTo(t);
    if (t >= 1.0f && m_total < m_times)
    {
        m_total++;
    }
    // An instant action has nothing to show between its runs.
    if (m_actionInstant)
    {
        return;
    }
    if (m_total == m_times)
    {
        m_pInnerAction->update(1.0f);
        m_pInnerAction->stop();
    }
    else
    {
        m_pInnerAction->update(t - (m_nextDt - innerShare()));
    }
}

// Every repetition whose end lies before t is finished, stopped and restarted, even when
// one long frame spans several of them.
void CCRepeat::finishRepetitionsUpTo(float t)
{
    // The boundaries are sums of rounded shares and the last may fall just short of 1; the
    // last run of an interval action is ended by update alone, or it would end twice.
    while (t > m_nextDt && m_total < m_times && (m_actionInstant || m_total + 1 < m_times))
    {
        m_pInnerAction->update(1.0f);
        m_total++;
        m_pInnerAction->stop();
        m_pInnerAction->startWithTarget(getTarget());
        m_nextDt += innerShare();
    }
}

float CCRepeat::innerShare() const
{
    return m_pInnerAction->getDuration() / getDuration();
}

bool CCRepeat::isDone()
{
    return m_total == m_times;
}

CCActionInterval* CCRepeat::reverse()
{
    return create(m_pInnerAction->reverse(), m_count);
}

NS_CC_END
