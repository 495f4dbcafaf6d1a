/*
 * Holds a retained sprite frame, a delay and an optional retained dictionary, and copies itself
 * with both objects copied as well.
 */
#include "sprite_nodes/CCAnimationFrame.h"

#include "actions/CCCopyChain.h"
#include "cocoa/CCDictionary.h"
#include "sprite_nodes/CCSpriteFrame.h"

NS_CC_BEGIN

CCAnimationFrame::CCAnimationFrame()
    : m_pSpriteFrame(nullptr)
    , m_fDelayUnits(0.0f)
    , m_pUserInfo(nullptr)
{
}

CCAnimationFrame::~CCAnimationFrame()
{
    CC_SAFE_RELEASE(m_pSpriteFrame);
    CC_SAFE_RELEASE(m_pUserInfo);
}

bool CCAnimationFrame::initWithSpriteFrame(CCSpriteFrame* spriteFrame, float delayUnits, CCDictionary* userInfo)
{
    setSpriteFrame(spriteFrame);
    setDelayUnits(delayUnits);
    setUserInfo(userInfo);
    return true;
}

void CCAnimationFrame::setSpriteFrame(CCSpriteFrame* spriteFrame)
{
    if (m_pSpriteFrame != spriteFrame)
    {
        // Retained before the old one is released, so a frame that only the old one kept alive
        // survives the swap.
        CC_SAFE_RETAIN(spriteFrame);
        CC_SAFE_RELEASE(m_pSpriteFrame);
        m_pSpriteFrame = spriteFrame;
    }
}

void CCAnimationFrame::setUserInfo(CCDictionary* userInfo)
{
    if (m_pUserInfo != userInfo)
    {
        CC_SAFE_RETAIN(userInfo);
        CC_SAFE_RELEASE(m_pUserInfo);
        m_pUserInfo = userInfo;
    }
}

CCObject* CCAnimationFrame::copyWithZone(CCZone* pZone)
{
    CCCopyChain<CCAnimationFrame> chain(pZone);
    CCSpriteFrame* frameCopy = m_pSpriteFrame ? static_cast<CCSpriteFrame*>(m_pSpriteFrame->copy()) : nullptr;
    if (frameCopy)
    {
        frameCopy->autorelease();
    }
    CCDictionary* userInfoCopy = m_pUserInfo ? static_cast<CCDictionary*>(m_pUserInfo->copy()) : nullptr;
    chain.copy()->initWithSpriteFrame(frameCopy, m_fDelayUnits, userInfoCopy);
    // copy() hands over a reference and setUserInfo took its own, so this one is given back here;
    // the frame copy's goes with the autorelease pool.
    CC_SAFE_RELEASE(userInfoCopy);
    return chain.copy();
}

NS_CC_END
