/*
 * Moves the vertices of a grid along z by a sine wave, leaving x and y as they were. The create
 * function builds and initialises the action, and update then recomputes each vertex from its
 * original position, using the current amplitude and rate. Without a grid, update does nothing.
 */
#include "actions/CCWaves3D.h"

#include <cmath>

#include "actions/CCActionMath.h"
#include "actions/CCCopyChain.h"
#include "actions/CCGridEffectMath.h"

NS_CC_BEGIN

CCWaves3D::CCWaves3D()
    : m_nWaves(0)
    , m_fAmplitude(0.0f)
    , m_fAmplitudeRate(1.0f)
{
}

CCWaves3D* CCWaves3D::create(float duration, const CCSize& gridSize, unsigned int waves, float amplitude)
{
    CCWaves3D* pAction = new CCWaves3D();
    if (!pAction->initWithDuration(duration, gridSize, waves, amplitude))
    {
        // Gives up the reference held since new, which destroys the half-built action.
        pAction->release();
        return nullptr;
    }
    pAction->autorelease();
    return pAction;
}

bool CCWaves3D::initWithDuration(float duration, const CCSize& gridSize, unsigned int waves, float amplitude)
{
    if (!CCGrid3DAction::initWithDuration(duration, gridSize))
    {
        return false;
    }
    m_nWaves = waves;
    m_fAmplitude = amplitude;
    m_fAmplitudeRate = 1.0f;
    return true;
}

CCObject* CCWaves3D::copyWithZone(CCZone* pZone)
{
    CCCopyChain<CCWaves3D> chain(pZone);
    CCActionInterval::copyWithZone(chain.zone());
    chain.copy()->initWithDuration(getDuration(), m_sGridSize, m_nWaves, m_fAmplitude);
    return chain.copy();
}

void CCWaves3D::update(float time)
{
    if (!hasGrid())
    {
        return;
    }
    const unsigned int columns = gridColumns();
    const unsigned int rows = gridRows();
    for (unsigned int i = 0; i <= columns; ++i)
    {
        for (unsigned int j = 0; j <= rows; ++j)
        {
            const CCPoint pos = ccGridPosition(i, j);
            ccVertex3F v = originalVertex(pos);
            // The phase depends on x + y, so vertices at (10, 30) and (20, 20) rise together and
            // the crests run diagonally.
            v.z += sinf(kCCActionPi * time * m_nWaves * 2 + (v.y + v.x) * kCCWavePhasePerPoint) * m_fAmplitude
                * m_fAmplitudeRate;
            setVertex(pos, v);
        }
    }
}

NS_CC_END
