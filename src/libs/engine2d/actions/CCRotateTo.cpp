/*
 * Turns a node to an absolute angle per axis. The destination is fixed at init, but the turn
 * needed to reach it is worked out in startWithTarget, and update then interpolates linearly from
 * that start.
 */
#include "actions/CCRotateTo.h"

#include <cmath>

#include "actions/CCActionMath.h"
#include "actions/CCCopyChain.h"
#include "base_nodes/CCNode.h"

NS_CC_BEGIN

CCRotateTo::CCRotateTo()
    : m_dstAngleX(0.0f)
    , m_startAngleX(0.0f)
    , m_diffAngleX(0.0f)
    , m_dstAngleY(0.0f)
    , m_startAngleY(0.0f)
    , m_diffAngleY(0.0f)
{
}

CCRotateTo* CCRotateTo::create(float duration, float deltaAngle)
{
    CCRotateTo* pAction = new CCRotateTo();
    pAction->initWithDuration(duration, deltaAngle, deltaAngle);
    pAction->autorelease();
    return pAction;
}

bool CCRotateTo::initWithDuration(float duration, float deltaAngleX, float deltaAngleY)
{
    CCActionInterval::initWithDuration(duration);
    m_dstAngleX = deltaAngleX;
    m_dstAngleY = deltaAngleY;
    return true;
}

CCObject* CCRotateTo::copyWithZone(CCZone* pZone)
{
    CCCopyChain<CCRotateTo> chain(pZone);
    CCActionInterval::copyWithZone(chain.zone());
    chain.copy()->initWithDuration(getDuration(), m_dstAngleX, m_dstAngleY);
    return chain.copy();
}

void CCRotateTo::startWithTarget(CCNode* pTarget)
{
    CCActionInterval::startWithTarget(pTarget);
    // fmodf drops whole turns and keeps the sign: 450 becomes 90, -450 becomes -90. The start
    // angle must be reduced before the difference below is taken from it.
    m_startAngleX = fmodf(pTarget->getRotationX(), kCCActionFullTurn);
    m_diffAngleX = ccActionShortTurn(m_dstAngleX, m_startAngleX);
    m_startAngleY = fmodf(pTarget->getRotationY(), kCCActionFullTurn);
    m_diffAngleY = ccActionShortTurn(m_dstAngleY, m_startAngleY);
}

void CCRotateTo::update(float time)
{
    if (CCNode* pTarget = getTarget())
    {
        // The end value may differ from the destination by a full turn: from 350 to 10 the turn is
        // +20, so the node finishes at 370.
        pTarget->setRotationX(m_startAngleX + m_diffAngleX * time);
        pTarget->setRotationY(m_startAngleY + m_diffAngleY * time);
    }
}

NS_CC_END
