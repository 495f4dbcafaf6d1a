/*
 * Twists a vertex grid back and forth around a chosen point. Init stores the centre, the number of
 * swings and the amplitude; update recomputes every vertex from its original place, turning it
 * about the centre by an angle that depends on time and on its distance from the middle of the
 * grid.
 */
#include "actions/CCTwirl.h"

#include <cmath>

#include "actions/CCActionMath.h"
#include "actions/CCCopyChain.h"
#include "actions/CCGridEffectMath.h"
#include "support/CCPointExtension.h"

NS_CC_BEGIN

CCTwirl::CCTwirl()
    : m_position(CCPointZero)
    , m_nTwirls(0)
    , m_fAmplitude(0.0f)
    , m_fAmplitudeRate(1.0f)
{
}

CCTwirl* CCTwirl::create(float duration, const CCSize& gridSize, const CCPoint& position, unsigned int twirls,
                         float amplitude)
{
    CCTwirl* pAction = new CCTwirl();
    if (!pAction->initWithDuration(duration, gridSize, position, twirls, amplitude))
    {
        pAction->release();
        return nullptr;
    }
    pAction->autorelease();
    return pAction;
}

bool CCTwirl::initWithDuration(float duration, const CCSize& gridSize, const CCPoint& position,
                               unsigned int twirls, float amplitude)
{
    if (!CCGrid3DAction::initWithDuration(duration, gridSize))
    {
        return false;
    }
    setPosition(position);
    m_nTwirls = twirls;
    m_fAmplitude = amplitude;
    // A copy goes through here too, so it begins with the rate at 1.
    m_fAmplitudeRate = 1.0f;
    return true;
}

CCObject* CCTwirl::copyWithZone(CCZone* pZone)
{
    CCCopyChain<CCTwirl> chain(pZone);
    CCActionInterval::copyWithZone(chain.zone());
    chain.copy()->initWithDuration(getDuration(), m_sGridSize, m_position, m_nTwirls, m_fAmplitude);
    return chain.copy();
}

void CCTwirl::update(float time)
{
    if (!hasGrid())
    {
        return;
    }
    const CCPoint c = m_position;
    const unsigned int columns = gridColumns();
    const unsigned int rows = gridRows();
    // The bounds are inclusive, as n cells have n + 1 vertices along an axis.
    for (unsigned int i = 0; i <= columns; ++i)
    {
        for (unsigned int j = 0; j <= rows; ++j)
        {
            const CCPoint pos = ccGridPosition(i, j);
            ccVertex3F v = originalVertex(pos);
            // Counted in cells from the middle of the grid, not from c: in a 4 by 4 grid vertex
            // (0, 0) gives (-2, -2) and an r of about 2.83.
            const CCPoint avg(i - (m_sGridSize.width / 2.0f), j - (m_sGridSize.height / 2.0f));
            const float r = ccpLength(avg);
            const float amp = kCCTwirlAmplitudeScale * m_fAmplitude * m_fAmplitudeRate;
            // The cosine is 0, up to rounding, at times 0 and 1, so the grid starts and ends
            // undistorted; with one twirl it reaches -1 at time 0.25 and 1 at 0.75.
            const float a = r * cosf(kCCActionHalfPi + time * kCCActionPi * m_nTwirls * 2) * amp;
            // Both offsets are worked out before v changes, since each needs the old x and y.
            const float dx = sinf(a) * (v.y - c.y) + cosf(a) * (v.x - c.x);
            const float dy = cosf(a) * (v.y - c.y) - sinf(a) * (v.x - c.x);
            v.x = c.x + dx;
            v.y = c.y + dy;
            setVertex(pos, v);
        }
    }
}

NS_CC_END
