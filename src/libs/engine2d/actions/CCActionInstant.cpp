/*
 * Steps straight to time 1 whatever the frame delta, and reverses into an autoreleased copy of
 * itself.
 */
#include "actions/CCActionInstant.h"

#include "actions/CCCopyChain.h"

NS_CC_BEGIN

CCObject* CCActionInstant::copyWithZone(CCZone* pZone)
{
    CCCopyChain<CCActionInstant> chain(pZone);
    CCFiniteTimeAction::copyWithZone(chain.zone());
    return chain.copy();
}

bool CCActionInstant::isDone()
{
    // Holds even before the first step, so a runner has to step first and ask afterwards.
    return true;
}

void CCActionInstant::step(float dt)
{
    CC_UNUSED_PARAM(dt);
    update(1.0f);
}

void CCActionInstant::update(float time)
{
    CC_UNUSED_PARAM(time);
}

CCFiniteTimeAction* CCActionInstant::reverse()
{
    return static_cast<CCFiniteTimeAction*>(copy()->autorelease());
}

NS_CC_END
