/*
 * Declares a two-state widget whose sprites sit in one array indexed by a private enum, so that
 * loading and rescaling take the image as a parameter and the named getters are plain lookups. The
 * selected flag is kept apart from the press state, which reaches the class through the protected
 * press-state overrides. Listeners are stored as three target and selector pairs: one is told the
 * event type, the other two stand for one change each.
 */
#ifndef EXTENSIONS_EDITOR_GUI_UICHECKBOX_H
#define EXTENSIONS_EDITOR_GUI_UICHECKBOX_H

#include "Editor/GUI/UIWidget.h"

namespace engine2d {
class CCSprite;
}

NS_CC_EXT_BEGIN

enum CheckBoxEventType
{
    CHECKBOX_STATE_EVENT_SELECTED = 0,
    CHECKBOX_STATE_EVENT_UNSELECTED = 1
};

typedef void (CCObject::*SEL_SelectedStateEvent)(CCObject* sender, CheckBoxEventType type);
// The cast accepts only a member function taking a CCObject* and a CheckBoxEventType, so a handler
// with other parameters fails to compile instead of being called wrongly.
#define checkboxselectedeventselector(_SELECTOR) \
    static_cast<::engine2d::extension::SEL_SelectedStateEvent>(&_SELECTOR)

// A toggle drawn from five images: a background per press state and a cross over it
// while selected. Each completed tap toggles it.
class UICheckBox : public UIWidget
{
public:
    UICheckBox();
    virtual ~UICheckBox();

    static UICheckBox* create();
    bool init() override;

    void loadTextures(const char* backGround, const char* backGroundSelected, const char* cross,
                      const char* backGroundDisabled, const char* frontCrossDisabled,
                      TextureResType texType = UI_TEX_TYPE_LOCAL);
    void loadTextureBackGround(const char* backGround, TextureResType type = UI_TEX_TYPE_LOCAL);
    void loadTextureBackGroundSelected(const char* backGroundSelected, TextureResType texType = UI_TEX_TYPE_LOCAL);
    void loadTextureFrontCross(const char* cross, TextureResType texType = UI_TEX_TYPE_LOCAL);
    void loadTextureBackGroundDisabled(const char* backGroundDisabled, TextureResType texType = UI_TEX_TYPE_LOCAL);
    void loadTextureFrontCrossDisabled(const char* frontCrossDisabled, TextureResType texType = UI_TEX_TYPE_LOCAL);

    void setSelectedState(bool selected);
    bool getSelectedState() const { return m_bIsSelected; }

    void addEventListener(CCObject* target, SEL_SelectedStateEvent selector);
    void addSelectListener(CCObject* target, SEL_CallFuncO selector);
    void addUnSelectListener(CCObject* target, SEL_CallFuncO selector);

    // Each of these getters hands out the pointer held in m_images and passes on no reference of
    // its own.
    CCSprite* getBackGroundRenderer() const { return m_images[kBackGround]; }
    CCSprite* getBackGroundSelectedRenderer() const { return m_images[kBackGroundSelected]; }
    CCSprite* getFrontCrossRenderer() const { return m_images[kFrontCross]; }
    CCSprite* getBackGroundDisabledRenderer() const { return m_images[kBackGroundDisabled]; }
    CCSprite* getFrontCrossDisabledRenderer() const { return m_images[kFrontCrossDisabled]; }

    void setAnchorPoint(const CCPoint& anchor) override;
    void setFlipX(bool flipX) override;
    bool isFlipX() override;
    void setFlipY(bool flipY) override;
    bool isFlipY() override;
    void onTouchEnded(const CCPoint& touchPoint) override;
    CCNode* getVirtualRenderer() override;
    const CCSize& getContentSize() const override;
    std::string getDescription() const override;

protected:
    void onSizeChanged() override;
    void initRenderer() override;
    void onPressStateChangedToNormal() override;
    void onPressStateChangedToPressed() override;
    void onPressStateChangedToDisabled() override;

private:
    enum Image
    {
        kBackGround = 0,
        kBackGroundSelected = 1,
        kFrontCross = 2,
        kBackGroundDisabled = 3,
        kFrontCrossDisabled = 4,
        // The numbers are explicit, so a new image needs the next free value and this count raised
        // with it. At 5 the valid indexes of m_images are 0 to 4.
        kImageCount = 5
    };

    void loadTexture(Image index, const char* name, TextureResType texType);
    void rescale(Image index);
    void selectedEvent();
    void unSelectedEvent();

    CCSprite* m_images[kImageCount];
    bool m_bIsSelected;
    // This selector receives the event type as well as the sender, while the two pairs below
    // receive only the sender and so need a slot for each change.
    CCObject* m_pSelectedStateEventListener;
    SEL_SelectedStateEvent m_pfnSelectedStateEventSelector;
    CCObject* m_pSelectListener;
    SEL_CallFuncO m_pfnSelectSelector;
    CCObject* m_pUnSelectListener;
    SEL_CallFuncO m_pfnUnSelectSelector;
};

NS_CC_EXT_END

#endif
