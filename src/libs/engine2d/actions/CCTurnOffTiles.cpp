/*
 * Blanks a growing share of a grid's tiles, following a shuffled table of tile numbers.
 * startWithTarget seeds the generator and builds the table, update turns the numbers into grid
 * positions and hides or restores each tile, and the destructor frees the table. The action owns
 * the table; without a grid none is built and update returns early.
 */
#include "actions/CCTurnOffTiles.h"

#include <cstring>

#include "actions/CCCopyChain.h"
#include "actions/CCGridEffectMath.h"

NS_CC_BEGIN

CCTurnOffTiles::CCTurnOffTiles()
    : m_nSeed(0)
    , m_nTilesCount(0)
    , m_pTilesOrder(nullptr)
{
}

CCTurnOffTiles::~CCTurnOffTiles()
{
    freeTable();
}

CCTurnOffTiles* CCTurnOffTiles::create(float duration, const CCSize& gridSize)
{
    return create(duration, gridSize, 0);
}

CCTurnOffTiles* CCTurnOffTiles::create(float duration, const CCSize& gridSize, unsigned int seed)
{
    CCTurnOffTiles* pAction = new CCTurnOffTiles();
    if (!pAction->initWithDuration(duration, gridSize, seed))
    {
        pAction->release();
        return nullptr;
    }
    pAction->autorelease();
    return pAction;
}

bool CCTurnOffTiles::initWithDuration(float duration, const CCSize& gridSize, unsigned int seed)
{
    if (!CCTiledGrid3DAction::initWithDuration(duration, gridSize))
    {
        return false;
    }
    m_nSeed = seed;
    return true;
}

CCObject* CCTurnOffTiles::copyWithZone(CCZone* pZone)
{
    CCCopyChain<CCTurnOffTiles> chain(pZone);
    CCActionInterval::copyWithZone(chain.zone());
    // The table is not shared with the copy, which builds its own at start.
    chain.copy()->initWithDuration(getDuration(), m_sGridSize, m_nSeed);
    return chain.copy();
}

void CCTurnOffTiles::freeTable()
{
    delete[] m_pTilesOrder;
    m_pTilesOrder = nullptr;
    m_nTilesCount = 0;
}

void CCTurnOffTiles::shuffle(unsigned int* pArray, unsigned int nLen)
{
    ccGridShuffle(pArray, nLen);
}

void CCTurnOffTiles::turnOnTile(const CCPoint& pos)
{
    setTile(pos, originalTile(pos));
}

void CCTurnOffTiles::turnOffTile(const CCPoint& pos)
{
    ccQuad3 coords;
    // With all corners at one point the tile has no area, so nothing of it is drawn.
    memset(&coords, 0, sizeof(ccQuad3));
    setTile(pos, coords);
}

void CCTurnOffTiles::startWithTarget(CCNode* pTarget)
{
    CCTiledGrid3DAction::startWithTarget(pTarget);
    // Seeding has to come before the shuffle below, or the seed would not fix the order.
    ccGridSeed(m_nSeed);
    // Drops the table of an earlier start, so a restart neither leaks it nor leaves it behind when
    // there is no grid.
    freeTable();
    if (!hasGrid())
    {
        return;
    }
    m_nTilesCount = gridColumns() * gridRows();
    m_pTilesOrder = ccGridShuffledOrder(m_nTilesCount);
}

void CCTurnOffTiles::update(float time)
{
    if (!hasGrid() || !m_pTilesOrder)
    {
        return;
    }
    const unsigned int rows = gridRows();
    // With 12 tiles at time 0.5, the first 6 table entries are off and the other 6 are on.
    const unsigned int l = static_cast<unsigned int>(time * static_cast<float>(m_nTilesCount));
    for (unsigned int k = 0; k < m_nTilesCount; ++k)
    {
        const unsigned int n = m_pTilesOrder[k];
        // Numbers run through one column after another: with 3 rows, tile 7 is column 2, row 1.
        const CCPoint pos = ccGridPosition(n / rows, n % rows);
        if (k < l)
        {
            turnOffTile(pos);
        }
        else
        {
            turnOnTile(pos);
        }
    }
}

NS_CC_END
