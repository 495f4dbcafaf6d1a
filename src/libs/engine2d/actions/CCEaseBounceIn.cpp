/*
 * Applies the inherited bounce curve backwards to the time of a wrapped action, so the small
 * bounces come first. Reversing hands the reversed inner action to CCEaseBounceOut, whose curve is
 * the mirror image.
 */
#include "actions/CCEaseBounceIn.h"

#include "actions/CCCopyChain.h"
#include "actions/CCEaseBounceOut.h"
#include "ccMacros.h"

NS_CC_BEGIN

CCEaseBounceIn* CCEaseBounceIn::create(CCActionInterval* pAction)
{
    // Checked before allocating: a script error raised by the assertion unwinds through here.
    CCAssert(pAction != nullptr, "");
    CCEaseBounceIn* pEase = new CCEaseBounceIn();
    if (pEase->initWithAction(pAction))
    {
        pEase->autorelease();
        return pEase;
    }
    CC_SAFE_RELEASE(pEase);
    return nullptr;
}

CCObject* CCEaseBounceIn::copyWithZone(CCZone* pZone)
{
    CCCopyChain<CCEaseBounceIn> chain(pZone);
    CCActionInterval::copyWithZone(chain.zone());
    chain.copy()->initWithAction(static_cast<CCActionInterval*>(m_pInner->copy()->autorelease()));
    return chain.copy();
}

void CCEaseBounceIn::update(float time)
{
    // Flips both time and value: at 0.5 the bounce gives 0.765625, so the inner action gets
    // 0.234375.
    m_pInner->update(1 - bounceTime(1 - time));
}

CCActionInterval* CCEaseBounceIn::reverse()
{
    return CCEaseBounceOut::create(m_pInner->reverse());
}

NS_CC_END
