/*
 * Moves a node along a cubic curve whose points are offsets from where the node stands at the
 * start. startWithTarget records that position, update evaluates the curve separately for x and y,
 * and CCMoveBy::placeStacked applies the resulting offset. Calling startWithTarget again begins
 * the same curve from the node's current position.
 */
#include "actions/CCBezierBy.h"

#include <cmath>

#include "actions/CCCopyChain.h"
#include "actions/CCIntervalDispatch.h"
#include "actions/CCMoveBy.h"
#include "base_nodes/CCNode.h"

NS_CC_BEGIN

namespace {

// The cubic Bézier polynomial of one coordinate.
float bezierat(float a, float b, float c, float d, float t)
{
    return powf(1 - t, 3) * a +
           3 * t * powf(1 - t, 2) * b +
           3 * powf(t, 2) * (1 - t) * c +
           powf(t, 3) * d;
}

}

CCBezierBy* CCBezierBy::create(float t, const ccBezierConfig& c)
{
    CCBezierBy* pAction = new CCBezierBy();
    pAction->initWithDuration(t, c);
    pAction->autorelease();
    return pAction;
}

bool CCBezierBy::initWithDuration(float t, const ccBezierConfig& c)
{
    CCActionInterval::initWithDuration(t);
    m_config = c;
    return true;
}

CCObject* CCBezierBy::copyWithZone(CCZone* pZone)
{
    CCCopyChain<CCBezierBy> chain(pZone);
    CCActionInterval::copyWithZone(chain.zone());
    chain.copy()->initWithDuration(getDuration(), m_config);
    return chain.copy();
}

void CCBezierBy::startWithTarget(CCNode* pTarget)
{
    CCActionInterval::startWithTarget(pTarget);
    m_previousPosition = m_startPosition = pTarget->getPosition();
}

void CCBezierBy::update(float time)
{
    if (!getTarget())
    {
        return;
    }
    // The first point is 0 because the curve is relative to the start; at time 1 only the end
    // position term is left.
    float x = bezierat(0, m_config.controlPoint_1.x, m_config.controlPoint_2.x, m_config.endPosition.x, time);
    float y = bezierat(0, m_config.controlPoint_1.y, m_config.controlPoint_2.y, m_config.endPosition.y, time);
    CCMoveBy::placeStacked(getTarget(), m_startPosition, m_previousPosition, CCPoint(x, y));
}

// Run from the end, the path is the same curve with its control points swapped and
// everything measured from the old end.
CCActionInterval* CCBezierBy::reverse()
{
    ccBezierConfig reversed;
    reversed.endPosition = CCPoint(-m_config.endPosition.x, -m_config.endPosition.y);
    // On one axis, control points 10 and 30 with end 40 become -10 and -30 with end -40.
    reversed.controlPoint_1 = m_config.controlPoint_2 - m_config.endPosition;
    reversed.controlPoint_2 = m_config.controlPoint_1 - m_config.endPosition;
    return CCBezierBy::create(getDuration(), reversed);
}

NS_CC_END
