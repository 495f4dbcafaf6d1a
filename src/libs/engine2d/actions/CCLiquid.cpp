/*
 * Sways grid vertices within the picture plane by sines of time and of their own coordinates. Each
 * update reads the original vertices, so displacements never pile up from frame to frame.
 */
#include "actions/CCLiquid.h"

#include <cmath>

#include "actions/CCActionMath.h"
#include "actions/CCCopyChain.h"
#include "actions/CCGridEffectMath.h"

NS_CC_BEGIN

CCLiquid::CCLiquid()
    : m_nWaves(0)
    , m_fAmplitude(0.0f)
    , m_fAmplitudeRate(1.0f)
{
}

CCLiquid* CCLiquid::create(float duration, const CCSize& gridSize, unsigned int waves, float amplitude)
{
    CCLiquid* pAction = new CCLiquid();
    if (!pAction->initWithDuration(duration, gridSize, waves, amplitude))
    {
        pAction->release();
        return nullptr;
    }
    pAction->autorelease();
    return pAction;
}

bool CCLiquid::initWithDuration(float duration, const CCSize& gridSize, unsigned int waves, float amplitude)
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

CCObject* CCLiquid::copyWithZone(CCZone* pZone)
{
    CCCopyChain<CCLiquid> chain(pZone);
    CCActionInterval::copyWithZone(chain.zone());
    chain.copy()->initWithDuration(getDuration(), m_sGridSize, m_nWaves, m_fAmplitude);
    return chain.copy();
}

void CCLiquid::update(float time)
{
    if (!hasGrid())
    {
        return;
    }
    const unsigned int columns = gridColumns();
    const unsigned int rows = gridRows();
    // Runs through m_nWaves full turns, so for a whole action the last frame matches the first.
    const float phase = time * kCCActionPi * m_nWaves * 2;
    // Vertices run from 0 to columns inclusive; leaving out both ends pins the border. With 4
    // columns only 1 to 3 move, and a grid one cell wide has none to move.
    for (unsigned int i = 1; i < columns; ++i)
    {
        for (unsigned int j = 1; j < rows; ++j)
        {
            const CCPoint pos = ccGridPosition(i, j);
            ccVertex3F v = originalVertex(pos);
            const float x = v.x;
            const float y = v.y;
            // The vertex's own x offsets the phase, so neighbours sway out of step. With one wave
            // at time 0.25, a vertex at x = 0 shifts by the full amplitude.
            v.x = x + sinf(phase + x * kCCWavePhasePerPoint) * m_fAmplitude * m_fAmplitudeRate;
            v.y = y + sinf(phase + y * kCCWavePhasePerPoint) * m_fAmplitude * m_fAmplitudeRate;
            setVertex(pos, v);
        }
    }
}

NS_CC_END
