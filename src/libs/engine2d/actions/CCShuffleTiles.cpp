/*
 * Slides the tiles of a grid to shuffled places. startWithTarget seeds the generator, draws an
 * order and stores for each tile the distance to its destination; update scales that distance by
 * the progress and placeTile writes the shifted quad. Both tables belong to the action, are
 * rebuilt at each start and are indexed column by column, so all loops must keep that order.
 */
#include "actions/CCShuffleTiles.h"

#include <initializer_list>

#include "actions/CCCopyChain.h"
#include "actions/CCGridEffectMath.h"
#include "effects/CCGridBase.h"
#include "base_nodes/CCNode.h"

NS_CC_BEGIN

CCShuffleTiles::CCShuffleTiles()
    : m_nSeed(0)
    , m_nTilesCount(0)
    , m_pTilesOrder(nullptr)
    , m_pTiles(nullptr)
{
}

CCShuffleTiles::~CCShuffleTiles()
{
    freeTables();
}

CCShuffleTiles* CCShuffleTiles::create(float duration, const CCSize& gridSize, unsigned int seed)
{
    CCShuffleTiles* pAction = new CCShuffleTiles();
    if (!pAction->initWithDuration(duration, gridSize, seed))
    {
        pAction->release();
        return nullptr;
    }
    pAction->autorelease();
    return pAction;
}

bool CCShuffleTiles::initWithDuration(float duration, const CCSize& gridSize, unsigned int seed)
{
    if (!CCTiledGrid3DAction::initWithDuration(duration, gridSize))
    {
        return false;
    }
    m_nSeed = seed;
    return true;
}

CCObject* CCShuffleTiles::copyWithZone(CCZone* pZone)
{
    CCCopyChain<CCShuffleTiles> chain(pZone);
    CCActionInterval::copyWithZone(chain.zone());
    // The tables are not copied, which would make two actions free the same memory; the copy
    // builds its own when started.
    chain.copy()->initWithDuration(getDuration(), m_sGridSize, m_nSeed);
    return chain.copy();
}

void CCShuffleTiles::freeTables()
{
    delete[] m_pTilesOrder;
    delete[] m_pTiles;
    // Nulling the pointers makes a second call harmless and tells update that there is nothing to
    // move.
    m_pTilesOrder = nullptr;
    m_pTiles = nullptr;
    m_nTilesCount = 0;
}

void CCShuffleTiles::shuffle(unsigned int* pArray, unsigned int nLen)
{
    ccGridShuffle(pArray, nLen);
}

CCSize CCShuffleTiles::getDelta(const CCSize& pos)
{
    const unsigned int rows = gridRows();
    // Tiles are numbered down the columns. With 3 rows, tile (2, 1) has index 2 * 3 + 1 = 7; if
    // the order holds 4 there, the destination is (1, 1) and the delta (-1, 0).
    const unsigned int idx = static_cast<unsigned int>(pos.width) * rows + static_cast<unsigned int>(pos.height);
    const unsigned int n = m_pTilesOrder[idx];
    const float destX = static_cast<float>(n / rows);
    const float destY = static_cast<float>(n % rows);
    return CCSize(destX - pos.width, destY - pos.height);
}

void CCShuffleTiles::placeTile(const CCPoint& pos, Tile* t)
{
    ccQuad3 coords = originalTile(pos);
    const CCPoint& step = getTarget()->getGrid()->getStep();
    // The shift is cut to whole units towards zero: 0.33 tiles of 50 units give 16, and -0.33 give
    // -16.
    const float dx = static_cast<float>(static_cast<int>(t->position.x * step.x));
    const float dy = static_cast<float>(static_cast<int>(t->position.y * step.y));
    for (ccVertex3F* corner : {&coords.bl, &coords.br, &coords.tl, &coords.tr})
    {
        corner->x += dx;
        corner->y += dy;
    }
    setTile(pos, coords);
}

void CCShuffleTiles::startWithTarget(CCNode* pTarget)
{
    CCTiledGrid3DAction::startWithTarget(pTarget);
    // Must come before the order is drawn, or the seed would not decide it.
    ccGridSeed(m_nSeed);
    // Freed before the grid test, so a restart without a grid leaves no old tables for update to
    // use.
    freeTables();
    if (!hasGrid())
    {
        return;
    }

    m_nTilesCount = gridColumns() * gridRows();
    // getDelta reads this table, so it has to be filled before the loop below.
    m_pTilesOrder = ccGridShuffledOrder(m_nTilesCount);

    m_pTiles = new Tile[m_nTilesCount];
    Tile* tileArray = m_pTiles;
    for (unsigned int i = 0; i < gridColumns(); ++i)
    {
        for (unsigned int j = 0; j < gridRows(); ++j)
        {
            tileArray->position = ccGridPosition(i, j);
            tileArray->startPosition = ccGridPosition(i, j);
            tileArray->delta = getDelta(CCSize(static_cast<float>(i), static_cast<float>(j)));
            ++tileArray;
        }
    }
}

void CCShuffleTiles::update(float time)
{
    if (!hasGrid() || !m_pTiles)
    {
        return;
    }
    Tile* tileArray = m_pTiles;
    for (unsigned int i = 0; i < gridColumns(); ++i)
    {
        for (unsigned int j = 0; j < gridRows(); ++j)
        {
            // From here on position is an offset, replacing the place stored at the start: a delta
            // of (-1, 0) at 0.5 gives (-0.5, 0).
            tileArray->position = CCPoint(tileArray->delta.width * time, tileArray->delta.height * time);
            placeTile(ccGridPosition(i, j), tileArray);
            ++tileArray;
        }
    }
}

NS_CC_END
