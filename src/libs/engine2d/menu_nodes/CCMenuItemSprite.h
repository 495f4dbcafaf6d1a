/*
 * Declares a menu item built from ready-made nodes, which become its children. The selected and
 * disabled roles may be null, and the item then falls back to the normal image. Presses and
 * enabling change which node is visible, not the child list.
 */
#ifndef ENGINE2D_MENU_NODES_CCMENUITEMSPRITE_H
#define ENGINE2D_MENU_NODES_CCMENUITEMSPRITE_H

#include "menu_nodes/CCMenuItem.h"

NS_CC_BEGIN

// An item that switches between a normal, a selected and a disabled image node.
class CCMenuItemSprite : public CCMenuItem
{
public:
    CCMenuItemSprite();

    static CCMenuItemSprite* create(CCNode* normalSprite, CCNode* selectedSprite, CCNode* disabledSprite = nullptr);
    static CCMenuItemSprite* create(CCNode* normalSprite, CCNode* selectedSprite, CCObject* target,
                                    SEL_MenuHandler selector);
    static CCMenuItemSprite* create(CCNode* normalSprite, CCNode* selectedSprite, CCNode* disabledSprite,
                                    CCObject* target, SEL_MenuHandler selector);
    bool initWithNormalSprite(CCNode* normalSprite, CCNode* selectedSprite, CCNode* disabledSprite,
                              CCObject* target, SEL_MenuHandler selector);

    virtual CCNode* getNormalImage();
    virtual void setNormalImage(CCNode* pImage);
    virtual CCNode* getSelectedImage();
    virtual void setSelectedImage(CCNode* pImage);
    virtual CCNode* getDisabledImage();
    virtual void setDisabledImage(CCNode* pImage);

    void selected() override;
    void unselected() override;
    void setEnabled(bool bEnabled) override;

protected:
    // Called after an image or the enabled state has changed, so an override finds the new
    // pointers and flag in place.
    virtual void updateImagesVisibility();

    // Not retained here; the nodes live as children of the item, so replace them through the
    // setters rather than by removing the child.
    CCNode* m_pNormalImage;
    CCNode* m_pSelectedImage;
    CCNode* m_pDisabledImage;

private:
    // Puts the node in place of the image held in one role.
    void replaceImage(CCNode*& role, CCNode* pImage, int tag);
};

NS_CC_END

#endif
