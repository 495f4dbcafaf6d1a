/*
 * Lets a wrapped interval action start at its fastest and glide to its end, by passing on the sine
 * of its time; CCEaseSineIn serves as the reverse.
 */
#include "actions/CCEaseSineOut.h"

#include <cmath>

#include "actions/CCActionMath.h"
#include "actions/CCCopyChain.h"
#include "actions/CCEaseSineIn.h"
#include "ccMacros.h"

NS_CC_BEGIN

CCEaseSineOut* CCEaseSineOut::create(CCActionInterval* pAction)
{
    // Checked before allocating: a script error raised by the assertion unwinds through here.
    CCAssert(pAction != nullptr, "");
    CCEaseSineOut* pEase = new CCEaseSineOut();
    if (pEase->initWithAction(pAction))
    {
        pEase->autorelease();
        return pEase;
    }
    CC_SAFE_RELEASE(pEase);
    return nullptr;
}

CCObject* CCEaseSineOut::copyWithZone(CCZone* pZone)
{
    CCCopyChain<CCEaseSineOut> chain(pZone);
    CCActionInterval::copyWithZone(chain.zone());
    chain.copy()->initWithAction(static_cast<CCActionInterval*>(m_pInner->copy()->autorelease()));
    return chain.copy();
}

void CCEaseSineOut::update(float time)
{
    // A quarter turn takes the sine from 0 to 1, steepest at the start: time 0.5 already gives
    // about 0.707.
    m_pInner->update(sinf(time * kCCActionHalfPi));
}

CCActionInterval* CCEaseSineOut::reverse()
{
    return CCEaseSineIn::create(m_pInner->reverse());
}

NS_CC_END
