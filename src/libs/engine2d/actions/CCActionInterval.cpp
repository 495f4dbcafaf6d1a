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

bool CCActionInterval::isDone()
{
    return m_elapsed >= getDuration();
}

void CCActionInterval::startWithTarget(CCNode* pTarget)
{
    CCFiniteTimeAction::startWithTarget(pTarget);
    m_elapsed = 0.0f;
    m_firstTick = true;
}

void CCActionInterval::step(float dt)
{
    // The first step of a run shows the start state; its delta belongs to the frame in
    // which the action was added, not to the action.
    if (m_firstTick)
    {
        m_firstTick = false;
        m_elapsed = 0.0f;
    }
    else
    {
        m_elapsed += dt;
    }

    float t = m_elapsed / (getDuration() > FLT_EPSILON ? getDuration() : FLT_EPSILON);
    if (t >= 1.0f)
    {
        t = 1.0f;
    }
    if (!(t > 0.0f))
    {
        t = 0.0f;
    }
    update(t);
}

CCActionInterval* CCActionInterval::reverse()
{
    CCAssert(false, "CCIntervalAction: reverse not implemented.");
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
