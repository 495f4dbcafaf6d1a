/*
 * Skews a node by relative angles on top of CCSkewTo: the base start runs first, then the deltas
 * and end angles are replaced by ones counted from the start skew.
 */
#include "actions/CCSkewBy.h"

#include "actions/CCCopyChain.h"

NS_CC_BEGIN

CCSkewBy* CCSkewBy::create(float t, float deltaSkewX, float deltaSkewY)
{
    CCSkewBy* pAction = new CCSkewBy();
    if (pAction->initWithDuration(t, deltaSkewX, deltaSkewY))
    {
        pAction->autorelease();
        return pAction;
    }
    CC_SAFE_DELETE(pAction);
    return nullptr;
}

bool CCSkewBy::initWithDuration(float t, float deltaSkewX, float deltaSkewY)
{
    if (!CCSkewTo::initWithDuration(t, deltaSkewX, deltaSkewY))
    {
        return false;
    }
    // The given deltas are kept in these fields because startWithTarget overwrites the end angles;
    // copying and reversing read them from here.
    m_skewX = deltaSkewX;
    m_skewY = deltaSkewY;
    return true;
}

CCObject* CCSkewBy::copyWithZone(CCZone* pZone)
{
    CCCopyChain<CCSkewBy> chain(pZone);
    CCSkewTo::copyWithZone(chain.zone());
    chain.copy()->initWithDuration(getDuration(), m_skewX, m_skewY);
    return chain.copy();
}

void CCSkewBy::startWithTarget(CCNode* pTarget)
{
    CCSkewTo::startWithTarget(pTarget);
    m_deltaX = m_skewX;
    m_deltaY = m_skewY;
    // A start skew of 10 with a delta of 20 ends at 30.
    m_endSkewX = m_startSkewX + m_deltaX;
    m_endSkewY = m_startSkewY + m_deltaY;
}

CCActionInterval* CCSkewBy::reverse()
{
    return create(getDuration(), -m_skewX, -m_skewY);
}

NS_CC_END
