/*
 * Starts a wrapped interval action gently and lets it gather speed, by feeding it a cosine-shaped
 * time; reverse pairs it with CCEaseSineOut.
 */
#include "actions/CCEaseSineIn.h"

#include <cmath>

#include "actions/CCActionMath.h"
#include "actions/CCCopyChain.h"
#include "actions/CCEaseSineOut.h"
#include "ccMacros.h"

NS_CC_BEGIN

CCEaseSineIn* CCEaseSineIn::create(CCActionInterval* pAction)
{
    // Checked before allocating: a script error raised by the assertion unwinds through here.
    CCAssert(pAction != nullptr, "");
    CCEaseSineIn* pEase = new CCEaseSineIn();
    if (pEase->initWithAction(pAction))
    {
        pEase->autorelease();
        return pEase;
    }
    CC_SAFE_RELEASE(pEase);
    return nullptr;
}

CCObject* CCEaseSineIn::copyWithZone(CCZone* pZone)
{
    CCCopyChain<CCEaseSineIn> chain(pZone);
    CCActionInterval::copyWithZone(chain.zone());
    chain.copy()->initWithAction(static_cast<CCActionInterval*>(m_pInner->copy()->autorelease()));
    return chain.copy();
}

void CCEaseSineIn::update(float time)
{
    // The cosine falls from 1 to 0 over the quarter turn, so this rises from 0 to 1; time 0.5
    // gives 1 - 0.707, about 0.293.
    m_pInner->update(-1 * cosf(time * kCCActionHalfPi) + 1);
}

CCActionInterval* CCEaseSineIn::reverse()
{
    // The sine-out curve is this one mirrored in time and value, so the reversed action retraces
    // it.
    return CCEaseSineOut::create(m_pInner->reverse());
}

NS_CC_END
