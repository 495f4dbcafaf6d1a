/*
 * Writes a stored point to the target node's position on each update, whatever time is passed in;
 * a copy is initialised with the same point.
 */
#include "actions/CCPlace.h"

#include "actions/CCCopyChain.h"
#include "base_nodes/CCNode.h"

NS_CC_BEGIN

CCPlace* CCPlace::create(const CCPoint& pos)
{
    CCPlace* pAction = new CCPlace();
    pAction->initWithPosition(pos);
    pAction->autorelease();
    return pAction;
}

bool CCPlace::initWithPosition(const CCPoint& pos)
{
    m_position = pos;
    return true;
}

CCObject* CCPlace::copyWithZone(CCZone* pZone)
{
    CCCopyChain<CCPlace> chain(pZone);
    CCActionInstant::copyWithZone(chain.zone());
    chain.copy()->initWithPosition(m_position);
    return chain.copy();
}

void CCPlace::update(float time)
{
    CC_UNUSED_PARAM(time);
    // With no target set, the update does nothing.
    if (CCNode* pTarget = getTarget())
    {
        pTarget->setPosition(m_position);
    }
}

NS_CC_END
