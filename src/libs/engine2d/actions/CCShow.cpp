/*
 * Shows the target through the instant action's update, ignoring the time; reverse hands out a
 * CCHide, and a copy carries no settings of its own.
 */
#include "actions/CCShow.h"

#include "actions/CCHide.h"
#include "actions/CCCopyChain.h"
#include "base_nodes/CCNode.h"

NS_CC_BEGIN

CCShow* CCShow::create()
{
    CCShow* pAction = new CCShow();
    pAction->autorelease();
    return pAction;
}

CCObject* CCShow::copyWithZone(CCZone* pZone)
{
    CCCopyChain<CCShow> chain(pZone);
    CCActionInstant::copyWithZone(chain.zone());
    return chain.copy();
}

void CCShow::update(float time)
{
    CC_UNUSED_PARAM(time);
    // Without a target the update does nothing.
    if (CCNode* pTarget = getTarget())
    {
        pTarget->setVisible(true);
    }
}

CCFiniteTimeAction* CCShow::reverse()
{
    return CCHide::create();
}

NS_CC_END
