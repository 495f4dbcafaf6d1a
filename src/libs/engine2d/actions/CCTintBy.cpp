/*
 * Shifts a node's colour by a signed amount per channel. The amounts come from init,
 * startWithTarget records the colour to count from, and update sets that colour plus the elapsed
 * share of the shift, so rounding does not build up between updates. Targets without
 * CCRGBAProtocol are left untouched.
 */
#include "actions/CCTintBy.h"

#include "actions/CCActionMath.h"
#include "actions/CCCopyChain.h"
#include "base_nodes/CCNode.h"
#include "base_nodes/CCRGBAProtocol.h"

NS_CC_BEGIN

namespace {

unsigned char tintChannel(GLshort from, GLshort delta, float time)
{
    // From 200 with a delta of -100, time 0.5 gives 150. The sum is not limited here: 200 with a
    // delta of 100 hands 300 to ccActionChannel at time 1.
    return ccActionChannel(from + delta * time);
}

}

CCTintBy::CCTintBy()
    : m_deltaR(0)
    , m_deltaG(0)
    , m_deltaB(0)
    , m_fromR(0)
    , m_fromG(0)
    , m_fromB(0)
{
}

CCTintBy* CCTintBy::create(float duration, GLshort deltaRed, GLshort deltaGreen, GLshort deltaBlue)
{
    CCTintBy* pAction = new CCTintBy();
    pAction->initWithDuration(duration, deltaRed, deltaGreen, deltaBlue);
    pAction->autorelease();
    return pAction;
}

bool CCTintBy::initWithDuration(float duration, GLshort deltaRed, GLshort deltaGreen, GLshort deltaBlue)
{
    CCActionInterval::initWithDuration(duration);
    m_deltaR = deltaRed;
    m_deltaG = deltaGreen;
    m_deltaB = deltaBlue;
    return true;
}

CCObject* CCTintBy::copyWithZone(CCZone* pZone)
{
    CCCopyChain<CCTintBy> chain(pZone);
    CCActionInterval::copyWithZone(chain.zone());
    chain.copy()->initWithDuration(getDuration(), m_deltaR, m_deltaG, m_deltaB);
    return chain.copy();
}

void CCTintBy::startWithTarget(CCNode* pTarget)
{
    CCActionInterval::startWithTarget(pTarget);
    if (CCRGBAProtocol* pRGBA = dynamic_cast<CCRGBAProtocol*>(pTarget))
    {
        ccColor3B color = pRGBA->getColor();
        m_fromR = color.r;
        m_fromG = color.g;
        m_fromB = color.b;
    }
}

void CCTintBy::update(float time)
{
    // The cast also yields null for a null target, so both cases are skipped.
    if (CCRGBAProtocol* pRGBA = dynamic_cast<CCRGBAProtocol*>(getTarget()))
    {
        pRGBA->setColor(ccc3(tintChannel(m_fromR, m_deltaR, time),
                             tintChannel(m_fromG, m_deltaG, time),
                             tintChannel(m_fromB, m_deltaB, time)));
    }
}

CCActionInterval* CCTintBy::reverse()
{
    // Negating a GLshort promotes it to int, hence the casts. The start colour is not passed on;
    // the reversed action reads its own when it starts.
    return create(getDuration(), static_cast<GLshort>(-m_deltaR), static_cast<GLshort>(-m_deltaG),
                  static_cast<GLshort>(-m_deltaB));
}

NS_CC_END
