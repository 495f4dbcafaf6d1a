/*
 * Turns a one-cell grid over by moving its four corners on each update. CCFlipX3D::update picks
 * the x coordinate and flipAcross does the work for whichever coordinate it is given, so a
 * subclass can flip another way by passing a different one. Positions are computed from the
 * original vertices, so nothing accumulates between frames.
 */
#include "actions/CCFlipX3D.h"

#include <cmath>
#include <initializer_list>

#include "actions/CCActionMath.h"
#include "actions/CCCopyChain.h"
#include "actions/CCGridEffectMath.h"
#include "ccMacros.h"

NS_CC_BEGIN

CCFlipX3D* CCFlipX3D::create(float duration)
{
    CCFlipX3D* pAction = new CCFlipX3D();
    if (!pAction->initWithDuration(duration))
    {
        pAction->release();
        return nullptr;
    }
    pAction->autorelease();
    return pAction;
}

bool CCFlipX3D::initWithDuration(float duration)
{
    return initWithSize(CCSize(1, 1), duration);
}

bool CCFlipX3D::initWithSize(const CCSize& gridSize, float duration)
{
    // Checked at run time as well as by the assertion, since flipAcross addresses only grid points
    // 0 and 1 on each axis.
    if (gridSize.width != 1 || gridSize.height != 1)
    {
        CCAssert(0, "Grid size must be (1,1)");
        return false;
    }
    return CCGrid3DAction::initWithDuration(duration, gridSize);
}

CCObject* CCFlipX3D::copyWithZone(CCZone* pZone)
{
    CCCopyChain<CCFlipX3D> chain(pZone);
    CCActionInterval::copyWithZone(chain.zone());
    chain.copy()->initWithSize(m_sGridSize, getDuration());
    return chain.copy();
}

void CCFlipX3D::update(float time)
{
    flipAcross(time, &ccVertex3F::x);
}

void CCFlipX3D::flipAcross(float time, float ccVertex3F::*coordinate)
{
    if (!hasGrid())
    {
        return;
    }
    const float angle = kCCActionPi * time;
    const float mz = sinf(angle);
    const float mc = cosf(angle / 2.0f);

    const ccVertex3F q = originalVertex(ccGridPosition(1, 1));
    const ccVertex3F o = originalVertex(ccGridPosition(0, 0));

    // The edge at index 0 along the coordinate swings out unless the cell is mirrored.
    const bool mirrored = !(q.*coordinate > o.*coordinate);
    // The far extent of the cell. With c = 480 and time 0.5, mc is about 0.707, so diffC is about
    // 140.6 and diffZ is 120.
    const float c = mirrored ? o.*coordinate : q.*coordinate;
    const float diffC = c - c * mc;
    const float diffZ = fabsf(floorf((c * mz) / 4.0f));
    const unsigned int swinging = mirrored ? 1 : 0;
    const bool acrossX = coordinate == &ccVertex3F::x;

    for (unsigned int edge : {swinging, 1 - swinging})
    {
        for (unsigned int k = 0; k < 2; ++k)
        {
            const CCPoint pos = acrossX ? ccGridPosition(edge, k) : ccGridPosition(k, edge);
            ccVertex3F v = originalVertex(pos);
            if (edge == swinging)
            {
                // Assigned, not added: this edge runs from 0 to c while the other runs from c to
                // 0. In the example they stand at 140.6 and 339.4, and at time 1 they have changed
                // places.
                v.*coordinate = diffC;
                v.z += diffZ;
            }
            else
            {
                v.*coordinate -= diffC;
                v.z -= diffZ;
            }
            setVertex(pos, v);
        }
    }
}

NS_CC_END
