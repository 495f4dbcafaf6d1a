#include "actions/CCEaseExponentialIn.h"

#include <cmath>

#include "actions/CCCopyChain.h"
#include "actions/CCEaseExponentialOut.h"
#include "ccMacros.h"

NS_CC_BEGIN

namespace {

// Subtracted after the power, so the curve ends at 0.999 rather than 1.
const float kExponentialInOffset = 0.001f;

}

CCEaseExponentialIn* CCEaseExponentialIn::create(CCActionInterval* pAction)
{
    // Checked before allocating: a script error raised by the assertion unwinds through here.
    CCAssert(pAction != nullptr, "");
    CCEaseExponentialIn* pEase = new CCEaseExponentialIn();
    if (pEase->initWithAction(pAction))
    {
        pEase->autorelease();
        return pEase;
    }
    CC_SAFE_RELEASE(pEase);
    return nullptr;
}

CCObject* CCEaseExponentialIn::copyWithZone(CCZone* pZone)
{
    CCCopyChain<CCEaseExponentialIn> chain(pZone);
    CCActionInterval::copyWithZone(chain.zone());
    chain.copy()->initWithAction(static_cast<CCActionInterval*>(m_pInner->copy()->autorelease()));
    return chain.copy();
}

void CCEaseExponentialIn::update(float time)
{
    m_pInner->update(time == 0 ? 0 : powf(2, 10 * (time - 1)) - kExponentialInOffset);
}

CCActionInterval* CCEaseExponentialIn::reverse()
{
    return CCEaseExponentialOut::create(m_pInner->reverse());
}

NS_CC_END
