/*
 * Drives a wrapped action while its amplitude rate climbs to 1 at half time and falls back to 0 at
 * the end. Each update folds the progress into a triangle, bends it with a power curve, sets the
 * result on the wrapped action and then updates that action with the original time. The wrapped
 * action is held by a retain taken in initWithAction.
 */
#include "actions/CCAccelDeccelAmplitude.h"

#include <cmath>

#include "actions/CCAmplitudeTarget.h"
#include "actions/CCCopyChain.h"
#include "ccMacros.h"

NS_CC_BEGIN

CCAccelDeccelAmplitude::CCAccelDeccelAmplitude()
    : m_fRate(1.0f)
    , m_pOther(nullptr)
{
}

CCAccelDeccelAmplitude::~CCAccelDeccelAmplitude()
{
    CC_SAFE_RELEASE(m_pOther);
}

CCAccelDeccelAmplitude* CCAccelDeccelAmplitude::create(CCAction* pAction, float duration)
{
    CCAccelDeccelAmplitude* pRet = new CCAccelDeccelAmplitude();
    if (!pRet->initWithAction(pAction, duration))
    {
        pRet->release();
        return nullptr;
    }
    pRet->autorelease();
    return pRet;
}

bool CCAccelDeccelAmplitude::initWithAction(CCAction* pAction, float duration)
{
    CCAssert(pAction != nullptr, "");
    if (!CCActionInterval::initWithDuration(duration))
    {
        return false;
    }
    m_fRate = 1.0f;
    // Taking the new reference first keeps the action alive when it is the one already held.
    pAction->retain();
    CC_SAFE_RELEASE(m_pOther);
    m_pOther = pAction;
    return true;
}

CCObject* CCAccelDeccelAmplitude::copyWithZone(CCZone* pZone)
{
    CCCopyChain<CCAccelDeccelAmplitude> chain(pZone);
    CCActionInterval::copyWithZone(chain.zone());
    chain.copy()->initWithAction(static_cast<CCAction*>(m_pOther->copy()->autorelease()), getDuration());
    // Comes after initWithAction, which would otherwise put the rate back to 1.
    chain.copy()->setRate(m_fRate);
    return chain.copy();
}

void CCAccelDeccelAmplitude::startWithTarget(CCNode* pTarget)
{
    CCActionInterval::startWithTarget(pTarget);
    m_pOther->startWithTarget(pTarget);
}

void CCAccelDeccelAmplitude::update(float time)
{
    float f = time * 2.0f;
    // Mirrors the second half: time 0.75 gives 1.5, then 0.5, the same as time 0.25. At exactly
    // half time f stays 1, the peak.
    if (f > 1.0f)
    {
        f -= 1.0f;
        f = 1.0f - f;
    }
    const float rate = powf(f, m_fRate);
    setAmplitudeRateOf(m_pOther, rate);
    m_pOther->update(time);
}

CCActionInterval* CCAccelDeccelAmplitude::reverse()
{
    return CCAccelDeccelAmplitude::create(reverseOf(m_pOther), getDuration());
}

NS_CC_END
