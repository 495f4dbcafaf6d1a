/*
 * Plays another action backwards by passing it the mirrored time. The wrapper takes its duration
 * from that action, holds a reference to it until it is replaced or the wrapper is destroyed, and
 * forwards start, stop and update to it.
 */
#include "actions/CCReverseTime.h"

#include "actions/CCCopyChain.h"
#include "ccMacros.h"

NS_CC_BEGIN

CCReverseTime::CCReverseTime()
    : m_pOther(nullptr)
{
}

CCReverseTime::~CCReverseTime()
{
    CC_SAFE_RELEASE(m_pOther);
}

CCReverseTime* CCReverseTime::create(CCFiniteTimeAction* pAction)
{
    // Checked before allocating: a script error raised by the assertion unwinds through here.
    CCAssert(pAction != nullptr, "");
    CCReverseTime* pReverseTime = new CCReverseTime();
    pReverseTime->initWithAction(pAction);
    pReverseTime->autorelease();
    return pReverseTime;
}

bool CCReverseTime::initWithAction(CCFiniteTimeAction* pAction)
{
    CCAssert(pAction != nullptr, "");
    // The action already held must not be passed in again, because its release below comes before
    // the retain and could free it.
    CCAssert(pAction != m_pOther, "");

    CCActionInterval::initWithDuration(pAction->getDuration());
    CC_SAFE_RELEASE(m_pOther);
    pAction->retain();
    m_pOther = pAction;
    return true;
}

CCObject* CCReverseTime::copyWithZone(CCZone* pZone)
{
    CCCopyChain<CCReverseTime> chain(pZone);
    CCActionInterval::copyWithZone(chain.zone());
    // The copy gets its own inner action, so the two can run apart. Autorelease gives up the
    // reference from copy(), and initWithAction takes its own.
    chain.copy()->initWithAction(static_cast<CCFiniteTimeAction*>(m_pOther->copy()->autorelease()));
    return chain.copy();
}

void CCReverseTime::startWithTarget(CCNode* pTarget)
{
    CCActionInterval::startWithTarget(pTarget);
    m_pOther->startWithTarget(pTarget);
}

void CCReverseTime::stop()
{
    m_pOther->stop();
    CCActionInterval::stop();
}

void CCReverseTime::update(float time)
{
    // At time 0.25 the inner action is shown at 0.75.
    m_pOther->update(1.0f - time);
}

CCActionInterval* CCReverseTime::reverse()
{
    // Backwards twice is forwards, so a copy of the inner action is the answer.
    CCFiniteTimeAction* pForward = static_cast<CCFiniteTimeAction*>(m_pOther->copy()->autorelease());
    if (CCActionInterval* pInterval = dynamic_cast<CCActionInterval*>(pForward))
    {
        return pInterval;
    }
    // An instant action is no interval action; backwards or forwards it does the same,
    // so it is handed back inside a reverse-time wrapper instead of being mis-typed.
    return create(pForward);
}

void CCReverseTime::setAmplitudeRate(float amp)
{
    // The rate is reachable only when the inner action is an interval action.
    CCActionInterval* pInterval = dynamic_cast<CCActionInterval*>(m_pOther);
    CCAssert(pInterval != nullptr, "");
    pInterval->setAmplitudeRate(amp);
}

float CCReverseTime::getAmplitudeRate()
{
    CCActionInterval* pInterval = dynamic_cast<CCActionInterval*>(m_pOther);
    CCAssert(pInterval != nullptr, "");
    return pInterval->getAmplitudeRate();
}

NS_CC_END
