/*
 * Drives a wrapped action while raising its amplitude rate along a power curve. Each update
 * computes the rate from the progress, sets it on the wrapped action and then updates that action
 * with the unchanged time. The wrapped action is retained from initWithAction until it is replaced
 * or this object is destroyed.
 */
#include "actions/CCAccelAmplitude.h"

#include <cmath>

#include "actions/CCAmplitudeTarget.h"
#include "actions/CCCopyChain.h"
#include "ccMacros.h"

NS_CC_BEGIN

CCAccelAmplitude::CCAccelAmplitude()
    : m_fRate(1.0f)
    , m_pOther(nullptr)
{
}

CCAccelAmplitude::~CCAccelAmplitude()
{
    CC_SAFE_RELEASE(m_pOther);
}

CCAccelAmplitude* CCAccelAmplitude::create(CCAction* pAction, float duration)
{
    CCAccelAmplitude* pRet = new CCAccelAmplitude();
    if (!pRet->initWithAction(pAction, duration))
    {
        pRet->release();
        return nullptr;
    }
    pRet->autorelease();
    return pRet;
}

bool CCAccelAmplitude::initWithAction(CCAction* pAction, float duration)
{
    CCAssert(pAction != nullptr, "");
    if (!CCActionInterval::initWithDuration(duration))
    {
        return false;
    }
    m_fRate = 1.0f;
    // Retained before the old one is released, so passing the action already held does not destroy
    // it.
    pAction->retain();
    CC_SAFE_RELEASE(m_pOther);
    m_pOther = pAction;
    return true;
}

CCObject* CCAccelAmplitude::copyWithZone(CCZone* pZone)
{
    CCCopyChain<CCAccelAmplitude> chain(pZone);
    CCActionInterval::copyWithZone(chain.zone());
    chain.copy()->initWithAction(static_cast<CCAction*>(m_pOther->copy()->autorelease()), getDuration());
    // Must follow initWithAction, which resets the rate to 1.
    chain.copy()->setRate(m_fRate);
    return chain.copy();
}

void CCAccelAmplitude::startWithTarget(CCNode* pTarget)
{
    CCActionInterval::startWithTarget(pTarget);
    m_pOther->startWithTarget(pTarget);
}

void CCAccelAmplitude::update(float time)
{
    // With m_fRate 2, half time gives a rate of 0.25; with 1 the rise is linear.
    const float rate = powf(time, m_fRate);
    setAmplitudeRateOf(m_pOther, rate);
    m_pOther->update(time);
}

CCActionInterval* CCAccelAmplitude::reverse()
{
    // Only the wrapped action is reversed; the amplitude still rises.
    return CCAccelAmplitude::create(reverseOf(m_pOther), getDuration());
}

NS_CC_END
