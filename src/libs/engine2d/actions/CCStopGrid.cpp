/*
 * Deactivates the target's grid as soon as the action starts, in startWithTarget rather than in
 * update.
 */
#include "actions/CCStopGrid.h"

#include "actions/CCCopyChain.h"
#include "base_nodes/CCNode.h"
#include "effects/CCGridBase.h"

NS_CC_BEGIN

CCStopGrid* CCStopGrid::create()
{
    CCStopGrid* pAction = new CCStopGrid();
    pAction->autorelease();
    return pAction;
}

CCObject* CCStopGrid::copyWithZone(CCZone* pZone)
{
    CCCopyChain<CCStopGrid> chain(pZone);
    CCActionInstant::copyWithZone(chain.zone());
    return chain.copy();
}

void CCStopGrid::startWithTarget(CCNode* pTarget)
{
    CCActionInstant::startWithTarget(pTarget);
    CCGridBase* pGrid = pTarget->getGrid();
    // A node may have no grid, and one that is already inactive is left alone.
    if (pGrid && pGrid->isActive())
    {
        pGrid->setActive(false);
    }
}

NS_CC_END
