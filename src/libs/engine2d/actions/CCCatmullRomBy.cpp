/*
 * Fixes the tension of the relative spline move and leaves starting, updating and reversing to the
 * inherited code.
 */
#include "actions/CCCatmullRomBy.h"

#include "actions/CCCopyChain.h"

NS_CC_BEGIN

CCCatmullRomBy* CCCatmullRomBy::create(float dt, CCPointArray* points)
{
    assertControlPoints(points);
    CCCatmullRomBy* pAction = new CCCatmullRomBy();
    if (pAction->initWithDuration(dt, points))
    {
        pAction->autorelease();
        return pAction;
    }
    CC_SAFE_RELEASE(pAction);
    return nullptr;
}

bool CCCatmullRomBy::initWithDuration(float dt, CCPointArray* points)
{
    // Qualified because this two-argument form hides the inherited three-argument one.
    return CCCardinalSplineBy::initWithDuration(dt, points, kCCCatmullRomTension);
}

CCObject* CCCatmullRomBy::copyWithZone(CCZone* pZone)
{
    CCCopyChain<CCCatmullRomBy> chain(pZone);
    // The base classes fill in duration, points and tension.
    CCCardinalSplineBy::copyWithZone(chain.zone());
    return chain.copy();
}

NS_CC_END
