/*
 * Warps a wrapped interval action's time to start slowly, rush through the middle and end slowly;
 * the mirrored halves let reverse reuse the class.
 */
#include "actions/CCEaseExponentialInOut.h"

#include <cmath>

#include "actions/CCCopyChain.h"
#include "ccMacros.h"

NS_CC_BEGIN

CCEaseExponentialInOut* CCEaseExponentialInOut::create(CCActionInterval* pAction)
{
    // Checked before allocating: a script error raised by the assertion unwinds through here.
    CCAssert(pAction != nullptr, "");
    CCEaseExponentialInOut* pEase = new CCEaseExponentialInOut();
    if (pEase->initWithAction(pAction))
    {
        pEase->autorelease();
        return pEase;
    }
    CC_SAFE_RELEASE(pEase);
    return nullptr;
}

CCObject* CCEaseExponentialInOut::copyWithZone(CCZone* pZone)
{
    CCCopyChain<CCEaseExponentialInOut> chain(pZone);
    CCActionInterval::copyWithZone(chain.zone());
    chain.copy()->initWithAction(static_cast<CCActionInterval*>(m_pInner->copy()->autorelease()));
    return chain.copy();
}

void CCEaseExponentialInOut::update(float time)
{
    // Stretches 0..1 to 0..2 so each half spans one unit; 0.25 becomes 0.5 and yields 0.5 * 2^-5,
    // about 0.016.
    time /= 0.5f;
    if (time < 1)
    {
        time = 0.5f * powf(2, 10 * (time - 1));
    }
    else
    {
        // At 1 this is 0.5 * (-1 + 2) = 0.5, the value the first half climbs to, so there is no
        // jump.
        time = 0.5f * (-powf(2, -10 * (time - 1)) + 2);
    }
    m_pInner->update(time);
}

CCActionInterval* CCEaseExponentialInOut::reverse()
{
    return CCEaseExponentialInOut::create(m_pInner->reverse());
}

NS_CC_END
