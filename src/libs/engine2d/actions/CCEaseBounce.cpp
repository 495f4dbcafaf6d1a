/*
 * Supplies a bounce curve made of four parabolic arcs, which subclasses apply to the time they
 * pass to their inner action. Each arc touches 1 where it meets the next, so the curve has no
 * jumps.
 */
#include "actions/CCEaseBounce.h"

#include "actions/CCCopyChain.h"
#include "ccMacros.h"

NS_CC_BEGIN

namespace {

// This is 2.75 squared, so the first arc reaches 1 at time 1 / 2.75.
const float kBounceScale = 7.5625f;
// The landing points are compared in double precision, the arcs computed in float.
const double kFirstLanding = 1 / 2.75;
const double kSecondLanding = 2 / 2.75;
const double kThirdLanding = 2.5 / 2.75;
// Each middle lies halfway between two landings, as 1.5 does between 1 and 2.
const float kSecondArcMiddle = 1.5f / 2.75f;
const float kThirdArcMiddle = 2.25f / 2.75f;
const float kFourthArcMiddle = 2.625f / 2.75f;
// Lowest value of each arc. The second is 0.5 / 2.75 wide on either side of its middle, which adds
// 0.25 and brings it to 1 at both landings.
const float kSecondArcFloor = 0.75f;
const float kThirdArcFloor = 0.9375f;
const float kFourthArcFloor = 0.984375f;

}

CCEaseBounce* CCEaseBounce::create(CCActionInterval* pAction)
{
    // Checked before allocating: a script error raised by the assertion unwinds through here.
    CCAssert(pAction != nullptr, "");
    CCEaseBounce* pEase = new CCEaseBounce();
    if (pEase->initWithAction(pAction))
    {
        pEase->autorelease();
        return pEase;
    }
    CC_SAFE_RELEASE(pEase);
    return nullptr;
}

float CCEaseBounce::bounceTime(float time)
{
    if (time < kFirstLanding)
    {
        return kBounceScale * time * time;
    }
    if (time < kSecondLanding)
    {
        // Measured from the arc's middle: time 0.5 becomes about -0.045, and the result is
        // 0.765625.
        time -= kSecondArcMiddle;
        return kBounceScale * time * time + kSecondArcFloor;
    }
    if (time < kThirdLanding)
    {
        time -= kThirdArcMiddle;
        return kBounceScale * time * time + kThirdArcFloor;
    }
    time -= kFourthArcMiddle;
    return kBounceScale * time * time + kFourthArcFloor;
}

CCObject* CCEaseBounce::copyWithZone(CCZone* pZone)
{
    CCCopyChain<CCEaseBounce> chain(pZone);
    CCActionInterval::copyWithZone(chain.zone());
    chain.copy()->initWithAction(static_cast<CCActionInterval*>(m_pInner->copy()->autorelease()));
    return chain.copy();
}

CCActionInterval* CCEaseBounce::reverse()
{
    return create(m_pInner->reverse());
}

NS_CC_END
