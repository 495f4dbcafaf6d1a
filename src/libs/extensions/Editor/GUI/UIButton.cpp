/*
 * Runs a button as three stacked pictures, one per press state, under a title label. Each picture
 * is loaded along one path: its name is recorded, it is tinted, its natural size is noted, and
 * then it is fitted to the widget or the widget to it. The press hooks decide which of the three
 * is visible and may zoom them. The nine-slice flag also tells the real type of the renderers, so
 * the casts depend on it and a mode switch rebuilds them all. Label and pictures exist only after
 * initRenderer, which the setters rely on.
 */
#include "Editor/GUI/UIButton.h"

#include "Editor/GUI/UITextureLoader.h"
#include "GUI/CCControlExtension/CCScale9Sprite.h"
#include "actions/CCScaleTo.h"
#include "label_nodes/CCLabelTTF.h"
#include "sprite_nodes/CCSprite.h"

NS_CC_EXT_BEGIN

namespace {

const int kImageZOrder = 0;
const int kTitleZOrder = 1;
const float kZoomDuration = 0.05f;
const float kPressedZoom = 1.1f;
const float kNormalZoom = 1.0f;
const ccColor3B kTitleWhite = {255, 255, 255};

} // namespace

UIButton::UIButton()
    : m_pTitleRenderer(nullptr),
      m_bPrevIgnoreSize(true),
      m_bScale9Enabled(false),
      m_bPressedActionEnabled(false),
      m_titleColor(kTitleWhite)
{
}

UIButton::~UIButton() = default;

UIButton* UIButton::create()
{
    UIButton* button = new UIButton();
    if (!button->init())
    {
        delete button;
        return nullptr;
    }
    button->autorelease();
    return button;
}

void UIButton::initRenderer()
{
    UIWidget::initRenderer();
    for (StateImage& state : m_states)
    {
        // The parent node holds the pictures as children; the array keeps plain pointers to them.
        state.renderer = CCSprite::create();
        m_pRenderer->addChild(state.renderer, kImageZOrder);
    }
    m_pTitleRenderer = CCLabelTTF::create();
    m_pRenderer->addChild(m_pTitleRenderer, kTitleZOrder);
}

std::string UIButton::getDescription() const
{
    return "Button";
}

// --- textures ----------------------------------------------------------------------------

void UIButton::loadTextures(const char* normal, const char* selected, const char* disabled, TextureResType texType)
{
    loadTextureNormal(normal, texType);
    loadTexturePressed(selected, texType);
    loadTextureDisabled(disabled, texType);
}

void UIButton::loadTextureNormal(const char* normal, TextureResType texType)
{
    loadTexture(kNormal, normal, texType);
}

void UIButton::loadTexturePressed(const char* selected, TextureResType texType)
{
    loadTexture(kPressed, selected, texType);
}

void UIButton::loadTextureDisabled(const char* disabled, TextureResType texType)
{
    loadTexture(kDisabled, disabled, texType);
}

// Shared by the three loaders and by the rebuild in setScale9Enabled. An empty name leaves the
// state as it was, its picture and recorded name included.
void UIButton::loadTexture(State index, const char* name, TextureResType texType)
{
    if (UITextureLoader::isEmptyName(name))
    {
        return;
    }
    StateImage& state = m_states[index];
    state.textureName = name;
    state.textureType = texType;
    UITextureLoader::load(state.renderer, name, texType);
    UITextureLoader::tint(state.renderer, this);
    // Read before rescale, because a nine-slice sprite's content size changes with its preferred
    // size, and this field must keep the picture's natural size.
    state.textureSize = state.renderer->getContentSize();
    updateAnchorPoint();
    rescale(index);
}

// Only the normal image decides the size of a button that follows its content.
void UIButton::rescale(State index)
{
    StateImage& state = m_states[index];
    if (m_bIgnoreSize)
    {
        // In nine-slice mode nothing is fitted while the widget still follows its content, as
        // during the reload in setScale9Enabled.
        if (!m_bScale9Enabled)
        {
            state.renderer->setScale(1.0f);
            if (index == kNormal)
            {
                // A normal picture of 120 by 40 makes the widget 120 by 40; a larger pressed
                // picture leaves that size alone.
                m_size = state.textureSize;
            }
        }
        return;
    }
    if (m_bScale9Enabled)
    {
        static_cast<CCScale9Sprite*>(state.renderer)->setPreferredSize(m_size);
        return;
    }
    UITextureLoader::stretch(state.renderer, state.textureSize, m_size);
}

// A plain button that follows its content gets m_size back from its normal picture here, so
// another size holds only once that mode is off.
void UIButton::onSizeChanged()
{
    rescale(kNormal);
    rescale(kPressed);
    rescale(kDisabled);
}

// The insets are kept for plain pictures too, so insets set early take effect when nine-slice mode
// is switched on.
void UIButton::setCapInsets(const CCRect& capInsets)
{
    for (StateImage& state : m_states)
    {
        state.capInsets = capInsets;
        if (m_bScale9Enabled)
        {
            static_cast<CCScale9Sprite*>(state.renderer)->setCapInsets(capInsets);
        }
    }
}

void UIButton::setScale9Enabled(bool enabled)
{
    if (m_bScale9Enabled == enabled)
    {
        return;
    }
    // The new pictures start with no press state applied, so the style is cleared here and
    // setBright comes last, when all three are in place.
    m_eBrightStyle = BRIGHT_NONE;
    m_bScale9Enabled = enabled;
    for (StateImage& state : m_states)
    {
        // A renderer cannot change its type, so the old one leaves the tree and its pointer is
        // replaced at once.
        m_pRenderer->removeChild(state.renderer, true);
        state.renderer = UITextureLoader::createImage(m_bScale9Enabled);
    }
    // The flag has already changed, so loadTexture treats the new renderers by the rules of the
    // new mode.
    loadTextureNormal(m_states[kNormal].textureName.c_str(), m_states[kNormal].textureType);
    loadTexturePressed(m_states[kPressed].textureName.c_str(), m_states[kPressed].textureType);
    loadTextureDisabled(m_states[kDisabled].textureName.c_str(), m_states[kDisabled].textureType);
    for (StateImage& state : m_states)
    {
        m_pRenderer->addChild(state.renderer, kImageZOrder);
    }
    // The widget's own operation, so the choice made before nine-slice mode is what
    // comes back when it is switched off.
    if (m_bScale9Enabled)
    {
        // A button that follows its content stores true here and is then forced to false;
        // switching nine-slice off hands that true back in the other branch.
        m_bPrevIgnoreSize = m_bIgnoreSize;
        UIWidget::ignoreContentAdaptWithSize(false);
    }
    else
    {
        ignoreContentAdaptWithSize(m_bPrevIgnoreSize);
    }
    if (m_bScale9Enabled)
    {
        // Fresh nine-slice sprites know nothing of insets set earlier, so the stored ones are
        // applied again.
        for (StateImage& state : m_states)
        {
            static_cast<CCScale9Sprite*>(state.renderer)->setCapInsets(state.capInsets);
        }
    }
    setBright(m_bBright);
}

// Nine-slice pictures are fitted to a given size, so following the content is refused in that
// mode. An accepted call also becomes the remembered choice, even a false given while nine-slice
// is on.
void UIButton::ignoreContentAdaptWithSize(bool ignore)
{
    if (m_bScale9Enabled && ignore)
    {
        return;
    }
    UIWidget::ignoreContentAdaptWithSize(ignore);
    m_bPrevIgnoreSize = ignore;
}

// The normal picture's natural size, which differs from the widget's size once the button is
// stretched.
const CCSize& UIButton::getContentSize() const
{
    return m_states[kNormal].textureSize;
}

// A button that is not bright answers with its disabled picture, whatever the press style; null
// comes back while no style is set.
CCNode* UIButton::getVirtualRenderer()
{
    if (!m_bBright)
    {
        return m_states[kDisabled].renderer;
    }
    switch (m_eBrightStyle)
    {
    case BRIGHT_NORMAL:
        return m_states[kNormal].renderer;
    case BRIGHT_HIGHLIGHT:
        return m_states[kPressed].renderer;
    default:
        return nullptr;
    }
}

// --- press states ------------------------------------------------------------------------

void UIButton::show(State shown)
{
    // Exactly one picture stays visible, so a press hook need only name its state.
    for (int i = 0; i < kStateCount; ++i)
    {
        m_states[i].renderer->setVisible(i == shown);
    }
}

void UIButton::zoomImages(float scale)
{
    for (StateImage& state : m_states)
    {
        // An unfinished zoom is stopped first, or two scale actions would work against each other
        // when press and release fall within 0.05 seconds. All three pictures are scaled, so the
        // one shown next matches.
        state.renderer->stopAllActions();
        state.renderer->runAction(CCScaleTo::create(kZoomDuration, scale));
    }
}

void UIButton::onPressStateChangedToNormal()
{
    show(kNormal);
    if (m_bPressedActionEnabled)
    {
        zoomImages(kNormalZoom);
    }
}

void UIButton::onPressStateChangedToPressed()
{
    show(kPressed);
    if (m_bPressedActionEnabled)
    {
        zoomImages(kPressedZoom);
    }
}

void UIButton::onPressStateChangedToDisabled()
{
    show(kDisabled);
}

// --- geometry and look -------------------------------------------------------------------

void UIButton::setAnchorPoint(const CCPoint& anchor)
{
    UIWidget::setAnchorPoint(anchor);
    for (StateImage& state : m_states)
    {
        state.renderer->setAnchorPoint(anchor);
    }
    // This is the way from the anchor to the widget's centre, read from m_anchorPoint after the
    // base call. At 200 by 80, an anchor of (0, 0) gives (100, 40) and one of (0.5, 0.5) gives (0,
    // 0).
    m_pTitleRenderer->setPosition(
        CCPoint(m_size.width * (0.5f - m_anchorPoint.x), m_size.height * (0.5f - m_anchorPoint.y)));
}

void UIButton::setFlipX(bool flipX)
{
    m_pTitleRenderer->setFlipX(flipX);
    // Nine-slice renderers are not CCSprite, so the cast below would be invalid for them; in that
    // mode only the title is flipped.
    if (m_bScale9Enabled)
    {
        return;
    }
    for (StateImage& state : m_states)
    {
        static_cast<CCSprite*>(state.renderer)->setFlipX(flipX);
    }
}

bool UIButton::isFlipX()
{
    // One picture answers for all three; nine-slice mode reports false, whatever the title shows.
    return m_bScale9Enabled ? false : static_cast<CCSprite*>(m_states[kNormal].renderer)->isFlipX();
}

void UIButton::setFlipY(bool flipY)
{
    m_pTitleRenderer->setFlipY(flipY);
    if (m_bScale9Enabled)
    {
        return;
    }
    for (StateImage& state : m_states)
    {
        static_cast<CCSprite*>(state.renderer)->setFlipY(flipY);
    }
}

bool UIButton::isFlipY()
{
    return m_bScale9Enabled ? false : static_cast<CCSprite*>(m_states[kNormal].renderer)->isFlipY();
}

void UIButton::setColor(const ccColor3B& color)
{
    UIWidget::setColor(color);
    // Puts the title's own colour back after the widget is tinted, so setTitleColor stays in
    // charge of the text.
    m_pTitleRenderer->setColor(m_titleColor);
}

void UIButton::setTitleText(const char* text)
{
    // Null keeps the old title; an empty string clears it.
    if (text == nullptr)
    {
        return;
    }
    m_pTitleRenderer->setString(text);
}

const char* UIButton::getTitleText()
{
    return m_pTitleRenderer->getString();
}

void UIButton::setTitleColor(const ccColor3B& color)
{
    m_titleColor = color;
    m_pTitleRenderer->setColor(color);
}

void UIButton::setTitleFontSize(float size)
{
    m_pTitleRenderer->setFontSize(size);
}

void UIButton::setTitleFontName(const char* fontName)
{
    if (fontName == nullptr)
    {
        return;
    }
    m_pTitleRenderer->setFontName(fontName);
}

NS_CC_EXT_END
