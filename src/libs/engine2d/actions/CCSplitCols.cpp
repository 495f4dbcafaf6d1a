/*
 * Moves each column of a one-row tiled grid by a growing share of the window height. Init sizes
 * the grid, startWithTarget records the window size, and update places every column from its
 * original position, so start has to run first.
 */
#include "actions/CCSplitCols.h"

#include "CCDirector.h"
#include "actions/CCCopyChain.h"
#include "actions/CCGridEffectMath.h"

NS_CC_BEGIN

CCSplitCols::CCSplitCols()
    : m_nCols(0)
    , m_winSize(CCSizeZero)
{
}

CCSplitCols* CCSplitCols::create(float duration, unsigned int nCols)
{
    CCSplitCols* pAction = new CCSplitCols();
    if (!pAction->initWithDuration(duration, nCols))
    {
        pAction->release();
        return nullptr;
    }
    pAction->autorelease();
    return pAction;
}

bool CCSplitCols::initWithDuration(float duration, unsigned int nCols)
{
    m_nCols = nCols;
    return CCTiledGrid3DAction::initWithDuration(duration, CCSize(nCols, 1));
}

CCObject* CCSplitCols::copyWithZone(CCZone* pZone)
{
    CCCopyChain<CCSplitCols> chain(pZone);
    CCActionInterval::copyWithZone(chain.zone());
    chain.copy()->initWithDuration(getDuration(), m_nCols);
    return chain.copy();
}

void CCSplitCols::update(float time)
{
    if (!hasGrid())
    {
        return;
    }
    const unsigned int columns = gridColumns();
    for (unsigned int i = 0; i < columns; ++i)
    {
        const CCPoint pos = ccGridPosition(i, 0);
        ccQuad3 q = originalTile(pos);
        // With a window height of 640 at time 0.5, column 0 moves by -320 and column 1 by +320.
        const float direction = (i % 2 == 0) ? -1.0f : 1.0f;
        const float dy = direction * m_winSize.height * time;
        // All four corners shift alike, so the tile keeps its shape; working from the original
        // tile keeps offsets from adding up over the updates.
        q.bl.y += dy;
        q.br.y += dy;
        q.tl.y += dy;
        q.tr.y += dy;
        setTile(pos, q);
    }
}

void CCSplitCols::startWithTarget(CCNode* pTarget)
{
    CCTiledGrid3DAction::startWithTarget(pTarget);
    m_winSize = CCDirector::sharedDirector()->getWinSizeInPixels();
}

NS_CC_END
