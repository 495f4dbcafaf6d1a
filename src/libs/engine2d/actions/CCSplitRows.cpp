/*
 * Moves each row of a one-column tiled grid sideways by a share of the window width that grows
 * with time. The row count given to init becomes the grid height, the window size is taken at
 * start, and update derives every offset afresh from these and the original tiles.
 */
#include "actions/CCSplitRows.h"

#include "CCDirector.h"
#include "actions/CCCopyChain.h"
#include "actions/CCGridEffectMath.h"

NS_CC_BEGIN

CCSplitRows::CCSplitRows()
    : m_nRows(0)
    , m_winSize(CCSizeZero)
{
}

CCSplitRows* CCSplitRows::create(float duration, unsigned int nRows)
{
    CCSplitRows* pAction = new CCSplitRows();
    if (!pAction->initWithDuration(duration, nRows))
    {
        pAction->release();
        return nullptr;
    }
    pAction->autorelease();
    return pAction;
}

bool CCSplitRows::initWithDuration(float duration, unsigned int nRows)
{
    m_nRows = nRows;
    return CCTiledGrid3DAction::initWithDuration(duration, CCSize(1, nRows));
}

CCObject* CCSplitRows::copyWithZone(CCZone* pZone)
{
    CCCopyChain<CCSplitRows> chain(pZone);
    CCActionInterval::copyWithZone(chain.zone());
    // The window size is not passed on, since startWithTarget reads it again for the copy.
    chain.copy()->initWithDuration(getDuration(), m_nRows);
    return chain.copy();
}

void CCSplitRows::update(float time)
{
    if (!hasGrid())
    {
        return;
    }
    const unsigned int rows = gridRows();
    for (unsigned int j = 0; j < rows; ++j)
    {
        const CCPoint pos = ccGridPosition(0, j);
        ccQuad3 q = originalTile(pos);
        // With a window width of 960 at time 0.25, row 0 moves by -240 and row 1 by +240; at time
        // 1 each has moved a full width.
        const float direction = (j % 2 == 0) ? -1.0f : 1.0f;
        const float dx = direction * m_winSize.width * time;
        q.bl.x += dx;
        q.br.x += dx;
        q.tl.x += dx;
        q.tr.x += dx;
        setTile(pos, q);
    }
}

void CCSplitRows::startWithTarget(CCNode* pTarget)
{
    CCTiledGrid3DAction::startWithTarget(pTarget);
    m_winSize = CCDirector::sharedDirector()->getWinSizeInPixels();
}

NS_CC_END
