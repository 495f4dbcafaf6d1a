/*
 * Gives a wrapped interval action a soft start and a soft stop by remapping its time with half a
 * cosine turn.
 */
#include "actions/CCEaseSineInOut.h"

#include <cmath>

#include "actions/CCActionMath.h"
#include "actions/CCCopyChain.h"
#include "ccMacros.h"

NS_CC_BEGIN

CCEaseSineInOut* CCEaseSineInOut::create(CCActionInterval* pAction)
{
    // Checked before allocating: a script error raised by the assertion unwinds through here.
    CCAssert(pAction != nullptr, "");
    CCEaseSineInOut* pEase = new CCEaseSineInOut();
    if (pEase->initWithAction(pAction))
    {
        pEase->autorelease();
        return pEase;
    }
    CC_SAFE_RELEASE(pEase);
    return nullptr;
}

CCObject* CCEaseSineInOut::copyWithZone(CCZone* pZone)
{
    CCCopyChain<CCEaseSineInOut> chain(pZone);
    CCActionInterval::copyWithZone(chain.zone());
    chain.copy()->initWithAction(static_cast<CCActionInterval*>(m_pInner->copy()->autorelease()));
    return chain.copy();
}

void CCEaseSineInOut::update(float time)
{
    // The cosine runs from 1 to -1, so the result runs from 0 to 1; time 0.25 gives -0.5 * (0.707
    // - 1), about 0.146.
    m_pInner->update(-0.5f * (cosf(kCCActionPi * time) - 1));
}

CCActionInterval* CCEaseSineInOut::reverse()
{
    // The curve is symmetric about time 0.5, so the same class retraces it backwards.
    return CCEaseSineInOut::create(m_pInner->reverse());
}

NS_CC_END
