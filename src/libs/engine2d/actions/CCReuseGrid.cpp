/*
 * Adds a number of reuses to the target's active grid at the moment the action starts; all the
 * work is in startWithTarget and no update is defined here.
 */
#include "actions/CCReuseGrid.h"

#include "actions/CCCopyChain.h"
#include "base_nodes/CCNode.h"
#include "effects/CCGridBase.h"

NS_CC_BEGIN

CCReuseGrid::CCReuseGrid()
    : m_nTimes(0)
{
}

CCReuseGrid* CCReuseGrid::create(int times)
{
    CCReuseGrid* pAction = new CCReuseGrid();
    pAction->initWithTimes(times);
    pAction->autorelease();
    return pAction;
}

bool CCReuseGrid::initWithTimes(int times)
{
    m_nTimes = times;
    return true;
}

CCObject* CCReuseGrid::copyWithZone(CCZone* pZone)
{
    CCCopyChain<CCReuseGrid> chain(pZone);
    CCActionInstant::copyWithZone(chain.zone());
    chain.copy()->initWithTimes(m_nTimes);
    return chain.copy();
}

void CCReuseGrid::startWithTarget(CCNode* pTarget)
{
    CCActionInstant::startWithTarget(pTarget);
    CCGridBase* pGrid = pTarget->getGrid();
    // A missing or inactive grid is left as it is.
    if (pGrid && pGrid->isActive())
    {
        // Adds to what remains: 1 plus 2 gives 3.
        pGrid->setReuseGrid(pGrid->getReuseGrid() + m_nTimes);
    }
}

NS_CC_END
