/*
 * Reshapes the time handed to a wrapped action with a cubic that first dips below 0. Reversing
 * pairs the reversed inner action with the mirrored curve of CCEaseBackOut, so the path is
 * retraced.
 */
#include "actions/CCEaseBackIn.h"

#include "actions/CCActionMath.h"
#include "actions/CCCopyChain.h"
#include "actions/CCEaseBackOut.h"
#include "ccMacros.h"

NS_CC_BEGIN

CCEaseBackIn* CCEaseBackIn::create(CCActionInterval* pAction)
{
    // Checked before allocating: a script error raised by the assertion unwinds through here.
    CCAssert(pAction != nullptr, "");
    CCEaseBackIn* pEase = new CCEaseBackIn();
    if (pEase->initWithAction(pAction))
    {
        pEase->autorelease();
        return pEase;
    }
    CC_SAFE_RELEASE(pEase);
    return nullptr;
}

CCObject* CCEaseBackIn::copyWithZone(CCZone* pZone)
{
    CCCopyChain<CCEaseBackIn> chain(pZone);
    CCActionInterval::copyWithZone(chain.zone());
    chain.copy()->initWithAction(static_cast<CCActionInterval*>(m_pInner->copy()->autorelease()));
    return chain.copy();
}

void CCEaseBackIn::update(float time)
{
    // With overshoot s the result is 0 at time 0 and 1 at time 1, and negative while time is below
    // s / (s + 1).
    m_pInner->update(time * time * ((kCCEaseBackOvershoot + 1) * time - kCCEaseBackOvershoot));
}

CCActionInterval* CCEaseBackIn::reverse()
{
    return CCEaseBackOut::create(m_pInner->reverse());
}

NS_CC_END
