/*
 * Sets up and rewinds the clock that step advances: init, copy and start each put the elapsed time
 * back to 0 and mark the next tick as the first.
 */
#include "actions/CCActionInterval.h"

#include <cfloat>

#include "actions/CCCopyChain.h"
#include "ccMacros.h"

NS_CC_BEGIN

CCActionInterval::CCActionInterval()
    : m_elapsed(0.0f)
    , m_firstTick(true)
{
}

CCActionInterval* CCActionInterval::create(float d)
{
    CCActionInterval* pAction = new CCActionInterval();
    pAction->initWithDuration(d);
    pAction->autorelease();
    return pAction;
}

bool CCActionInterval::initWithDuration(float d)
{
    // With d = 0 the first step still updates at time 0 and is not done; a next frame of 0.016
    // clamps the time to 1 and finishes.
    setDuration(d == 0.0f ? FLT_EPSILON : d);
    m_elapsed = 0.0f;
    m_firstTick = true;
    return true;
}

CCObject* CCActionInterval::copyWithZone(CCZone* pZone)
{
    CCCopyChain<CCActionInterval> chain(pZone);
    CCFiniteTimeAction::copyWithZone(chain.zone());
    chain.copy()->initWithDuration(getDuration());
    return chain.copy();
}

void CCActionInterval::startWithTarget(CCNode* pTarget)
{
    CCFiniteTimeAction::startWithTarget(pTarget);
    m_elapsed = 0.0f;
    m_firstTick = true;
}

CCActionInterval* CCActionInterval::reverse()
{
    CCAssert(false, "CCIntervalAction: reverse not implemented.");
    // Callers get null where CCAssert is compiled out.
    return nullptr;
}

void CCActionInterval::setAmplitudeRate(float amp)
{
    CC_UNUSED_PARAM(amp);
    CCAssert(false, "");
}

float CCActionInterval::getAmplitudeRate()
{
    CCAssert(false, "");
    return 0.0f;
}

NS_CC_END
