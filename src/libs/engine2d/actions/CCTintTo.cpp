/*
 * Blends a node's colour from what it is at start to a fixed end colour. startWithTarget must run
 * first to record the starting colour, from which update interpolates each channel on its own; a
 * target without CCRGBAProtocol is ignored by both.
 */
#include "actions/CCTintTo.h"

#include "actions/CCActionMath.h"
#include "actions/CCCopyChain.h"
#include "base_nodes/CCNode.h"
#include "base_nodes/CCRGBAProtocol.h"

NS_CC_BEGIN

namespace {

unsigned char tintChannel(GLubyte from, GLubyte to, float time)
{
    // The subtraction is done in int, so a falling channel works: from 200 to 100 at time 0.25
    // gives 200 - 25 = 175.
    return ccActionChannel(from + (to - from) * time);
}

}

CCTintTo* CCTintTo::create(float duration, GLubyte red, GLubyte green, GLubyte blue)
{
    CCTintTo* pAction = new CCTintTo();
    pAction->initWithDuration(duration, red, green, blue);
    pAction->autorelease();
    return pAction;
}

bool CCTintTo::initWithDuration(float duration, GLubyte red, GLubyte green, GLubyte blue)
{
    CCActionInterval::initWithDuration(duration);
    m_to = ccc3(red, green, blue);
    return true;
}

CCObject* CCTintTo::copyWithZone(CCZone* pZone)
{
    CCCopyChain<CCTintTo> chain(pZone);
    CCActionInterval::copyWithZone(chain.zone());
    // Only the duration and end colour are handed over; the copy records its own start.
    chain.copy()->initWithDuration(getDuration(), m_to.r, m_to.g, m_to.b);
    return chain.copy();
}

void CCTintTo::startWithTarget(CCNode* pTarget)
{
    CCActionInterval::startWithTarget(pTarget);
    if (CCRGBAProtocol* pRGBA = dynamic_cast<CCRGBAProtocol*>(pTarget))
    {
        m_from = pRGBA->getColor();
    }
}

void CCTintTo::update(float time)
{
    if (CCRGBAProtocol* pRGBA = dynamic_cast<CCRGBAProtocol*>(getTarget()))
    {
        pRGBA->setColor(ccc3(tintChannel(m_from.r, m_to.r, time),
                             tintChannel(m_from.g, m_to.g, time),
                             tintChannel(m_from.b, m_to.b, time)));
    }
}

NS_CC_END
