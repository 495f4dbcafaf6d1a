/*
 * Fades a target by interpolating its opacity between two ends. The end value is fixed at
 * creation, while the start value is read from the target each time the action starts, so
 * startWithTarget has to run before update. Targets without CCRGBAProtocol are skipped.
 */
#include "actions/CCFadeTo.h"

#include "actions/CCActionMath.h"
#include "actions/CCCopyChain.h"
#include "base_nodes/CCNode.h"
#include "base_nodes/CCRGBAProtocol.h"

NS_CC_BEGIN

CCFadeTo::CCFadeTo()
    : m_toOpacity(0)
    , m_fromOpacity(0)
{
}

CCFadeTo* CCFadeTo::create(float duration, unsigned char opacity)
{
    CCFadeTo* pAction = new CCFadeTo();
    pAction->initWithDuration(duration, opacity);
    pAction->autorelease();
    return pAction;
}

bool CCFadeTo::initWithDuration(float duration, unsigned char opacity)
{
    CCActionInterval::initWithDuration(duration);
    m_toOpacity = opacity;
    return true;
}

CCObject* CCFadeTo::copyWithZone(CCZone* pZone)
{
    CCCopyChain<CCFadeTo> chain(pZone);
    CCActionInterval::copyWithZone(chain.zone());
    chain.copy()->initWithDuration(getDuration(), m_toOpacity);
    return chain.copy();
}

void CCFadeTo::startWithTarget(CCNode* pTarget)
{
    CCActionInterval::startWithTarget(pTarget);
    if (CCRGBAProtocol* pRGBA = dynamic_cast<CCRGBAProtocol*>(pTarget))
    {
        m_fromOpacity = pRGBA->getOpacity();
    }
}

void CCFadeTo::update(float time)
{
    if (CCRGBAProtocol* pRGBA = dynamic_cast<CCRGBAProtocol*>(getTarget()))
    {
        // The difference is computed as int, so fading down works: from 200 to 50 at time 0.5
        // gives 200 - 75 = 125.
        pRGBA->setOpacity(ccActionChannel(m_fromOpacity + (m_toOpacity - m_fromOpacity) * time));
    }
}

NS_CC_END
