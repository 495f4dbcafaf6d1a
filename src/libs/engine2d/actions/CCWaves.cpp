/*
 * Shifts the vertices of a grid sideways, up and down, or both, by sine waves that move on as the
 * action's time advances. The settings stored by initWithDuration are read on each update, so a
 * changed amplitude or rate shows at the next one. Each update works from the original vertices,
 * so shifts do not pile up from frame to frame.
 */
#include "actions/CCWaves.h"

#include <cmath>

#include "actions/CCActionMath.h"
#include "actions/CCCopyChain.h"
#include "actions/CCGridEffectMath.h"

NS_CC_BEGIN

CCWaves::CCWaves()
    : m_nWaves(0)
    , m_fAmplitude(0.0f)
    , m_fAmplitudeRate(1.0f)
    , m_bVertical(false)
    , m_bHorizontal(false)
{
}

CCWaves* CCWaves::create(float duration, const CCSize& gridSize, unsigned int waves, float amplitude,
                         bool horizontal, bool vertical)
{
    CCWaves* pAction = new CCWaves();
    if (!pAction->initWithDuration(duration, gridSize, waves, amplitude, horizontal, vertical))
    {
        pAction->release();
        return nullptr;
    }
    pAction->autorelease();
    return pAction;
}

bool CCWaves::initWithDuration(float duration, const CCSize& gridSize, unsigned int waves, float amplitude,
                               bool horizontal, bool vertical)
{
    if (!CCGrid3DAction::initWithDuration(duration, gridSize))
    {
        return false;
    }
    m_nWaves = waves;
    m_fAmplitude = amplitude;
    m_fAmplitudeRate = 1.0f;
    m_bHorizontal = horizontal;
    m_bVertical = vertical;
    return true;
}

CCObject* CCWaves::copyWithZone(CCZone* pZone)
{
    CCCopyChain<CCWaves> chain(pZone);
    CCActionInterval::copyWithZone(chain.zone());
    // Initialising after the base copy sets the rate to 1.0, so the copy does not take over a
    // changed amplitude rate.
    chain.copy()->initWithDuration(getDuration(), m_sGridSize, m_nWaves, m_fAmplitude, m_bHorizontal, m_bVertical);
    return chain.copy();
}

void CCWaves::update(float time)
{
    if (!hasGrid())
    {
        return;
    }
    const unsigned int columns = gridColumns();
    const unsigned int rows = gridRows();
    // Both bounds are inclusive because vertices sit on the grid lines: 4 columns have 5 lines, 0
    // to 4.
    for (unsigned int i = 0; i <= columns; ++i)
    {
        for (unsigned int j = 0; j <= rows; ++j)
        {
            const CCPoint pos = ccGridPosition(i, j);
            ccVertex3F v = originalVertex(pos);
            const float phase = time * kCCActionPi * m_nWaves * 2;
            if (m_bVertical)
            {
                v.x += sinf(phase + v.y * kCCWavePhasePerPoint) * m_fAmplitude * m_fAmplitudeRate;
            }
            if (m_bHorizontal)
            {
                // With both flags set, v.x already holds the shift made above, so swapping the two
                // blocks would change the picture.
                v.y += sinf(phase + v.x * kCCWavePhasePerPoint) * m_fAmplitude * m_fAmplitudeRate;
            }
            setVertex(pos, v);
        }
    }
}

NS_CC_END
