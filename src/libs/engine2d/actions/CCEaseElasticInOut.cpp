/*
 * Bends the time of a wrapped interval action so that it swings on both sides of the midpoint,
 * then drives that action with the result. create and copyWithZone both set up the inner action
 * and period through initWithAction. The curve is symmetric about its midpoint, so reverse can
 * wrap the reversed inner action in the same class.
 */
#include "actions/CCEaseElasticInOut.h"

#include <cmath>

#include "actions/CCActionMath.h"
#include "actions/CCCopyChain.h"
#include "ccMacros.h"

NS_CC_BEGIN

namespace {

const float kDefaultInOutPeriod = 0.3f * 1.5f;

}

CCEaseElasticInOut* CCEaseElasticInOut::create(CCActionInterval* pAction, float fPeriod)
{
    // Checked before allocating: a script error raised by the assertion unwinds through here.
    CCAssert(pAction != nullptr, "");
    CCEaseElasticInOut* pEase = new CCEaseElasticInOut();
    if (pEase->initWithAction(pAction, fPeriod))
    {
        pEase->autorelease();
        return pEase;
    }
    CC_SAFE_RELEASE(pEase);
    return nullptr;
}

CCObject* CCEaseElasticInOut::copyWithZone(CCZone* pZone)
{
    CCCopyChain<CCEaseElasticInOut> chain(pZone);
    CCActionInterval::copyWithZone(chain.zone());
    chain.copy()->initWithAction(static_cast<CCActionInterval*>(m_pInner->copy()->autorelease()), m_fPeriod);
    return chain.copy();
}

void CCEaseElasticInOut::update(float time)
{
    float newTime = time;
    if (time != 0 && time != 1)
    {
        // A period of 0 would divide by zero; the replacement stays with the action.
        if (m_fPeriod == 0)
        {
            m_fPeriod = kDefaultInOutPeriod;
        }
        // The quarter-period shift makes both branches meet at 0.5 at the midpoint, whatever the
        // period.
        float s = m_fPeriod / 4;
        // Maps 0..1 to -1..1 so the sign picks the half: 0.25 becomes -0.5 and 0.5 becomes 0.
        time = time * 2 - 1;
        if (time < 0)
        {
            newTime = -0.5f * powf(2, 10 * time) * sinf((time - s) * kCCActionPi * 2 / m_fPeriod);
        }
        else
        {
            newTime = powf(2, -10 * time) * sinf((time - s) * kCCActionPi * 2 / m_fPeriod) * 0.5f + 1;
        }
    }
    m_pInner->update(newTime);
}

CCActionInterval* CCEaseElasticInOut::reverse()
{
    return CCEaseElasticInOut::create(m_pInner->reverse(), m_fPeriod);
}

NS_CC_END
