/*
 * Fades a target down to transparent over the duration, counting from 255 rather than from the
 * target's current opacity.
 */
#include "actions/CCFadeOut.h"

#include "actions/CCActionMath.h"
#include "actions/CCCopyChain.h"
#include "actions/CCFadeIn.h"
#include "base_nodes/CCNode.h"
#include "base_nodes/CCRGBAProtocol.h"

NS_CC_BEGIN

CCFadeOut* CCFadeOut::create(float d)
{
    CCFadeOut* pAction = new CCFadeOut();
    pAction->initWithDuration(d);
    pAction->autorelease();
    return pAction;
}

CCObject* CCFadeOut::copyWithZone(CCZone* pZone)
{
    CCCopyChain<CCFadeOut> chain(pZone);
    CCActionInterval::copyWithZone(chain.zone());
    return chain.copy();
}

void CCFadeOut::update(float time)
{
    if (CCRGBAProtocol* pRGBA = dynamic_cast<CCRGBAProtocol*>(getTarget()))
    {
        // Time 0.2 gives 255 * 0.8 = 204 before conversion to a channel value.
        pRGBA->setOpacity(ccActionChannel(255 * (1 - time)));
    }
}

CCActionInterval* CCFadeOut::reverse()
{
    return CCFadeIn::create(getDuration());
}

NS_CC_END
