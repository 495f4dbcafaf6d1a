/*
 * Drives a wrapped action while fading its amplitude. Each update derives an amplitude rate from
 * the time left, sets it on the wrapped action and then forwards the time unchanged.
 */
#include "actions/CCDeccelAmplitude.h"

#include <cmath>

#include "actions/CCAmplitudeTarget.h"
#include "actions/CCCopyChain.h"
#include "ccMacros.h"

NS_CC_BEGIN

CCDeccelAmplitude::CCDeccelAmplitude()
    : m_fRate(1.0f)
    , m_pOther(nullptr)
{
}

CCDeccelAmplitude::~CCDeccelAmplitude()
{
    CC_SAFE_RELEASE(m_pOther);
}

CCDeccelAmplitude* CCDeccelAmplitude::create(CCAction* pAction, float duration)
{
    CCDeccelAmplitude* pRet = new CCDeccelAmplitude();
    if (!pRet->initWithAction(pAction, duration))
    {
        pRet->release();
        return nullptr;
    }
    pRet->autorelease();
    return pRet;
}

bool CCDeccelAmplitude::initWithAction(CCAction* pAction, float duration)
{
    CCAssert(pAction != nullptr, "");
    if (!CCActionInterval::initWithDuration(duration))
    {
        return false;
    }
    m_fRate = 1.0f;
    // Retained before the old action is released, so passing the same action again does not
    // destroy it.
    pAction->retain();
    CC_SAFE_RELEASE(m_pOther);
    m_pOther = pAction;
    return true;
}

CCObject* CCDeccelAmplitude::copyWithZone(CCZone* pZone)
{
    CCCopyChain<CCDeccelAmplitude> chain(pZone);
    CCActionInterval::copyWithZone(chain.zone());
    chain.copy()->initWithAction(static_cast<CCAction*>(m_pOther->copy()->autorelease()), getDuration());
    // Has to follow initWithAction, which resets the rate to 1.
    chain.copy()->setRate(m_fRate);
    return chain.copy();
}

void CCDeccelAmplitude::startWithTarget(CCNode* pTarget)
{
    CCActionInterval::startWithTarget(pTarget);
    m_pOther->startWithTarget(pTarget);
}

void CCDeccelAmplitude::update(float time)
{
    // Falls from 1 at time 0 to 0 at time 1 for a positive exponent; with m_fRate 2, half time
    // gives 0.25.
    const float rate = powf(1.0f - time, m_fRate);
    setAmplitudeRateOf(m_pOther, rate);
    m_pOther->update(time);
}

CCActionInterval* CCDeccelAmplitude::reverse()
{
    return CCDeccelAmplitude::create(reverseOf(m_pOther), getDuration());
}

NS_CC_END
