/*
 * Follows a Bézier curve given in absolute points by converting it to offsets at start and leaving
 * the movement to CCBezierBy. The absolute points stay untouched in m_toConfig, so each start
 * converts them afresh.
 */
#include "actions/CCBezierTo.h"

#include "actions/CCCopyChain.h"

NS_CC_BEGIN

CCBezierTo* CCBezierTo::create(float t, const ccBezierConfig& c)
{
    CCBezierTo* pAction = new CCBezierTo();
    pAction->initWithDuration(t, c);
    pAction->autorelease();
    return pAction;
}

bool CCBezierTo::initWithDuration(float t, const ccBezierConfig& c)
{
    CCBezierBy::initWithDuration(t, c);
    m_toConfig = c;
    return true;
}

CCObject* CCBezierTo::copyWithZone(CCZone* pZone)
{
    CCCopyChain<CCBezierTo> chain(pZone);
    CCBezierBy::copyWithZone(chain.zone());
    chain.copy()->initWithDuration(getDuration(), m_toConfig);
    return chain.copy();
}

void CCBezierTo::startWithTarget(CCNode* pTarget)
{
    CCBezierBy::startWithTarget(pTarget);
    // The base start has to come first, as it records m_startPosition: starting at x 100, an end
    // at 250 becomes 150.
    m_config.controlPoint_1 = m_toConfig.controlPoint_1 - m_startPosition;
    m_config.controlPoint_2 = m_toConfig.controlPoint_2 - m_startPosition;
    m_config.endPosition = m_toConfig.endPosition - m_startPosition;
}

NS_CC_END
