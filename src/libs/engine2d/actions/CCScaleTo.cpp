/*
 * Scales a node to absolute values per axis. The end scales are set at init, while the start
 * scales and deltas are taken from the node in startWithTarget, which must run before update.
 * CCScaleBy builds on the same fields and puts its own deltas in place.
 */
#include "actions/CCScaleTo.h"

#include "actions/CCCopyChain.h"
#include "actions/CCIntervalDispatch.h"
#include "base_nodes/CCNode.h"

NS_CC_BEGIN

CCScaleTo::CCScaleTo()
    : m_startScaleX(0.0f)
    , m_startScaleY(0.0f)
    , m_endScaleX(0.0f)
    , m_endScaleY(0.0f)
    , m_deltaX(0.0f)
    , m_deltaY(0.0f)
{
}

CCScaleTo* CCScaleTo::create(float duration, float s)
{
    return create(duration, s, s);
}

CCScaleTo* CCScaleTo::create(float duration, float sx, float sy)
{
    CCScaleTo* pAction = new CCScaleTo();
    pAction->initWithDuration(duration, sx, sy);
    pAction->autorelease();
    return pAction;
}

bool CCScaleTo::initWithDuration(float duration, float s)
{
    return initWithDuration(duration, s, s);
}

bool CCScaleTo::initWithDuration(float duration, float sx, float sy)
{
    CCActionInterval::initWithDuration(duration);
    m_endScaleX = sx;
    m_endScaleY = sy;
    return true;
}

CCObject* CCScaleTo::copyWithZone(CCZone* pZone)
{
    CCCopyChain<CCScaleTo> chain(pZone);
    CCActionInterval::copyWithZone(chain.zone());
    // Start scales and deltas are not passed on, as they belong to a run on one target.
    chain.copy()->initWithDuration(getDuration(), m_endScaleX, m_endScaleY);
    return chain.copy();
}

void CCScaleTo::startWithTarget(CCNode* pTarget)
{
    CCActionInterval::startWithTarget(pTarget);
    m_startScaleX = pTarget->getScaleX();
    m_startScaleY = pTarget->getScaleY();
    // Going from 0.5 to 2 gives a delta of 1.5; a shrinking node gets a negative one.
    m_deltaX = m_endScaleX - m_startScaleX;
    m_deltaY = m_endScaleY - m_startScaleY;
}

void CCScaleTo::update(float time)
{
    // The false argument makes no assumption that the target keeps the node's own accessors.
    updateDirectly<false>(time);
}

NS_CC_END
