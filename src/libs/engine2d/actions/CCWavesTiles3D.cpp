/*
 * Raises and lowers the separate tiles of a tiled grid by a sine wave, keeping each tile flat. On
 * every update with a grid present, one height is worked out per tile and given to its four
 * corners, so neighbouring tiles can stand at different depths. The stored wave count, amplitude
 * and rate feed that height.
 */
#include "actions/CCWavesTiles3D.h"

#include <cmath>

#include "actions/CCActionMath.h"
#include "actions/CCCopyChain.h"
#include "actions/CCGridEffectMath.h"

NS_CC_BEGIN

CCWavesTiles3D::CCWavesTiles3D()
    : m_nWaves(0)
    , m_fAmplitude(0.0f)
    , m_fAmplitudeRate(1.0f)
{
}

CCWavesTiles3D* CCWavesTiles3D::create(float duration, const CCSize& gridSize, unsigned int waves, float amplitude)
{
    CCWavesTiles3D* pAction = new CCWavesTiles3D();
    if (!pAction->initWithDuration(duration, gridSize, waves, amplitude))
    {
        pAction->release();
        return nullptr;
    }
    pAction->autorelease();
    return pAction;
}

bool CCWavesTiles3D::initWithDuration(float duration, const CCSize& gridSize, unsigned int waves, float amplitude)
{
    if (!CCTiledGrid3DAction::initWithDuration(duration, gridSize))
    {
        return false;
    }
    m_nWaves = waves;
    m_fAmplitude = amplitude;
    m_fAmplitudeRate = 1.0f;
    return true;
}

CCObject* CCWavesTiles3D::copyWithZone(CCZone* pZone)
{
    CCCopyChain<CCWavesTiles3D> chain(pZone);
    CCActionInterval::copyWithZone(chain.zone());
    chain.copy()->initWithDuration(getDuration(), m_sGridSize, m_nWaves, m_fAmplitude);
    return chain.copy();
}

void CCWavesTiles3D::update(float time)
{
    if (!hasGrid())
    {
        return;
    }
    const unsigned int columns = gridColumns();
    const unsigned int rows = gridRows();
    // Tiles are counted here, not grid lines, so the bounds are exclusive: 4 columns give tiles 0
    // to 3.
    for (unsigned int i = 0; i < columns; ++i)
    {
        for (unsigned int j = 0; j < rows; ++j)
        {
            const CCPoint pos = ccGridPosition(i, j);
            ccQuad3 q = originalTile(pos);
            // Taking the phase from the bottom-left corner alone gives the whole tile one height,
            // which then replaces the corners' original z.
            const float z = sinf(time * kCCActionPi * m_nWaves * 2 + (q.bl.y + q.bl.x) * kCCWavePhasePerPoint)
                * m_fAmplitude * m_fAmplitudeRate;
            q.bl.z = z;
            q.br.z = z;
            q.tl.z = z;
            q.tr.z = z;
            setTile(pos, q);
        }
    }
}

NS_CC_END
