/*
 * Creates, copies, starts and reverses a relative move; the arithmetic of a frame lives in
 * updateDirectly, shared with the actions that hold a move. Starting must come before updating, as
 * it sets the points the placement works from.
 */
#include "actions/CCMoveBy.h"

#include "actions/CCCopyChain.h"
#include "actions/CCIntervalDispatch.h"
#include "base_nodes/CCNode.h"

NS_CC_BEGIN

CCMoveBy::CCMoveBy()
{
}

CCMoveBy* CCMoveBy::create(float duration, const CCPoint& deltaPosition)
{
    CCMoveBy* pAction = new CCMoveBy();
    pAction->initWithDuration(duration, deltaPosition);
    pAction->autorelease();
    return pAction;
}

bool CCMoveBy::initWithDuration(float duration, const CCPoint& deltaPosition)
{
    CCActionInterval::initWithDuration(duration);
    m_positionDelta = deltaPosition;
    return true;
}

CCObject* CCMoveBy::copyWithZone(CCZone* pZone)
{
    CCCopyChain<CCMoveBy> chain(pZone);
    CCActionInterval::copyWithZone(chain.zone());
    chain.copy()->initWithDuration(getDuration(), m_positionDelta);
    return chain.copy();
}

void CCMoveBy::startWithTarget(CCNode* pTarget)
{
    CCActionInterval::startWithTarget(pTarget);
    // Both points begin equal, so the first placement finds no outside movement to add.
    m_previousPosition = m_startPosition = pTarget->getPosition();
}

void CCMoveBy::update(float time)
{
    // Nothing is known here about the target's class, so no promise is made about its accessors.
    updateDirectly<false>(time);
}

CCActionInterval* CCMoveBy::reverse()
{
    return CCMoveBy::create(getDuration(), CCPoint(-m_positionDelta.x, -m_positionDelta.y));
}

NS_CC_END
