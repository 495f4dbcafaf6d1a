/*
 * Gives an effect the grid it deforms. startWithTarget either takes over a grid already on the
 * target that is marked for reuse, or replaces the target's grid with one from the virtual
 * getGrid. Subclasses choose the kind of grid through that method, and their updates can ask
 * hasGrid before touching it.
 */
#include "actions/CCGridAction.h"

#include "actions/CCCopyChain.h"
#include "actions/CCReverseTime.h"
#include "base_nodes/CCNode.h"
#include "ccMacros.h"
#include "effects/CCGridBase.h"
#include "platform/CCCommon.h"

NS_CC_BEGIN

CCGridAction::CCGridAction()
    : m_sGridSize(CCSizeZero)
{
}

CCGridAction* CCGridAction::create(float duration, const CCSize& gridSize)
{
    CCGridAction* pAction = new CCGridAction();
    if (!pAction->initWithDuration(duration, gridSize))
    {
        pAction->release();
        return nullptr;
    }
    pAction->autorelease();
    return pAction;
}

bool CCGridAction::initWithDuration(float duration, const CCSize& gridSize)
{
    if (!CCActionInterval::initWithDuration(duration))
    {
        return false;
    }
    m_sGridSize = gridSize;
    return true;
}

CCGridBase* CCGridAction::getGrid()
{
    // There is no grid at this level; a concrete effect has to override this.
    CCAssert(0, "");
    return nullptr;
}

CCObject* CCGridAction::copyWithZone(CCZone* pZone)
{
    CCCopyChain<CCGridAction> chain(pZone);
    CCActionInterval::copyWithZone(chain.zone());
    chain.copy()->initWithDuration(getDuration(), m_sGridSize);
    return chain.copy();
}

void CCGridAction::startWithTarget(CCNode* pTarget)
{
    CCActionInterval::startWithTarget(pTarget);
    CCGridBase* targetGrid = pTarget->getGrid();

    if (targetGrid && targetGrid->getReuseGrid() > 0)
    {
        const CCSize& size = targetGrid->getGridSize();
        // A grid can only be taken over while active and of the same size, since the effect
        // addresses its points by its own column and row counts.
        if (targetGrid->isActive() && size.width == m_sGridSize.width && size.height == m_sGridSize.height)
        {
            targetGrid->reuse();
        }
        else
        {
            CCAssert(0, "");
        }
        return;
    }

    if (targetGrid && targetGrid->isActive())
    {
        // The old grid is switched off before the target lets go of it.
        targetGrid->setActive(false);
    }
    CCGridBase* newGrid = getGrid();
    // Set even when null, which makes hasGrid false for the effect's updates.
    pTarget->setGrid(newGrid);
    if (!newGrid)
    {
        CCLog("engine2d: CCGridAction: no grid of %g x %g could be made; the effect leaves its target alone.",
              m_sGridSize.width, m_sGridSize.height);
        return;
    }
    newGrid->setActive(true);
}

CCActionInterval* CCGridAction::reverse()
{
    return CCReverseTime::create(this);
}

bool CCGridAction::hasGrid() const
{
    return getTarget() && getTarget()->getGrid();
}

NS_CC_END
