#ifndef ENGINE2D_SPRITE_NODES_CCANIMATIONFRAME_H
#define ENGINE2D_SPRITE_NODES_CCANIMATIONFRAME_H

#include "cocoa/CCObject.h"

NS_CC_BEGIN

class CCDictionary;
class CCSpriteFrame;

// One entry of a frame animation: a sprite frame shown for a number of delay units, with an
// optional dictionary carried along (no part of the engine acts on it).
class CCAnimationFrame : public CCObject
{
public:
    CCAnimationFrame();
    virtual ~CCAnimationFrame();

    bool initWithSpriteFrame(CCSpriteFrame* spriteFrame, float delayUnits, CCDictionary* userInfo);
    virtual CCObject* copyWithZone(CCZone* pZone) override;

    virtual CCSpriteFrame* getSpriteFrame() { return m_pSpriteFrame; }
    virtual void setSpriteFrame(CCSpriteFrame* spriteFrame);
    virtual float getDelayUnits() { return m_fDelayUnits; }
    virtual void setDelayUnits(float delayUnits) { m_fDelayUnits = delayUnits; }
    virtual CCDictionary* getUserInfo() { return m_pUserInfo; }
    virtual void setUserInfo(CCDictionary* userInfo);

private:
    CCSpriteFrame* m_pSpriteFrame;
    float m_fDelayUnits;
    CCDictionary* m_pUserInfo;
};

NS_CC_END

#endif
