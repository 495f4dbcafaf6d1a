/*
 * Raises the grid vertices inside a circle to form a lens, changing only their depth. The result
 * does not depend on time, so a dirty flag lets update do the work once and then skip it until the
 * centre moves.
 */
#include "actions/CCLens3D.h"

#include <cmath>

#include "actions/CCActionMath.h"
#include "actions/CCCopyChain.h"
#include "actions/CCGridEffectMath.h"
#include "support/CCPointExtension.h"

NS_CC_BEGIN

CCLens3D::CCLens3D()
    : m_position(CCPointZero)
    , m_fRadius(0.0f)
    , m_fLensEffect(0.0f)
    , m_bConcave(false)
    , m_bDirty(false)
{
}

CCLens3D* CCLens3D::create(float duration, const CCSize& gridSize, const CCPoint& position, float radius)
{
    CCLens3D* pAction = new CCLens3D();
    if (!pAction->initWithDuration(duration, gridSize, position, radius))
    {
        pAction->release();
        return nullptr;
    }
    pAction->autorelease();
    return pAction;
}

bool CCLens3D::initWithDuration(float duration, const CCSize& gridSize, const CCPoint& position, float radius)
{
    if (!CCGrid3DAction::initWithDuration(duration, gridSize))
    {
        return false;
    }
    m_position = ccp(-1, -1);
    setPosition(position);
    m_fRadius = radius;
    m_fLensEffect = kCCLensDefaultEffect;
    m_bConcave = false;
    // Set regardless of what setPosition decided, so a centre equal to the (-1, -1) placeholder is
    // computed too.
    m_bDirty = true;
    return true;
}

CCObject* CCLens3D::copyWithZone(CCZone* pZone)
{
    CCCopyChain<CCLens3D> chain(pZone);
    CCActionInterval::copyWithZone(chain.zone());
    chain.copy()->initWithDuration(getDuration(), m_sGridSize, m_position, m_fRadius);
    return chain.copy();
}

void CCLens3D::update(float time)
{
    CC_UNUSED_PARAM(time);
    if (!hasGrid())
    {
        return;
    }
    if (!m_bDirty)
    {
        return;
    }
    const unsigned int columns = gridColumns();
    const unsigned int rows = gridRows();
    // Vertices outnumber cells by one along each axis, hence the inclusive bounds: 4 columns have
    // 5 vertices.
    for (unsigned int i = 0; i <= columns; ++i)
    {
        for (unsigned int j = 0; j <= rows; ++j)
        {
            const CCPoint pos = ccGridPosition(i, j);
            ccVertex3F v = originalVertex(pos);
            const CCPoint vect = ccpSub(m_position, CCPoint(v.x, v.y));
            const float r = ccpLength(vect);
            // A radius of zero lets no vertex in, so the division below never has a zero divisor.
            if (r < m_fRadius)
            {
                float pre = (m_fRadius - r) / m_fRadius;
                if (pre == 0.0f)
                {
                    // The logarithm of zero is minus infinity; this keeps it finite.
                    pre = kCCLensSmallestRatio;
                }
                const float l = logf(pre) * m_fLensEffect;
                // Together with the logarithm this is radius * pre^effect. With an effect of 0.5
                // and pre at 0.25, newR is half the radius and the lift below a quarter of it.
                const float newR = expf(l) * m_fRadius;
                // A zero vector cannot be normalised, so a vertex exactly on the centre keeps its
                // depth.
                if (ccpLength(vect) > 0)
                {
                    const CCPoint newVect = ccpMult(ccpNormalize(vect), newR);
                    const float sign = m_bConcave ? -1.0f : 1.0f;
                    v.z += sign * ccpLength(newVect) * m_fLensEffect;
                }
            }
            // Vertices outside the lens are written back too, which flattens those a moved lens
            // has left.
            setVertex(pos, v);
        }
    }
    m_bDirty = false;
}

void CCLens3D::setPosition(const CCPoint& position)
{
    if (!position.equals(m_position))
    {
        m_position = position;
        m_bDirty = true;
    }
}

NS_CC_END
