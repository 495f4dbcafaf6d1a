/*
 * Turns a jump to a fixed point into a relative jump by working out the delta at start; the
 * inherited update does the rest.
 */
#include "actions/CCJumpTo.h"

#include "actions/CCCopyChain.h"
#include "base_nodes/CCNode.h"

NS_CC_BEGIN

CCJumpTo* CCJumpTo::create(float duration, const CCPoint& position, float height, int jumps)
{
    CCJumpTo* pAction = new CCJumpTo();
    pAction->initWithDuration(duration, position, height, jumps);
    pAction->autorelease();
    return pAction;
}

bool CCJumpTo::initWithDuration(float duration, const CCPoint& position, float height, int jumps)
{
    // The delta is unknown until a target is given, so zero holds its place.
    CCJumpBy::initWithDuration(duration, CCPointZero, height, static_cast<unsigned int>(jumps));
    m_endPosition = position;
    return true;
}

CCObject* CCJumpTo::copyWithZone(CCZone* pZone)
{
    CCCopyChain<CCJumpTo> chain(pZone);
    CCJumpBy::copyWithZone(chain.zone());
    chain.copy()->initWithDuration(getDuration(), m_endPosition, m_height, static_cast<int>(m_jumps));
    return chain.copy();
}

void CCJumpTo::startWithTarget(CCNode* pTarget)
{
    CCJumpBy::startWithTarget(pTarget);
    // Needs the start position the base call has just recorded: from (30, 50) to (100, 50) gives
    // (70, 0).
    m_delta = m_endPosition - m_startPosition;
}

NS_CC_END
