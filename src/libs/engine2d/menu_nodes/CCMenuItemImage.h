/*
 * Declares a menu item that makes its own sprites, so callers pass file names or sprite frames in
 * place of nodes. Switching between the images is inherited from CCMenuItemSprite.
 */
#ifndef ENGINE2D_MENU_NODES_CCMENUITEMIMAGE_H
#define ENGINE2D_MENU_NODES_CCMENUITEMIMAGE_H

#include "menu_nodes/CCMenuItemSprite.h"

NS_CC_BEGIN

class CCSpriteFrame;

// A sprite item whose images are made from image files or sprite frames.
class CCMenuItemImage : public CCMenuItemSprite
{
public:
    // Makes an item without images, for callers that supply sprite frames afterwards.
    static CCMenuItemImage* create();
    static CCMenuItemImage* create(const char* normalImage, const char* selectedImage);
    static CCMenuItemImage* create(const char* normalImage, const char* selectedImage, const char* disabledImage);
    static CCMenuItemImage* create(const char* normalImage, const char* selectedImage, CCObject* target,
                                   SEL_MenuHandler selector);
    static CCMenuItemImage* create(const char* normalImage, const char* selectedImage, const char* disabledImage,
                                   CCObject* target, SEL_MenuHandler selector);

    bool init() override;
    bool initWithNormalImage(const char* normalImage, const char* selectedImage, const char* disabledImage,
                             CCObject* target, SEL_MenuHandler selector);

    // A new normal frame also gives the item its size; the selected and disabled frames leave the
    // size alone.
    void setNormalSpriteFrame(CCSpriteFrame* frame);
    void setSelectedSpriteFrame(CCSpriteFrame* frame);
    void setDisabledSpriteFrame(CCSpriteFrame* frame);
};

NS_CC_END

#endif
