/*
 * Does nothing when stepped or updated, so it can fill a place where an action is required without
 * affecting the target; its reverse is simply another new one.
 */
#include "actions/ExtraAction.h"

#include "actions/CCCopyChain.h"

NS_CC_BEGIN

ExtraAction* ExtraAction::create()
{
    ExtraAction* pAction = new ExtraAction();
    pAction->autorelease();
    return pAction;
}

CCObject* ExtraAction::copyWithZone(CCZone* pZone)
{
    CCCopyChain<ExtraAction> chain(pZone);
    CCFiniteTimeAction::copyWithZone(chain.zone());
    return chain.copy();
}

void ExtraAction::update(float time)
{
    CC_UNUSED_PARAM(time);
}

void ExtraAction::step(float dt)
{
    CC_UNUSED_PARAM(dt);
}

ExtraAction* ExtraAction::reverse()
{
    return ExtraAction::create();
}

NS_CC_END
