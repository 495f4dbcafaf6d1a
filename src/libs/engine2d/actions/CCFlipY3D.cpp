#include "actions/CCFlipY3D.h"

#include <cmath>
#include <initializer_list>

#include "actions/CCActionMath.h"
#include "actions/CCCopyChain.h"
#include "actions/CCGridEffectMath.h"

NS_CC_BEGIN

CCFlipY3D* CCFlipY3D::create(float duration)
{
    CCFlipY3D* pAction = new CCFlipY3D();
    if (!pAction->initWithDuration(duration))
    {
        pAction->release();
        return nullptr;
    }
    pAction->autorelease();
    return pAction;
}

CCObject* CCFlipY3D::copyWithZone(CCZone* pZone)
{
    CCCopyChain<CCFlipY3D> chain(pZone);
    CCActionInterval::copyWithZone(chain.zone());
    chain.copy()->initWithSize(m_sGridSize, getDuration());
    return chain.copy();
}

void CCFlipY3D::update(float time)
{
    if (!hasGrid())
    {
        return;
    }
    const float angle = kCCActionPi * time;
    const float mz = sinf(angle);
    const float my = cosf(angle / 2.0f);

    const ccVertex3F q = originalVertex(ccGridPosition(1, 1));
    const ccVertex3F o = originalVertex(ccGridPosition(0, 0));

    // a and c are the corners on the edge that swings out, b and d the other edge.
    CCPoint a, b, c, d;
    float y;
    if (q.y > o.y)
    {
        a = ccGridPosition(0, 0);
        b = ccGridPosition(0, 1);
        c = ccGridPosition(1, 0);
        d = ccGridPosition(1, 1);
        y = q.y;
    }
    else
    {
        a = ccGridPosition(0, 1);
        b = ccGridPosition(0, 0);
        c = ccGridPosition(1, 1);
        d = ccGridPosition(1, 0);
        y = o.y;
    }
    const float diffY = y - y * my;
    const float diffZ = fabsf(floorf((y * mz) / 4.0f));

    for (const CCPoint& pos : {a, c})
    {
        ccVertex3F v = originalVertex(pos);
        v.y = diffY;
        v.z += diffZ;
        setVertex(pos, v);
    }
    for (const CCPoint& pos : {b, d})
    {
        ccVertex3F v = originalVertex(pos);
        v.y -= diffY;
        v.z -= diffZ;
        setVertex(pos, v);
    }
}

NS_CC_END
