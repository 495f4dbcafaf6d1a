/*
 * Moves a node's two skew angles in a straight line to given end values. Init stores the end
 * angles, startWithTarget reads the node's current skew and works out the differences, and update
 * writes start plus difference times progress. Start must therefore run before update.
 */
#include "actions/CCSkewTo.h"

#include <cmath>

#include "actions/CCActionMath.h"
#include "actions/CCCopyChain.h"
#include "base_nodes/CCNode.h"

NS_CC_BEGIN

CCSkewTo::CCSkewTo()
    : m_skewX(0.0f)
    , m_skewY(0.0f)
    , m_startSkewX(0.0f)
    , m_startSkewY(0.0f)
    , m_endSkewX(0.0f)
    , m_endSkewY(0.0f)
    , m_deltaX(0.0f)
    , m_deltaY(0.0f)
{
}

CCSkewTo* CCSkewTo::create(float t, float sx, float sy)
{
    CCSkewTo* pAction = new CCSkewTo();
    if (pAction->initWithDuration(t, sx, sy))
    {
        pAction->autorelease();
        return pAction;
    }
    CC_SAFE_DELETE(pAction);
    return nullptr;
}

bool CCSkewTo::initWithDuration(float t, float sx, float sy)
{
    CCActionInterval::initWithDuration(t);
    m_endSkewX = sx;
    m_endSkewY = sy;
    return true;
}

CCObject* CCSkewTo::copyWithZone(CCZone* pZone)
{
    CCCopyChain<CCSkewTo> chain(pZone);
    CCActionInterval::copyWithZone(chain.zone());
    // Only the duration and end angles are passed on; start and difference are measured again when
    // the copy starts.
    chain.copy()->CCSkewTo::initWithDuration(getDuration(), m_endSkewX, m_endSkewY);
    return chain.copy();
}

// The X skew is reduced modulo half a turn but the Y skew modulo a full turn; nodes have
// always been skewed this way, so the asymmetry is kept.
void CCSkewTo::startWithTarget(CCNode* pTarget)
{
    CCActionInterval::startWithTarget(pTarget);
    // A node skewed by 200 on both axes starts from 20 on X but from 200 on Y, and update counts
    // from those reduced angles.
    m_startSkewX = fmodf(pTarget->getSkewX(), kCCActionHalfTurn);
    m_deltaX = ccActionShortTurn(m_endSkewX, m_startSkewX);
    m_startSkewY = fmodf(pTarget->getSkewY(), kCCActionFullTurn);
    m_deltaY = ccActionShortTurn(m_endSkewY, m_startSkewY);
}

void CCSkewTo::update(float time)
{
    if (CCNode* pTarget = getTarget())
    {
        pTarget->setSkewX(m_startSkewX + m_deltaX * time);
        pTarget->setSkewY(m_startSkewY + m_deltaY * time);
    }
}

NS_CC_END
