/*
 * Puts pictures into image nodes that may be plain or nine-slice sprites, telling the two apart by
 * dynamic_cast so that callers need only hold a CCNode pointer. load picks the source by type:
 * loadFile reads a file, while loadFrame needs a frame already in the shared sprite-frame cache.
 * Both re-initialise the node they are given, so its owner keeps the same pointer.
 */
#include "Editor/GUI/UITextureLoader.h"

#include "GUI/CCControlExtension/CCScale9Sprite.h"
#include "base_nodes/CCRGBAProtocol.h"
#include "platform/CCCommon.h"
#include "sprite_nodes/CCSprite.h"
#include "sprite_nodes/CCSpriteFrameCache.h"

NS_CC_EXT_BEGIN

namespace {

bool loadFile(CCNode* image, const char* name)
{
    if (CCScale9Sprite* nine = dynamic_cast<CCScale9Sprite*>(image))
    {
        return nine->initWithFile(name);
    }
    CCSprite* sprite = dynamic_cast<CCSprite*>(image);
    return sprite != nullptr && sprite->initWithFile(name);
}

bool loadFrame(CCNode* image, const char* name)
{
    CCSpriteFrame* frame = CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(name);
    CCSprite* sprite = dynamic_cast<CCSprite*>(image);
    if (frame == nullptr)
    {
        CCLog("UI: no sprite frame named \"%s\"; the image is left empty", name);
        if (sprite != nullptr)
        {
            // init leaves the sprite without a texture, so a picture from an earlier load does not
            // stay on screen.
            sprite->init();
        }
        return false;
    }
    if (CCScale9Sprite* nine = dynamic_cast<CCScale9Sprite*>(image))
    {
        return nine->initWithSpriteFrame(frame);
    }
    return sprite != nullptr && sprite->initWithSpriteFrame(frame);
}

} // namespace

bool UITextureLoader::load(CCNode* image, const char* name, TextureResType type)
{
    switch (type)
    {
    case UI_TEX_TYPE_LOCAL:
        return loadFile(image, name);
    case UI_TEX_TYPE_PLIST:
        return loadFrame(image, name);
    default:
        return false;
    }
}

CCNode* UITextureLoader::createImage(bool scale9)
{
    if (scale9)
    {
        return CCScale9Sprite::create();
    }
    return CCSprite::create();
}

void UITextureLoader::stretch(CCNode* image, const CCSize& natural, const CCSize& target)
{
    // A zero natural size would make the divisions below infinite or NaN.
    if (natural.width <= 0.0f || natural.height <= 0.0f)
    {
        image->setScale(1.0f);
        return;
    }
    // A 50 by 20 image with a target of 200 by 30 gets scales 4 and 1.5.
    image->setScaleX(target.width / natural.width);
    image->setScaleY(target.height / natural.height);
}

void UITextureLoader::tint(CCNode* image, UIWidget* widget)
{
    if (CCRGBAProtocol* rgba = dynamic_cast<CCRGBAProtocol*>(image))
    {
        rgba->setColor(widget->getColor());
        rgba->setOpacity(static_cast<GLubyte>(widget->getOpacity()));
    }
}

NS_CC_EXT_END
