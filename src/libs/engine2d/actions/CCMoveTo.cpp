/*
 * Aims a relative move at a fixed point: the delta is found at start, and the inherited update
 * then applies it.
 */
#include "actions/CCMoveTo.h"

#include "actions/CCCopyChain.h"
#include "base_nodes/CCNode.h"

NS_CC_BEGIN

CCMoveTo* CCMoveTo::create(float duration, const CCPoint& position)
{
    CCMoveTo* pAction = new CCMoveTo();
    pAction->initWithDuration(duration, position);
    pAction->autorelease();
    return pAction;
}

bool CCMoveTo::initWithDuration(float duration, const CCPoint& position)
{
    CCActionInterval::initWithDuration(duration);
    m_endPosition = position;
    return true;
}

CCObject* CCMoveTo::copyWithZone(CCZone* pZone)
{
    CCCopyChain<CCMoveTo> chain(pZone);
    CCMoveBy::copyWithZone(chain.zone());
    chain.copy()->initWithDuration(getDuration(), m_endPosition);
    return chain.copy();
}

void CCMoveTo::startWithTarget(CCNode* pTarget)
{
    CCMoveBy::startWithTarget(pTarget);
    // Worked out anew on each start, so a repeat from another place still ends at the same point:
    // from (20, 0) to (100, 0) the delta is (80, 0).
    m_positionDelta = m_endPosition - pTarget->getPosition();
}

NS_CC_END
