/*
 * Shakes a tiled grid by giving the tiles new random offsets on every update. Each tile is rebuilt
 * from its original quad, so the shaking does not drift, and the progress value plays no part. The
 * last offsets stay in the grid when the updates end.
 */
#include "actions/CCShakyTiles3D.h"

#include "actions/CCCopyChain.h"
#include "actions/CCGridEffectMath.h"

NS_CC_BEGIN

CCShakyTiles3D::CCShakyTiles3D()
    : m_nRandrange(0)
    , m_bShakeZ(false)
{
}

CCShakyTiles3D* CCShakyTiles3D::create(float duration, const CCSize& gridSize, int range, bool shakeZ)
{
    CCShakyTiles3D* pAction = new CCShakyTiles3D();
    if (!pAction->initWithDuration(duration, gridSize, range, shakeZ))
    {
        // Drops the reference from new, as autorelease has not been called yet.
        pAction->release();
        return nullptr;
    }
    pAction->autorelease();
    return pAction;
}

bool CCShakyTiles3D::initWithDuration(float duration, const CCSize& gridSize, int range, bool shakeZ)
{
    if (!CCTiledGrid3DAction::initWithDuration(duration, gridSize))
    {
        return false;
    }
    m_nRandrange = range;
    m_bShakeZ = shakeZ;
    return true;
}

CCObject* CCShakyTiles3D::copyWithZone(CCZone* pZone)
{
    CCCopyChain<CCShakyTiles3D> chain(pZone);
    CCActionInterval::copyWithZone(chain.zone());
    // Init brings over the settings and the grid size, which the interval's copy call does not
    // receive.
    chain.copy()->initWithDuration(getDuration(), m_sGridSize, m_nRandrange, m_bShakeZ);
    return chain.copy();
}

void CCShakyTiles3D::update(float time)
{
    CC_UNUSED_PARAM(time);
    if (!hasGrid())
    {
        return;
    }
    const unsigned int columns = gridColumns();
    const unsigned int rows = gridRows();
    // Tiles are counted here, not their corners, hence <: 4 by 3 gives 12 tiles.
    for (unsigned int i = 0; i < columns; ++i)
    {
        for (unsigned int j = 0; j < rows; ++j)
        {
            const CCPoint pos = ccGridPosition(i, j);
            ccQuad3 q = originalTile(pos);
            ccGridShakeQuad(q, m_nRandrange, m_bShakeZ);
            setTile(pos, q);
        }
    }
}

NS_CC_END
