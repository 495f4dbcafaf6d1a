/*
 * Sets a sprite's horizontal flip flag in a single update, with no change spread over time.
 */
#include "actions/CCFlipX.h"

#include "actions/CCCopyChain.h"
#include "sprite_nodes/CCSprite.h"

NS_CC_BEGIN

CCFlipX* CCFlipX::create(bool flipX)
{
    CCFlipX* pAction = new CCFlipX();
    pAction->initWithFlipX(flipX);
    pAction->autorelease();
    return pAction;
}

bool CCFlipX::initWithFlipX(bool flipX)
{
    m_bFlipX = flipX;
    return true;
}

CCObject* CCFlipX::copyWithZone(CCZone* pZone)
{
    CCCopyChain<CCFlipX> chain(pZone);
    CCActionInstant::copyWithZone(chain.zone());
    chain.copy()->initWithFlipX(m_bFlipX);
    return chain.copy();
}

void CCFlipX::update(float time)
{
    CC_UNUSED_PARAM(time);
    if (CCSprite* pSprite = dynamic_cast<CCSprite*>(getTarget()))
    {
        pSprite->setFlipX(m_bFlipX);
    }
}

CCFiniteTimeAction* CCFlipX::reverse()
{
    // Built from the stored flag alone, not from the sprite's earlier state: the reverse of
    // flipping to true sets false even on a sprite that was already mirrored.
    return CCFlipX::create(!m_bFlipX);
}

NS_CC_END
