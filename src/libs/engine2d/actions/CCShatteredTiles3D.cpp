/*
 * Displaces the tiles of a grid at random a single time and then leaves them alone. The first
 * update that finds a grid does all the work and sets m_bOnce, after which later updates return at
 * once. The progress value is ignored, so the tiles jump and do not glide.
 */
#include "actions/CCShatteredTiles3D.h"

#include "actions/CCCopyChain.h"
#include "actions/CCGridEffectMath.h"

NS_CC_BEGIN

CCShatteredTiles3D::CCShatteredTiles3D()
    : m_nRandrange(0)
    , m_bOnce(false)
    , m_bShatterZ(false)
{
}

CCShatteredTiles3D* CCShatteredTiles3D::create(float duration, const CCSize& gridSize, int range, bool shatterZ)
{
    CCShatteredTiles3D* pAction = new CCShatteredTiles3D();
    if (!pAction->initWithDuration(duration, gridSize, range, shatterZ))
    {
        pAction->release();
        return nullptr;
    }
    pAction->autorelease();
    return pAction;
}

bool CCShatteredTiles3D::initWithDuration(float duration, const CCSize& gridSize, int range, bool shatterZ)
{
    if (!CCTiledGrid3DAction::initWithDuration(duration, gridSize))
    {
        return false;
    }
    // Init clears the flag, so an action initialised again can shatter once more. Starting it
    // again does not clear it in this class.
    m_bOnce = false;
    m_nRandrange = range;
    m_bShatterZ = shatterZ;
    return true;
}

CCObject* CCShatteredTiles3D::copyWithZone(CCZone* pZone)
{
    CCCopyChain<CCShatteredTiles3D> chain(pZone);
    CCActionInterval::copyWithZone(chain.zone());
    // m_bOnce is not handed over: a copy of an action that has already fired still shatters its
    // own target.
    chain.copy()->initWithDuration(getDuration(), m_sGridSize, m_nRandrange, m_bShatterZ);
    return chain.copy();
}

void CCShatteredTiles3D::update(float time)
{
    CC_UNUSED_PARAM(time);
    // Tested before the flag is set, so updates without a grid do not use up the one shot.
    if (!hasGrid())
    {
        return;
    }
    if (m_bOnce)
    {
        return;
    }
    const unsigned int columns = gridColumns();
    const unsigned int rows = gridRows();
    for (unsigned int i = 0; i < columns; ++i)
    {
        for (unsigned int j = 0; j < rows; ++j)
        {
            const CCPoint pos = ccGridPosition(i, j);
            ccQuad3 q = originalTile(pos);
            ccGridShakeQuad(q, m_nRandrange, m_bShatterZ);
            setTile(pos, q);
        }
    }
    m_bOnce = true;
}

NS_CC_END
