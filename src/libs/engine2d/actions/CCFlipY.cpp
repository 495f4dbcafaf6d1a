/*
 * Sets a sprite's vertical flip flag in a single update, with no change spread over time.
 */
#include "actions/CCFlipY.h"

#include "actions/CCCopyChain.h"
#include "sprite_nodes/CCSprite.h"

NS_CC_BEGIN

CCFlipY* CCFlipY::create(bool flipY)
{
    CCFlipY* pAction = new CCFlipY();
    pAction->initWithFlipY(flipY);
    pAction->autorelease();
    return pAction;
}

bool CCFlipY::initWithFlipY(bool flipY)
{
    m_bFlipY = flipY;
    return true;
}

CCObject* CCFlipY::copyWithZone(CCZone* pZone)
{
    CCCopyChain<CCFlipY> chain(pZone);
    CCActionInstant::copyWithZone(chain.zone());
    chain.copy()->initWithFlipY(m_bFlipY);
    return chain.copy();
}

void CCFlipY::update(float time)
{
    CC_UNUSED_PARAM(time);
    if (CCSprite* pSprite = dynamic_cast<CCSprite*>(getTarget()))
    {
        pSprite->setFlipY(m_bFlipY);
    }
}

CCFiniteTimeAction* CCFlipY::reverse()
{
    // Built from the stored flag alone, so running an action and then its reverse leaves the flag
    // at the opposite value, whatever it was before the first one ran.
    return CCFlipY::create(!m_bFlipY);
}

NS_CC_END
