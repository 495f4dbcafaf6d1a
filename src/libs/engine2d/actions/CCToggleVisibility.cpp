/*
 * Flips the target's visibility in update, and does nothing without a target.
 */
#include "actions/CCToggleVisibility.h"

#include "actions/CCCopyChain.h"
#include "base_nodes/CCNode.h"

NS_CC_BEGIN

CCToggleVisibility* CCToggleVisibility::create()
{
    CCToggleVisibility* pAction = new CCToggleVisibility();
    pAction->autorelease();
    return pAction;
}

CCObject* CCToggleVisibility::copyWithZone(CCZone* pZone)
{
    CCCopyChain<CCToggleVisibility> chain(pZone);
    CCActionInstant::copyWithZone(chain.zone());
    return chain.copy();
}

void CCToggleVisibility::update(float time)
{
    CC_UNUSED_PARAM(time);
    if (CCNode* pTarget = getTarget())
    {
        // The result depends on the current state, so each call flips again and a second one
        // undoes the first.
        pTarget->setVisible(!pTarget->isVisible());
    }
}

NS_CC_END
