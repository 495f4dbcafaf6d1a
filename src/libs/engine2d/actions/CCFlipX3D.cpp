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
    if (!hasGrid())
    {
        return;
    }
    float angle = kCCActionPi * time;
    const float mz = sinf(angle);
    angle = angle / 2.0f;
    const float mx = cosf(angle);

    const ccVertex3F q = originalVertex(ccGridPosition(1, 1));
    const ccVertex3F o = originalVertex(ccGridPosition(0, 0));

    // a and b are the corners on the side that swings out, c and d the other side.
    CCPoint a, b, c, d;
    float x;
    if (q.x > o.x)
    {
        a = ccGridPosition(0, 0);
        b = ccGridPosition(0, 1);
        c = ccGridPosition(1, 0);
        d = ccGridPosition(1, 1);
        x = q.x;
    }
    else
    {
        a = ccGridPosition(1, 0);
        b = ccGridPosition(1, 1);
        c = ccGridPosition(0, 0);
        d = ccGridPosition(0, 1);
        x = o.x;
    }
    const float diffX = x - x * mx;
    const float diffZ = fabsf(floorf((x * mz) / 4.0f));

    for (const CCPoint& pos : {a, b})
    {
        ccVertex3F v = originalVertex(pos);
        v.x = diffX;
        v.z += diffZ;
        setVertex(pos, v);
    }
    for (const CCPoint& pos : {c, d})
    {
        ccVertex3F v = originalVertex(pos);
        v.x -= diffX;
        v.z -= diffZ;
        setVertex(pos, v);
    }
}

NS_CC_END
