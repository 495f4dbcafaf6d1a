/*
 * Reuses CCScaleTo with its end scales read as factors: the base stores, copies and animates them,
 * and startWithTarget here replaces the deltas.
 */
#include "actions/CCScaleBy.h"

#include "actions/CCCopyChain.h"

NS_CC_BEGIN

CCScaleBy* CCScaleBy::create(float duration, float s)
{
    return create(duration, s, s);
}

CCScaleBy* CCScaleBy::create(float duration, float sx, float sy)
{
    CCScaleBy* pAction = new CCScaleBy();
    pAction->initWithDuration(duration, sx, sy);
    pAction->autorelease();
    return pAction;
}

CCObject* CCScaleBy::copyWithZone(CCZone* pZone)
{
    CCCopyChain<CCScaleBy> chain(pZone);
    CCScaleTo::copyWithZone(chain.zone());
    return chain.copy();
}

void CCScaleBy::startWithTarget(CCNode* pTarget)
{
    CCScaleTo::startWithTarget(pTarget);
    // The base has just recorded the start scale; its own delta is overwritten. Start 2 with
    // factor 3 gives 2 * 3 - 2 = 4, ending at 6.
    m_deltaX = m_startScaleX * m_endScaleX - m_startScaleX;
    m_deltaY = m_startScaleY * m_endScaleY - m_startScaleY;
}

CCActionInterval* CCScaleBy::reverse()
{
    return create(getDuration(), 1 / m_endScaleX, 1 / m_endScaleY);
}

NS_CC_END
