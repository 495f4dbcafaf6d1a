/*
 * Hides the target in a single update, and offers CCShow as the opposite action.
 */
#include "actions/CCHide.h"

#include "actions/CCShow.h"
#include "actions/CCCopyChain.h"
#include "base_nodes/CCNode.h"

NS_CC_BEGIN

CCHide* CCHide::create()
{
    CCHide* pAction = new CCHide();
    pAction->autorelease();
    return pAction;
}

CCObject* CCHide::copyWithZone(CCZone* pZone)
{
    CCCopyChain<CCHide> chain(pZone);
    CCActionInstant::copyWithZone(chain.zone());
    return chain.copy();
}

void CCHide::update(float time)
{
    CC_UNUSED_PARAM(time);
    if (CCNode* pTarget = getTarget())
    {
        pTarget->setVisible(false);
    }
}

CCFiniteTimeAction* CCHide::reverse()
{
    // Shows the target whatever its visibility was before hiding, since that earlier state is not
    // stored.
    return CCShow::create();
}

NS_CC_END
