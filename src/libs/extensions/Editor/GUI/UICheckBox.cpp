/*
 * Runs a check box as a stack of sprites: a background for each press state, and a cross in a
 * plain and a disabled form. The press hooks pick the background, while the selected flag governs
 * the cross. A touch that ends with the focus still held raises the release event, flips the flag
 * and then calls the listeners. The sprites are made in initRenderer, so the setters need init to
 * have run.
 */
#include "Editor/GUI/UICheckBox.h"

#include "Editor/GUI/UITextureLoader.h"
#include "sprite_nodes/CCSprite.h"

NS_CC_EXT_BEGIN

UICheckBox::UICheckBox()
    : m_images{},
      m_bIsSelected(true),
      m_pSelectedStateEventListener(nullptr),
      m_pfnSelectedStateEventSelector(nullptr),
      m_pSelectListener(nullptr),
      m_pfnSelectSelector(nullptr),
      m_pUnSelectListener(nullptr),
      m_pfnUnSelectSelector(nullptr)
{
}

UICheckBox::~UICheckBox() = default;

UICheckBox* UICheckBox::create()
{
    UICheckBox* checkBox = new UICheckBox();
    if (!checkBox->init())
    {
        delete checkBox;
        return nullptr;
    }
    checkBox->autorelease();
    return checkBox;
}

bool UICheckBox::init()
{
    if (!UIWidget::init())
    {
        return false;
    }
    // The constructor sets the flag to true so that this call counts as a change; had it started
    // as false, setSelectedState would return early and leave the cross visible. It touches a
    // sprite, so it has to follow the base init.
    setSelectedState(false);
    return true;
}

void UICheckBox::initRenderer()
{
    UIWidget::initRenderer();
    for (CCSprite*& image : m_images)
    {
        image = CCSprite::create();
        // No z order is given, so later sprites are drawn over earlier ones and the array order
        // decides what covers what.
        m_pRenderer->addChild(image);
    }
}

std::string UICheckBox::getDescription() const
{
    return "CheckBox";
}

// --- textures ----------------------------------------------------------------------------

void UICheckBox::loadTextures(const char* backGround, const char* backGroundSelected, const char* cross,
                              const char* backGroundDisabled, const char* frontCrossDisabled, TextureResType texType)
{
    loadTextureBackGround(backGround, texType);
    loadTextureBackGroundSelected(backGroundSelected, texType);
    loadTextureFrontCross(cross, texType);
    loadTextureBackGroundDisabled(backGroundDisabled, texType);
    loadTextureFrontCrossDisabled(frontCrossDisabled, texType);
}

void UICheckBox::loadTextureBackGround(const char* backGround, TextureResType texType)
{
    loadTexture(kBackGround, backGround, texType);
}

void UICheckBox::loadTextureBackGroundSelected(const char* backGroundSelected, TextureResType texType)
{
    loadTexture(kBackGroundSelected, backGroundSelected, texType);
}

void UICheckBox::loadTextureFrontCross(const char* cross, TextureResType texType)
{
    loadTexture(kFrontCross, cross, texType);
}

void UICheckBox::loadTextureBackGroundDisabled(const char* backGroundDisabled, TextureResType texType)
{
    loadTexture(kBackGroundDisabled, backGroundDisabled, texType);
}

void UICheckBox::loadTextureFrontCrossDisabled(const char* frontCrossDisabled, TextureResType texType)
{
    loadTexture(kFrontCrossDisabled, frontCrossDisabled, texType);
}

void UICheckBox::loadTexture(Image index, const char* name, TextureResType texType)
{
    // An empty name keeps the picture already loaded.
    if (UITextureLoader::isEmptyName(name))
    {
        return;
    }
    UITextureLoader::load(m_images[index], name, texType);
    // Reloading puts the sprite's anchor back to its centre.
    m_images[index]->setAnchorPoint(m_anchorPoint);
    UITextureLoader::tint(m_images[index], this);
    rescale(index);
}

// Only the background decides the size of a check box that follows its content.
void UICheckBox::rescale(Image index)
{
    CCSprite* image = m_images[index];
    if (m_bIgnoreSize)
    {
        // Undoes a stretch left over from a time with a fixed size.
        image->setScale(1.0f);
        if (index == kBackGround)
        {
            // A sprite's content size is not affected by its scale, so this is the natural size: a
            // 48 by 48 background makes the widget 48 by 48, whatever the other images measure.
            m_size = image->getContentSize();
        }
        return;
    }
    UITextureLoader::stretch(image, image->getContentSize(), m_size);
}

void UICheckBox::onSizeChanged()
{
    // Each image is fitted from its own natural size. While the box follows its content, this also
    // sets m_size back to that of the background.
    for (int i = 0; i < kImageCount; ++i)
    {
        rescale(static_cast<Image>(i));
    }
}

const CCSize& UICheckBox::getContentSize() const
{
    // The background's natural size, which differs from m_size once the box is stretched.
    return m_images[kBackGround]->getContentSize();
}

CCNode* UICheckBox::getVirtualRenderer()
{
    return m_images[kBackGround];
}

// --- states ------------------------------------------------------------------------------

void UICheckBox::onPressStateChangedToNormal()
{
    m_images[kBackGround]->setVisible(true);
    m_images[kBackGroundSelected]->setVisible(false);
    m_images[kBackGroundDisabled]->setVisible(false);
    m_images[kFrontCrossDisabled]->setVisible(false);
}

// The plain cross is not touched here, so a selected box keeps showing it while pressed.
void UICheckBox::onPressStateChangedToPressed()
{
    m_images[kBackGround]->setVisible(false);
    m_images[kBackGroundSelected]->setVisible(true);
    m_images[kBackGroundDisabled]->setVisible(false);
    m_images[kFrontCrossDisabled]->setVisible(false);
}

void UICheckBox::onPressStateChangedToDisabled()
{
    m_images[kBackGround]->setVisible(false);
    m_images[kBackGroundSelected]->setVisible(false);
    m_images[kBackGroundDisabled]->setVisible(true);
    // The plain cross is hidden in any case; the disabled form takes its place on a selected box.
    m_images[kFrontCross]->setVisible(false);
    if (m_bIsSelected)
    {
        m_images[kFrontCrossDisabled]->setVisible(true);
    }
}

// Changes the flag and the cross but raises no event; onTouchEnded does that itself, so a listener
// is not called when code sets the state.
void UICheckBox::setSelectedState(bool selected)
{
    if (selected == m_bIsSelected)
    {
        return;
    }
    m_bIsSelected = selected;
    m_images[kFrontCross]->setVisible(m_bIsSelected);
}

void UICheckBox::onTouchEnded(const CCPoint& touchPoint)
{
    if (m_bFocus)
    {
        // The release event comes before the toggle, so its listener still sees the old state.
        releaseUpEvent();
        if (m_bIsSelected)
        {
            // The flag changes before the event, so a listener that asks for the state gets the
            // new value.
            setSelectedState(false);
            unSelectedEvent();
        }
        else
        {
            setSelectedState(true);
            selectedEvent();
        }
    }
    // Reached with or without focus: a touch that lost it toggles nothing, yet it is still
    // reported to the parent.
    setFocused(false);
    if (m_pWidgetParent != nullptr)
    {
        m_pWidgetParent->checkChildInfo(2, this, touchPoint);
    }
}

void UICheckBox::selectedEvent()
{
    // Target and selector must both be set for a call. The listener for this one change runs
    // before the general one, which is told the kind of change by its argument.
    if (m_pSelectListener != nullptr && m_pfnSelectSelector != nullptr)
    {
        (m_pSelectListener->*m_pfnSelectSelector)(this);
    }
    if (m_pSelectedStateEventListener != nullptr && m_pfnSelectedStateEventSelector != nullptr)
    {
        (m_pSelectedStateEventListener->*m_pfnSelectedStateEventSelector)(this, CHECKBOX_STATE_EVENT_SELECTED);
    }
}

void UICheckBox::unSelectedEvent()
{
    // The same order as in selectedEvent, with a listener pair of its own.
    if (m_pUnSelectListener != nullptr && m_pfnUnSelectSelector != nullptr)
    {
        (m_pUnSelectListener->*m_pfnUnSelectSelector)(this);
    }
    if (m_pSelectedStateEventListener != nullptr && m_pfnSelectedStateEventSelector != nullptr)
    {
        (m_pSelectedStateEventListener->*m_pfnSelectedStateEventSelector)(this, CHECKBOX_STATE_EVENT_UNSELECTED);
    }
}

void UICheckBox::addEventListener(CCObject* target, SEL_SelectedStateEvent selector)
{
    // One listener is held: a new call replaces it and null turns it off. The target is stored
    // without being retained here, so it must stay alive while registered.
    m_pSelectedStateEventListener = target;
    m_pfnSelectedStateEventSelector = selector;
}

void UICheckBox::addSelectListener(CCObject* target, SEL_CallFuncO selector)
{
    // Independent of the general listener; with both registered, one selecting touch calls both.
    m_pSelectListener = target;
    m_pfnSelectSelector = selector;
}

void UICheckBox::addUnSelectListener(CCObject* target, SEL_CallFuncO selector)
{
    m_pUnSelectListener = target;
    m_pfnUnSelectSelector = selector;
}

// --- geometry ----------------------------------------------------------------------------

void UICheckBox::setAnchorPoint(const CCPoint& anchor)
{
    UIWidget::setAnchorPoint(anchor);
    for (CCSprite* image : m_images)
    {
        // The images share the widget's anchor, or they would shift against each other and the
        // cross would leave its box.
        image->setAnchorPoint(anchor);
    }
}

void UICheckBox::setFlipX(bool flipX)
{
    for (CCSprite* image : m_images)
    {
        image->setFlipX(flipX);
    }
}

bool UICheckBox::isFlipX()
{
    // The background answers for the whole stack, since setFlipX gives each image the same value.
    return m_images[kBackGround]->isFlipX();
}

void UICheckBox::setFlipY(bool flipY)
{
    for (CCSprite* image : m_images)
    {
        image->setFlipY(flipY);
    }
}

bool UICheckBox::isFlipY()
{
    return m_images[kBackGround]->isFlipY();
}

NS_CC_EXT_END
