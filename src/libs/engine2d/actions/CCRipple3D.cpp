/*
 * Displaces the vertices of a 3D grid in depth with a sine wave around a centre. Each update
 * visits every grid point, measures its distance from the centre and, inside the radius, adds an
 * offset that grows towards the centre. Without a grid the update does nothing.
 */
#include "actions/CCRipple3D.h"

#include <cmath>

#include "actions/CCActionMath.h"
#include "actions/CCCopyChain.h"
#include "actions/CCGridEffectMath.h"
#include "support/CCPointExtension.h"

NS_CC_BEGIN

CCRipple3D::CCRipple3D()
    : m_position(CCPointZero)
    , m_fRadius(0.0f)
    , m_nWaves(0)
    , m_fAmplitude(0.0f)
    , m_fAmplitudeRate(1.0f)
{
}

CCRipple3D* CCRipple3D::create(float duration, const CCSize& gridSize, const CCPoint& position, float radius,
                               unsigned int waves, float amplitude)
{
    CCRipple3D* pAction = new CCRipple3D();
    if (!pAction->initWithDuration(duration, gridSize, position, radius, waves, amplitude))
    {
        pAction->release();
        return nullptr;
    }
    pAction->autorelease();
    return pAction;
}

bool CCRipple3D::initWithDuration(float duration, const CCSize& gridSize, const CCPoint& position, float radius,
                                  unsigned int waves, float amplitude)
{
    if (!CCGrid3DAction::initWithDuration(duration, gridSize))
    {
        return false;
    }
    setPosition(position);
    m_fRadius = radius;
    m_nWaves = waves;
    m_fAmplitude = amplitude;
    m_fAmplitudeRate = 1.0f;
    return true;
}

CCObject* CCRipple3D::copyWithZone(CCZone* pZone)
{
    CCCopyChain<CCRipple3D> chain(pZone);
    CCActionInterval::copyWithZone(chain.zone());
    // The amplitude rate is not passed on, so init sets the copy's rate to 1.
    chain.copy()->initWithDuration(getDuration(), m_sGridSize, m_position, m_fRadius, m_nWaves, m_fAmplitude);
    return chain.copy();
}

void CCRipple3D::update(float time)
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
            // Starting from the original vertex keeps the offsets from piling up frame after
            // frame.
            ccVertex3F v = originalVertex(pos);
            const float d = ccpLength(ccpSub(m_position, CCPoint(v.x, v.y)));
            // A distance is never negative, so a radius of 0 skips this branch and its division.
            if (d < m_fRadius)
            {
                const float r = m_fRadius - d;
                // Squared falloff: with radius 100, a point 50 away gets 0.25, the centre 1.
                const float rate = powf(r / m_fRadius, 2);
                // The time term passes through one full turn per wave over the run, so the phase
                // ends where it began.
                v.z += sinf(time * kCCActionPi * m_nWaves * 2 + r * kCCRipplePhasePerPoint) * m_fAmplitude
                    * m_fAmplitudeRate * rate;
            }
            setVertex(pos, v);
        }
    }
}

NS_CC_END
