/*
 * Makes a wrapped interval action overshoot and ring down to its end by warping the time it is
 * given, with CCEaseElasticIn as its reverse.
 */
#include "actions/CCEaseElasticOut.h"

#include <cmath>

#include "actions/CCActionMath.h"
#include "actions/CCCopyChain.h"
#include "actions/CCEaseElasticIn.h"
#include "ccMacros.h"

NS_CC_BEGIN

CCEaseElasticOut* CCEaseElasticOut::create(CCActionInterval* pAction, float fPeriod)
{
    // Checked before allocating: a script error raised by the assertion unwinds through here.
    CCAssert(pAction != nullptr, "");
    CCEaseElasticOut* pEase = new CCEaseElasticOut();
    if (pEase->initWithAction(pAction, fPeriod))
    {
        pEase->autorelease();
        return pEase;
    }
    CC_SAFE_RELEASE(pEase);
    return nullptr;
}

CCObject* CCEaseElasticOut::copyWithZone(CCZone* pZone)
{
    CCCopyChain<CCEaseElasticOut> chain(pZone);
    CCActionInterval::copyWithZone(chain.zone());
    chain.copy()->initWithAction(static_cast<CCActionInterval*>(m_pInner->copy()->autorelease()), m_fPeriod);
    return chain.copy();
}

void CCEaseElasticOut::update(float time)
{
    float newTime = time;
    // At time 1 the decayed sine could still leave a remainder of up to 2^-10, so both ends pass
    // through exactly.
    if (time != 0 && time != 1)
    {
        float s = m_fPeriod / 4;
        // With period 0.3, time 0.15 gives 2^-1.5 * sin(pi/2) + 1, about 1.35, so the inner action
        // must accept values above 1.
        newTime = powf(2, -10 * time) * sinf((time - s) * kCCActionPi * 2 / m_fPeriod) + 1;
    }
    m_pInner->update(newTime);
}

CCActionInterval* CCEaseElasticOut::reverse()
{
    return CCEaseElasticIn::create(m_pInner->reverse(), m_fPeriod);
}

NS_CC_END
