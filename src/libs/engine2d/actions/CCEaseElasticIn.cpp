/*
 * Reshapes the time of a wrapped action into a swing that grows exponentially until it reaches the
 * end. Reversing passes the reversed inner action and the same period to CCEaseElasticOut.
 */
#include "actions/CCEaseElasticIn.h"

#include <cmath>

#include "actions/CCActionMath.h"
#include "actions/CCCopyChain.h"
#include "actions/CCEaseElasticOut.h"
#include "ccMacros.h"

NS_CC_BEGIN

CCEaseElasticIn* CCEaseElasticIn::create(CCActionInterval* pAction, float fPeriod)
{
    // Checked before allocating: a script error raised by the assertion unwinds through here.
    CCAssert(pAction != nullptr, "");
    CCEaseElasticIn* pEase = new CCEaseElasticIn();
    if (pEase->initWithAction(pAction, fPeriod))
    {
        pEase->autorelease();
        return pEase;
    }
    CC_SAFE_RELEASE(pEase);
    return nullptr;
}

CCObject* CCEaseElasticIn::copyWithZone(CCZone* pZone)
{
    CCCopyChain<CCEaseElasticIn> chain(pZone);
    CCActionInterval::copyWithZone(chain.zone());
    chain.copy()->initWithAction(static_cast<CCActionInterval*>(m_pInner->copy()->autorelease()), m_fPeriod);
    return chain.copy();
}

void CCEaseElasticIn::update(float time)
{
    float newTime = time;
    // The ends bypass the formula, which at time 0 would leave a small remainder of up to 2^-10.
    if (time != 0 && time != 1)
    {
        // A quarter-period shift puts the sine at -1 when time reaches 1, so the result closes on
        // 1. The period must not be 0, as it is a divisor below.
        float s = m_fPeriod / 4;
        time = time - 1;
        newTime = -powf(2, 10 * time) * sinf((time - s) * kCCActionPi * 2 / m_fPeriod);
    }
    m_pInner->update(newTime);
}

CCActionInterval* CCEaseElasticIn::reverse()
{
    return CCEaseElasticOut::create(m_pInner->reverse(), m_fPeriod);
}

NS_CC_END
