/*
 * Fixes the tension of the absolute spline move and leaves starting, updating and reversing to the
 * inherited code.
 */
#include "actions/CCCatmullRomTo.h"

#include "actions/CCCopyChain.h"

NS_CC_BEGIN

CCCatmullRomTo* CCCatmullRomTo::create(float dt, CCPointArray* points)
{
    assertControlPoints(points);
    CCCatmullRomTo* pAction = new CCCatmullRomTo();
    if (pAction->initWithDuration(dt, points))
    {
        pAction->autorelease();
        return pAction;
    }
    CC_SAFE_RELEASE(pAction);
    return nullptr;
}

bool CCCatmullRomTo::initWithDuration(float dt, CCPointArray* points)
{
    // Qualified because this two-argument form hides the inherited three-argument one.
    return CCCardinalSplineTo::initWithDuration(dt, points, kCCCatmullRomTension);
}

CCObject* CCCatmullRomTo::copyWithZone(CCZone* pZone)
{
    CCCopyChain<CCCatmullRomTo> chain(pZone);
    // The base class fills in duration, points and tension.
    CCCardinalSplineTo::copyWithZone(chain.zone());
    return chain.copy();
}

NS_CC_END
