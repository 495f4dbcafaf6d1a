/*
 * Fills time without touching the target: the inherited interval code keeps the time and update
 * does nothing with it. Reversed, a delay is a new one of equal length.
 */
#include "actions/CCDelayTime.h"

#include "actions/CCCopyChain.h"

NS_CC_BEGIN

CCDelayTime* CCDelayTime::create(float d)
{
    CCDelayTime* pAction = new CCDelayTime();
    pAction->initWithDuration(d);
    pAction->autorelease();
    return pAction;
}

CCObject* CCDelayTime::copyWithZone(CCZone* pZone)
{
    CCCopyChain<CCDelayTime> chain(pZone);
    CCActionInterval::copyWithZone(chain.zone());
    return chain.copy();
}

void CCDelayTime::update(float time)
{
    CC_UNUSED_PARAM(time);
}

CCActionInterval* CCDelayTime::reverse()
{
    return create(getDuration());
}

NS_CC_END
