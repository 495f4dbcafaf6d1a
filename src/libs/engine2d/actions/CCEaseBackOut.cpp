/*
 * Reshapes the time of a wrapped action with a cubic that rises above 1 and settles back on it.
 * The curve mirrors that of CCEaseBackIn, which is why reversing switches to that class around the
 * reversed inner action.
 */
#include "actions/CCEaseBackOut.h"

#include "actions/CCActionMath.h"
#include "actions/CCCopyChain.h"
#include "actions/CCEaseBackIn.h"
#include "ccMacros.h"

NS_CC_BEGIN

CCEaseBackOut* CCEaseBackOut::create(CCActionInterval* pAction)
{
    // Checked before allocating: a script error raised by the assertion unwinds through here.
    CCAssert(pAction != nullptr, "");
    CCEaseBackOut* pEase = new CCEaseBackOut();
    if (pEase->initWithAction(pAction))
    {
        pEase->autorelease();
        return pEase;
    }
    CC_SAFE_RELEASE(pEase);
    return nullptr;
}

CCObject* CCEaseBackOut::copyWithZone(CCZone* pZone)
{
    CCCopyChain<CCEaseBackOut> chain(pZone);
    CCActionInterval::copyWithZone(chain.zone());
    chain.copy()->initWithAction(static_cast<CCActionInterval*>(m_pInner->copy()->autorelease()));
    return chain.copy();
}

void CCEaseBackOut::update(float time)
{
    // Shifted to run from -1 to 0: the cubic is then -1 at the start and 0 at the end, and adding
    // 1 gives 0 and 1.
    time = time - 1;
    m_pInner->update(time * time * ((kCCEaseBackOvershoot + 1) * time + kCCEaseBackOvershoot) + 1);
}

CCActionInterval* CCEaseBackOut::reverse()
{
    return CCEaseBackIn::create(m_pInner->reverse());
}

NS_CC_END
