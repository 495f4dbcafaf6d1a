/*
 * Reshapes the time of a wrapped action with two cubic halves that meet at 0.5, the first dipping
 * below 0 and the second rising above 1. The halves mirror each other, so reversing keeps this
 * same ease and only reverses the inner action.
 */
#include "actions/CCEaseBackInOut.h"

#include "actions/CCActionMath.h"
#include "actions/CCCopyChain.h"
#include "ccMacros.h"

NS_CC_BEGIN

namespace {

// The in-out curve pulls back further than the one-sided ones.
const float kBackInOutOvershoot = kCCEaseBackOvershoot * 1.525f;

}

CCEaseBackInOut* CCEaseBackInOut::create(CCActionInterval* pAction)
{
    // Checked before allocating: a script error raised by the assertion unwinds through here.
    CCAssert(pAction != nullptr, "");
    CCEaseBackInOut* pEase = new CCEaseBackInOut();
    if (pEase->initWithAction(pAction))
    {
        pEase->autorelease();
        return pEase;
    }
    CC_SAFE_RELEASE(pEase);
    return nullptr;
}

CCObject* CCEaseBackInOut::copyWithZone(CCZone* pZone)
{
    CCCopyChain<CCEaseBackInOut> chain(pZone);
    CCActionInterval::copyWithZone(chain.zone());
    chain.copy()->initWithAction(static_cast<CCActionInterval*>(m_pInner->copy()->autorelease()));
    return chain.copy();
}

void CCEaseBackInOut::update(float time)
{
    // Doubled so that each half of the run covers a span of 1.
    time = time * 2;
    if (time < 1)
    {
        m_pInner->update((time * time * ((kBackInOutOvershoot + 1) * time - kBackInOutOvershoot)) / 2);
    }
    else
    {
        // Runs from -1 to 0 in the second half; at -1 the formula gives -1 / 2 + 1 = 0.5, where
        // the first half ended.
        time = time - 2;
        m_pInner->update((time * time * ((kBackInOutOvershoot + 1) * time + kBackInOutOvershoot)) / 2 + 1);
    }
}

CCActionInterval* CCEaseBackInOut::reverse()
{
    return CCEaseBackInOut::create(m_pInner->reverse());
}

NS_CC_END
