/*
 * Fades a target up from fully transparent over the duration, computing opacity from time alone,
 * so the target's earlier opacity is ignored.
 */
#include "actions/CCFadeIn.h"

#include "actions/CCActionMath.h"
#include "actions/CCCopyChain.h"
#include "actions/CCFadeOut.h"
#include "base_nodes/CCNode.h"
#include "base_nodes/CCRGBAProtocol.h"

NS_CC_BEGIN

CCFadeIn* CCFadeIn::create(float d)
{
    CCFadeIn* pAction = new CCFadeIn();
    pAction->initWithDuration(d);
    pAction->autorelease();
    return pAction;
}

CCObject* CCFadeIn::copyWithZone(CCZone* pZone)
{
    CCCopyChain<CCFadeIn> chain(pZone);
    CCActionInterval::copyWithZone(chain.zone());
    return chain.copy();
}

void CCFadeIn::update(float time)
{
    // The cast yields null for a target without the protocol, which is then left alone.
    if (CCRGBAProtocol* pRGBA = dynamic_cast<CCRGBAProtocol*>(getTarget()))
    {
        pRGBA->setOpacity(ccActionChannel(255 * time));
    }
}

CCActionInterval* CCFadeIn::reverse()
{
    return CCFadeOut::create(getDuration());
}

NS_CC_END
