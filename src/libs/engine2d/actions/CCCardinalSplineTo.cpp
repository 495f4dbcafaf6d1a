/*
 * Moves a node along a cardinal spline by mapping the action's time to a segment and a local time
 * within it. Starting fixes the share of time per segment and records the node's position. Each
 * update computes the spline point, compares the node with the recorded position to notice outside
 * movement, and places the node through the virtual updatePosition.
 */
#include "actions/CCCardinalSplineTo.h"

#include "actions/CCCopyChain.h"
#include "actions/CCPointArray.h"
#include "actions/ccCardinalSplineAt.h"
#include "base_nodes/CCNode.h"
#include "ccMacros.h"

NS_CC_BEGIN

CCCardinalSplineTo::CCCardinalSplineTo()
    : m_pPoints(nullptr)
    , m_fDeltaT(0.0f)
    , m_fTension(0.0f)
{
}

CCCardinalSplineTo::~CCCardinalSplineTo()
{
    CC_SAFE_RELEASE_NULL(m_pPoints);
}

void CCCardinalSplineTo::assertControlPoints(CCPointArray* points)
{
    CCAssert(points && points->count() > 0, "Invalid configuration. It must at least have one control point");
}

CCCardinalSplineTo* CCCardinalSplineTo::create(float duration, CCPointArray* points, float tension)
{
    assertControlPoints(points);
    CCCardinalSplineTo* pAction = new CCCardinalSplineTo();
    if (pAction->initWithDuration(duration, points, tension))
    {
        pAction->autorelease();
        return pAction;
    }
    CC_SAFE_RELEASE(pAction);
    return nullptr;
}

bool CCCardinalSplineTo::initWithDuration(float duration, CCPointArray* points, float tension)
{
    // Repeated here for callers that do not come through create, such as copyWithZone.
    assertControlPoints(points);
    CCActionInterval::initWithDuration(duration);
    setPoints(points);
    m_fTension = tension;
    return true;
}

void CCCardinalSplineTo::setPoints(CCPointArray* points)
{
    // Retaining before releasing keeps the array alive when the one already held is passed in
    // again.
    CC_SAFE_RETAIN(points);
    CC_SAFE_RELEASE(m_pPoints);
    m_pPoints = points;
}

// Copies share the point array.
CCObject* CCCardinalSplineTo::copyWithZone(CCZone* pZone)
{
    CCCopyChain<CCCardinalSplineTo> chain(pZone);
    CCActionInterval::copyWithZone(chain.zone());
    // Runs on whatever object the chain carries, so a subclass copy gets its points and tension
    // here too and need not initialise itself again.
    chain.copy()->initWithDuration(getDuration(), m_pPoints, m_fTension);
    return chain.copy();
}

void CCCardinalSplineTo::startWithTarget(CCNode* pTarget)
{
    CCActionInterval::startWithTarget(pTarget);
    unsigned int segments = m_pPoints->count() - 1;
    // Five points make four segments of 0.25 each. A single point gives 0, which splinePositionAt
    // never divides by because it handles that count first.
    m_fDeltaT = segments > 0 ? 1.0f / static_cast<float>(segments) : 0.0f;
    m_previousPosition = pTarget->getPosition();
    m_accumulatedDiff = CCPointZero;
}

void CCCardinalSplineTo::update(float time)
{
    CCNode* pTarget = getTarget();
    if (!pTarget)
    {
        return;
    }
    CCPoint newPos = splinePositionAt(time);

    // Only a frame in which something else moved the node shifts the spline; the offset
    // is kept and applied again the next time the node is moved.
    CCPoint diff = pTarget->getPosition() - m_previousPosition;
    if (diff.x != 0 || diff.y != 0)
    {
        m_accumulatedDiff = m_accumulatedDiff + diff;
        newPos = newPos + m_accumulatedDiff;
    }
    // Virtual, so that a subclass can shift the point before it is applied.
    updatePosition(newPos);
}

// A spline of one point has no segments: the target stays on that point throughout.
CCPoint CCCardinalSplineTo::splinePositionAt(float time)
{
    unsigned int segment;
    float localTime;
    if (time == 1 || m_pPoints->count() == 1)
    {
        segment = m_pPoints->count() - 1;
        localTime = 1;
    }
    else
    {
        // An overshooting ease can hand in a time below 0: that is the first segment.
        float quotient = time / m_fDeltaT;
        // With five points, time 0.6 gives 2.4, hence segment 2 and local time 0.4. The test comes
        // before the cast because converting a negative float to unsigned is undefined.
        segment = quotient > 0 ? static_cast<unsigned int>(quotient) : 0;
        localTime = (time - m_fDeltaT * segment) / m_fDeltaT;
    }

    int p = static_cast<int>(segment);
    // In the first segment p - 1 is -1, and near the end p + 1 and p + 2 pass the last index, so
    // getControlPointAtIndex has to accept indices outside the array.
    CCPoint pp0 = m_pPoints->getControlPointAtIndex(p - 1);
    CCPoint pp1 = m_pPoints->getControlPointAtIndex(p);
    CCPoint pp2 = m_pPoints->getControlPointAtIndex(p + 1);
    CCPoint pp3 = m_pPoints->getControlPointAtIndex(p + 2);
    return ccCardinalSplineAt(pp0, pp1, pp2, pp3, m_fTension, localTime);
}

void CCCardinalSplineTo::updatePosition(CCPoint& newPos)
{
    getTarget()->setPosition(newPos);
    // Must match what was just set, or the next update would take the action's own move for an
    // outside one.
    m_previousPosition = newPos;
}

CCActionInterval* CCCardinalSplineTo::reverse()
{
    return CCCardinalSplineTo::create(getDuration(), m_pPoints->reverse(), m_fTension);
}

NS_CC_END
