/*
 * Applies the inherited bounce curve directly to the time of a wrapped action, so it reaches the
 * end early and bounces there. Reversing hands the reversed inner action to CCEaseBounceIn, whose
 * curve is the mirror image.
 */
#include "actions/CCEaseBounceOut.h"

#include "actions/CCCopyChain.h"
#include "actions/CCEaseBounceIn.h"
#include "ccMacros.h"

NS_CC_BEGIN

CCEaseBounceOut* CCEaseBounceOut::create(CCActionInterval* pAction)
{
    // Checked before allocating: a script error raised by the assertion unwinds through here.
    CCAssert(pAction != nullptr, "");
    CCEaseBounceOut* pEase = new CCEaseBounceOut();
    if (pEase->initWithAction(pAction))
    {
        pEase->autorelease();
        return pEase;
    }
    CC_SAFE_RELEASE(pEase);
    return nullptr;
}

CCObject* CCEaseBounceOut::copyWithZone(CCZone* pZone)
{
    CCCopyChain<CCEaseBounceOut> chain(pZone);
    CCActionInterval::copyWithZone(chain.zone());
    chain.copy()->initWithAction(static_cast<CCActionInterval*>(m_pInner->copy()->autorelease()));
    return chain.copy();
}

void CCEaseBounceOut::update(float time)
{
    // Reaches 1 at each landing; in between the inner action is sent back, to 0.75 at the deepest.
    m_pInner->update(bounceTime(time));
}

CCActionInterval* CCEaseBounceOut::reverse()
{
    return CCEaseBounceIn::create(m_pInner->reverse());
}

NS_CC_END
