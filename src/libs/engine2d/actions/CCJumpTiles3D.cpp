/*
 * Shifts whole tiles in depth on a sine, the two colours of a chequerboard moving against each
 * other. Each update starts from the original tiles, so a frame depends on the time alone and not
 * on the frames before it.
 */
#include "actions/CCJumpTiles3D.h"

#include <cmath>

#include "actions/CCActionMath.h"
#include "actions/CCCopyChain.h"
#include "actions/CCGridEffectMath.h"

NS_CC_BEGIN

CCJumpTiles3D::CCJumpTiles3D()
    : m_nJumps(0)
    , m_fAmplitude(0.0f)
    , m_fAmplitudeRate(1.0f)
{
}

CCJumpTiles3D* CCJumpTiles3D::create(float duration, const CCSize& gridSize, unsigned int numberOfJumps,
                                     float amplitude)
{
    CCJumpTiles3D* pAction = new CCJumpTiles3D();
    if (!pAction->initWithDuration(duration, gridSize, numberOfJumps, amplitude))
    {
        // Failure drops the reference that new gave; only an initialised action reaches the
        // autorelease pool.
        pAction->release();
        return nullptr;
    }
    pAction->autorelease();
    return pAction;
}

bool CCJumpTiles3D::initWithDuration(float duration, const CCSize& gridSize, unsigned int numberOfJumps,
                                     float amplitude)
{
    if (!CCTiledGrid3DAction::initWithDuration(duration, gridSize))
    {
        return false;
    }
    m_nJumps = numberOfJumps;
    m_fAmplitude = amplitude;
    m_fAmplitudeRate = 1.0f;
    return true;
}

CCObject* CCJumpTiles3D::copyWithZone(CCZone* pZone)
{
    CCCopyChain<CCJumpTiles3D> chain(pZone);
    CCActionInterval::copyWithZone(chain.zone());
    chain.copy()->initWithDuration(getDuration(), m_sGridSize, m_nJumps, m_fAmplitude);
    return chain.copy();
}

void CCJumpTiles3D::update(float time)
{
    if (!hasGrid())
    {
        // Without a grid there are no tiles to read or write.
        return;
    }
    const float sinz = sinf(kCCActionPi * time * m_nJumps * 2) * m_fAmplitude * m_fAmplitudeRate;
    // The added 1 is half a turn, which flips the sign: with one jump at time 0.25, sinz is the
    // full amplitude and sinz2 its negative.
    const float sinz2 = sinf(kCCActionPi * (time * m_nJumps * 2 + 1)) * m_fAmplitude * m_fAmplitudeRate;
    const unsigned int columns = gridColumns();
    const unsigned int rows = gridRows();
    for (unsigned int i = 0; i < columns; ++i)
    {
        for (unsigned int j = 0; j < rows; ++j)
        {
            const CCPoint pos = ccGridPosition(i, j);
            ccQuad3 q = originalTile(pos);
            // Tiles sharing an edge differ by one in i + j and so get opposite shifts; diagonal
            // neighbours move together.
            const float dz = ((i + j) % 2 == 0) ? sinz : sinz2;
            // All four corners take the same shift, so the tile stays rigid and only its depth
            // changes.
            q.bl.z += dz;
            q.br.z += dz;
            q.tl.z += dz;
            q.tr.z += dz;
            setTile(pos, q);
        }
    }
}

NS_CC_END
