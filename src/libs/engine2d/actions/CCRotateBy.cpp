/*
 * Turns a node by a relative angle per axis. The factories and initWithDuration set the deltas,
 * startWithTarget records the rotation the node has at that moment, and update passes the frame's
 * progress to updateDirectly, defined in CCIntervalDispatch.h. An action must therefore be started
 * before it is updated.
 */
#include "actions/CCRotateBy.h"

#include "actions/CCCopyChain.h"
#include "actions/CCIntervalDispatch.h"
#include "base_nodes/CCNode.h"

NS_CC_BEGIN

CCRotateBy::CCRotateBy()
    : m_angleX(0.0f)
    , m_startAngleX(0.0f)
    , m_angleY(0.0f)
    , m_startAngleY(0.0f)
{
}

CCRotateBy* CCRotateBy::create(float duration, float deltaAngle)
{
    return create(duration, deltaAngle, deltaAngle);
}

CCRotateBy* CCRotateBy::create(float duration, float deltaAngleX, float deltaAngleY)
{
    CCRotateBy* pAction = new CCRotateBy();
    pAction->initWithDuration(duration, deltaAngleX, deltaAngleY);
    pAction->autorelease();
    return pAction;
}

bool CCRotateBy::initWithDuration(float duration, float deltaAngle)
{
    return initWithDuration(duration, deltaAngle, deltaAngle);
}

bool CCRotateBy::initWithDuration(float duration, float deltaAngleX, float deltaAngleY)
{
    CCActionInterval::initWithDuration(duration);
    m_angleX = deltaAngleX;
    m_angleY = deltaAngleY;
    return true;
}

CCObject* CCRotateBy::copyWithZone(CCZone* pZone)
{
    CCCopyChain<CCRotateBy> chain(pZone);
    CCActionInterval::copyWithZone(chain.zone());
    // Start angles are left out, since startWithTarget reads them afresh from the copy's own
    // target.
    chain.copy()->initWithDuration(getDuration(), m_angleX, m_angleY);
    return chain.copy();
}

void CCRotateBy::startWithTarget(CCNode* pTarget)
{
    CCActionInterval::startWithTarget(pTarget);
    m_startAngleX = pTarget->getRotationX();
    m_startAngleY = pTarget->getRotationY();
}

void CCRotateBy::update(float time)
{
    updateDirectly<false>(time);
}

CCActionInterval* CCRotateBy::reverse()
{
    // A turn of 90 reverses to -90, counted from wherever the node stands when the reversed action
    // starts.
    return create(getDuration(), -m_angleX, -m_angleY);
}

NS_CC_END
