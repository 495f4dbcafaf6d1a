/*
 * Runs a spline whose points are offsets from where the target stood at the start. The base class
 * works out each frame's point and passes it to updatePosition, which here adds the start
 * position. That position is taken in startWithTarget, so starting has to come before updating.
 * Reversing goes through a list of steps between points, which is turned round, negated and summed
 * up again.
 */
#include "actions/CCCardinalSplineBy.h"

#include "actions/CCCopyChain.h"
#include "actions/CCPointArray.h"
#include "base_nodes/CCNode.h"

NS_CC_BEGIN

namespace {

// Turns points into the steps between them; the first point stays as it is.
void convertToSteps(CCPointArray* pPoints)
{
    CCPoint previous = pPoints->getControlPointAtIndex(0);
    for (unsigned int i = 1; i < pPoints->count(); ++i)
    {
        // Read before the slot is overwritten, because the next step needs the original point and
        // not the difference.
        CCPoint current = pPoints->getControlPointAtIndex(static_cast<int>(i));
        pPoints->replaceControlPoint(current - previous, i);
        previous = current;
    }
}

// Turns steps, walked backwards, into points relative to where the forward path ended.
void convertNegatedStepsToPoints(CCPointArray* pSteps)
{
    CCPoint previous = pSteps->getControlPointAtIndex(0);
    for (unsigned int i = 1; i < pSteps->count(); ++i)
    {
        CCPoint current = pSteps->getControlPointAtIndex(static_cast<int>(i));
        // Each step is subtracted from the running sum: 0, 20, 10 becomes 0, -20, -30.
        CCPoint absolute = CCPoint(-current.x, -current.y) + previous;
        pSteps->replaceControlPoint(absolute, i);
        previous = absolute;
    }
}

}

CCCardinalSplineBy* CCCardinalSplineBy::create(float duration, CCPointArray* points, float tension)
{
    assertControlPoints(points);
    CCCardinalSplineBy* pAction = new CCCardinalSplineBy();
    if (pAction->initWithDuration(duration, points, tension))
    {
        pAction->autorelease();
        return pAction;
    }
    CC_SAFE_RELEASE(pAction);
    return nullptr;
}

CCObject* CCCardinalSplineBy::copyWithZone(CCZone* pZone)
{
    CCCopyChain<CCCardinalSplineBy> chain(pZone);
    CCCardinalSplineTo::copyWithZone(chain.zone());
    return chain.copy();
}

void CCCardinalSplineBy::startWithTarget(CCNode* pTarget)
{
    CCCardinalSplineTo::startWithTarget(pTarget);
    m_startPosition = pTarget->getPosition();
}

// Run from where the forward path ended, the result visits its points in reverse order.
CCActionInterval* CCCardinalSplineBy::reverse()
{
    // Works on a copy because the conversion overwrites points in place, and m_pPoints still
    // drives this action.
    CCPointArray* pSteps = static_cast<CCPointArray*>(m_pPoints->copy());
    convertToSteps(pSteps);
    CCPointArray* pReversed = pSteps->reverse();
    pSteps->release();

    // The unchanged first point ends up last after reversing, so it is moved back to the front,
    // negated. Points 0, 10, 30 give steps 0, 10, 20, reversed 20, 10, 0, and after the move 0,
    // 20, 10.
    unsigned int last = pReversed->count() - 1;
    CCPoint first = pReversed->getControlPointAtIndex(static_cast<int>(last));
    pReversed->removeControlPointAtIndex(last);
    pReversed->insertControlPoint(CCPoint(-first.x, -first.y), 0);

    convertNegatedStepsToPoints(pReversed);
    return CCCardinalSplineBy::create(getDuration(), pReversed, m_fTension);
}

void CCCardinalSplineBy::updatePosition(CCPoint& newPos)
{
    CCPoint placed = newPos + m_startPosition;
    getTarget()->setPosition(placed);
    // Stores the placed position, not the offset, since the base update compares it with the
    // node's real position.
    m_previousPosition = placed;
}

NS_CC_END
