/*
 * Carries the target along a straight delta with parabolic hops added to its y. Starting records
 * where the target stands, and each update works out an offset from that point and hands it to the
 * placement CCMoveBy also uses, so outside movement is kept.
 */
#include "actions/CCJumpBy.h"

#include <cmath>

#include "actions/CCCopyChain.h"
#include "actions/CCIntervalDispatch.h"
#include "actions/CCMoveBy.h"
#include "base_nodes/CCNode.h"

NS_CC_BEGIN

namespace {
// The peak of y = 4 f (1 - f) over one jump is 1, so the height scales it directly.
const float kParabolaPeakScale = 4.0f;
}

CCJumpBy::CCJumpBy()
    : m_height(0.0f)
    , m_jumps(0)
{
}

CCJumpBy* CCJumpBy::create(float duration, const CCPoint& position, float height, unsigned int jumps)
{
    CCJumpBy* pAction = new CCJumpBy();
    pAction->initWithDuration(duration, position, height, jumps);
    pAction->autorelease();
    return pAction;
}

bool CCJumpBy::initWithDuration(float duration, const CCPoint& position, float height, unsigned int jumps)
{
    CCActionInterval::initWithDuration(duration);
    m_delta = position;
    m_height = height;
    m_jumps = jumps;
    return true;
}

CCObject* CCJumpBy::copyWithZone(CCZone* pZone)
{
    CCCopyChain<CCJumpBy> chain(pZone);
    CCActionInterval::copyWithZone(chain.zone());
    chain.copy()->initWithDuration(getDuration(), m_delta, m_height, m_jumps);
    return chain.copy();
}

void CCJumpBy::startWithTarget(CCNode* pTarget)
{
    CCActionInterval::startWithTarget(pTarget);
    // Equal at first, so the first placement sees only movement made after the start.
    m_previousPosition = m_startPosition = pTarget->getPosition();
}

void CCJumpBy::update(float time)
{
    if (!getTarget())
    {
        return;
    }
    // Progress within the current jump: with 2 jumps at time 0.75 it is 0.5, the peak, so y is the
    // full height plus 0.75 of the delta. At time 1 it is 0 and the target lands on the delta.
    float frac = fmodf(time * m_jumps, 1.0f);
    float y = m_height * kParabolaPeakScale * frac * (1 - frac);
    y += m_delta.y * time;
    float x = m_delta.x * time;
    CCMoveBy::placeStacked(getTarget(), m_startPosition, m_previousPosition, CCPoint(x, y));
}

CCActionInterval* CCJumpBy::reverse()
{
    // The height keeps its sign, so the way back also hops upward.
    return CCJumpBy::create(getDuration(), CCPoint(-m_delta.x, -m_delta.y), m_height, m_jumps);
}

NS_CC_END
