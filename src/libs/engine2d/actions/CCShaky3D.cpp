/*
 * Shakes a grid by moving its points at random on every update. Each frame starts from the
 * original vertices, so offsets never add up and the progress value is not used. The grid size
 * goes to the base class, while the range and the z switch stay here.
 */
#include "actions/CCShaky3D.h"

#include <cmath>

#include "actions/CCActionMath.h"
#include "actions/CCCopyChain.h"
#include "actions/CCGridEffectMath.h"

NS_CC_BEGIN

CCShaky3D::CCShaky3D()
    : m_nRandrange(0)
    , m_bShakeZ(false)
{
}

CCShaky3D* CCShaky3D::create(float duration, const CCSize& gridSize, int range, bool shakeZ)
{
    CCShaky3D* pAction = new CCShaky3D();
    if (!pAction->initWithDuration(duration, gridSize, range, shakeZ))
    {
        // The object is not yet in the autorelease pool, so its one reference is given up here.
        pAction->release();
        return nullptr;
    }
    pAction->autorelease();
    return pAction;
}

bool CCShaky3D::initWithDuration(float duration, const CCSize& gridSize, int range, bool shakeZ)
{
    if (!CCGrid3DAction::initWithDuration(duration, gridSize))
    {
        return false;
    }
    m_nRandrange = range;
    m_bShakeZ = shakeZ;
    return true;
}

CCObject* CCShaky3D::copyWithZone(CCZone* pZone)
{
    CCCopyChain<CCShaky3D> chain(pZone);
    CCActionInterval::copyWithZone(chain.zone());
    // The grid size is passed again through init, since the copy call above is the interval's and
    // not the grid action's.
    chain.copy()->initWithDuration(getDuration(), m_sGridSize, m_nRandrange, m_bShakeZ);
    return chain.copy();
}

void CCShaky3D::update(float time)
{
    CC_UNUSED_PARAM(time);
    if (!hasGrid())
    {
        return;
    }
    const unsigned int columns = gridColumns();
    const unsigned int rows = gridRows();
    // Points lie on both edges of the grid, hence <=: 4 by 3 cells have 5 by 4 points.
    for (unsigned int i = 0; i <= columns; ++i)
    {
        for (unsigned int j = 0; j <= rows; ++j)
        {
            const CCPoint pos = ccGridPosition(i, j);
            ccVertex3F v = originalVertex(pos);
            v.x += ccGridRandomOffset(m_nRandrange);
            v.y += ccGridRandomOffset(m_nRandrange);
            if (m_bShakeZ)
            {
                v.z += ccGridRandomOffset(m_nRandrange);
            }
            setVertex(pos, v);
        }
    }
}

NS_CC_END
