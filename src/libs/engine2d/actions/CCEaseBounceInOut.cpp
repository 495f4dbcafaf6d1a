/*
 * Joins the mirrored and the plain bounce curve, each squeezed into half the time and half the
 * range. The whole is symmetric about its middle, so reversing keeps this ease and reverses only
 * the inner action.
 */
#include "actions/CCEaseBounceInOut.h"

#include "actions/CCCopyChain.h"
#include "ccMacros.h"

NS_CC_BEGIN

CCEaseBounceInOut* CCEaseBounceInOut::create(CCActionInterval* pAction)
{
    // Checked before allocating: a script error raised by the assertion unwinds through here.
    CCAssert(pAction != nullptr, "");
    CCEaseBounceInOut* pEase = new CCEaseBounceInOut();
    if (pEase->initWithAction(pAction))
    {
        pEase->autorelease();
        return pEase;
    }
    CC_SAFE_RELEASE(pEase);
    return nullptr;
}

CCObject* CCEaseBounceInOut::copyWithZone(CCZone* pZone)
{
    CCCopyChain<CCEaseBounceInOut> chain(pZone);
    CCActionInterval::copyWithZone(chain.zone());
    chain.copy()->initWithAction(static_cast<CCActionInterval*>(m_pInner->copy()->autorelease()));
    return chain.copy();
}

void CCEaseBounceInOut::update(float time)
{
    float newTime;
    if (time < 0.5f)
    {
        time = time * 2;
        // Time 0.25 doubles to 0.5 and yields 0.234375 * 0.5, about 0.117.
        newTime = (1 - bounceTime(1 - time)) * 0.5f;
    }
    else
    {
        // Starts at exactly 0.5, where the first half ends.
        newTime = bounceTime(time * 2 - 1) * 0.5f + 0.5f;
    }
    m_pInner->update(newTime);
}

CCActionInterval* CCEaseBounceInOut::reverse()
{
    return CCEaseBounceInOut::create(m_pInner->reverse());
}

NS_CC_END
