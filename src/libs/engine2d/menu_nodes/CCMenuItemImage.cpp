/*
 * Builds sprite menu items from image file names or sprite frames. The create overloads that take
 * file names pass null for what they lack and end in initWithNormalImage, which turns the names
 * into sprites and leaves the rest to initWithNormalSprite of the base class. The sprite-frame
 * setters wrap the frame in a new sprite and go through the base class setters, which also refresh
 * visibility.
 */
#include "menu_nodes/CCMenuItemImage.h"

#include "sprite_nodes/CCSprite.h"

NS_CC_BEGIN

namespace {

CCNode* spriteFromFile(const char* fileName)
{
    // A null name gives a null node, which the base class takes as no image for that role.
    return fileName ? CCSprite::create(fileName) : nullptr;
}

} // namespace

CCMenuItemImage* CCMenuItemImage::create()
{
    CCMenuItemImage* pRet = new CCMenuItemImage();
    if (pRet->init())
    {
        pRet->autorelease();
        return pRet;
    }
    // After a failed init the item is in no autorelease pool, so it is deleted here.
    CC_SAFE_DELETE(pRet);
    return nullptr;
}

CCMenuItemImage* CCMenuItemImage::create(const char* normalImage, const char* selectedImage)
{
    return create(normalImage, selectedImage, nullptr, nullptr, nullptr);
}

CCMenuItemImage* CCMenuItemImage::create(const char* normalImage, const char* selectedImage,
                                         const char* disabledImage)
{
    return create(normalImage, selectedImage, disabledImage, nullptr, nullptr);
}

CCMenuItemImage* CCMenuItemImage::create(const char* normalImage, const char* selectedImage, CCObject* target,
                                         SEL_MenuHandler selector)
{
    return create(normalImage, selectedImage, nullptr, target, selector);
}

CCMenuItemImage* CCMenuItemImage::create(const char* normalImage, const char* selectedImage,
                                         const char* disabledImage, CCObject* target, SEL_MenuHandler selector)
{
    CCMenuItemImage* pRet = new CCMenuItemImage();
    if (pRet->initWithNormalImage(normalImage, selectedImage, disabledImage, target, selector))
    {
        pRet->autorelease();
        return pRet;
    }
    CC_SAFE_DELETE(pRet);
    return nullptr;
}

bool CCMenuItemImage::init()
{
    // The three roles start empty, and the sprite-frame setters can fill them later.
    return initWithNormalImage(nullptr, nullptr, nullptr, nullptr, nullptr);
}

bool CCMenuItemImage::initWithNormalImage(const char* normalImage, const char* selectedImage,
                                          const char* disabledImage, CCObject* target, SEL_MenuHandler selector)
{
    return initWithNormalSprite(spriteFromFile(normalImage), spriteFromFile(selectedImage),
                                spriteFromFile(disabledImage), target, selector);
}

void CCMenuItemImage::setNormalSpriteFrame(CCSpriteFrame* frame)
{
    // The sprite is made afresh, so it differs from the image in the role even when the same frame
    // is set twice, and the base class setter does not return early.
    setNormalImage(CCSprite::createWithSpriteFrame(frame));
}

void CCMenuItemImage::setSelectedSpriteFrame(CCSpriteFrame* frame)
{
    setSelectedImage(CCSprite::createWithSpriteFrame(frame));
}

void CCMenuItemImage::setDisabledSpriteFrame(CCSpriteFrame* frame)
{
    setDisabledImage(CCSprite::createWithSpriteFrame(frame));
}

NS_CC_END
