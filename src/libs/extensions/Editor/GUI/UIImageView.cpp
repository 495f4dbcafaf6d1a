/*
 * Shows one picture through a child node of the widget's renderer: a CCSprite, or a CCScale9Sprite
 * in nine-slice mode. Loading a texture records the picture's size and ends in rescale, which
 * either gives that size to the widget or fits the picture to the widget. Switching modes replaces
 * the node and loads the stored texture again, which is why file name, type and cap insets are
 * kept as members. The casts of the node are valid only while m_bScale9Enabled agrees with the
 * kind of node in place.
 */
#include "Editor/GUI/UIImageView.h"

#include "Editor/GUI/UITextureLoader.h"
#include "GUI/CCControlExtension/CCScale9Sprite.h"
#include "sprite_nodes/CCSprite.h"

NS_CC_EXT_BEGIN

UIImageView::UIImageView()
    : m_bScale9Enabled(false),
      m_bPrevIgnoreSize(true),
      m_capInsets(CCRectZero),
      m_pImageRenderer(nullptr),
      m_eImageTexType(UI_TEX_TYPE_LOCAL)
{
}

UIImageView::~UIImageView() = default;

UIImageView* UIImageView::create()
{
    UIImageView* imageView = new UIImageView();
    if (!imageView->init())
    {
        delete imageView;
        return nullptr;
    }
    imageView->autorelease();
    return imageView;
}

void UIImageView::initRenderer()
{
    UIWidget::initRenderer();
    m_pImageRenderer = CCSprite::create();
    m_pRenderer->addChild(m_pImageRenderer);
}

std::string UIImageView::getDescription() const
{
    return "ImageView";
}

void UIImageView::loadTexture(const char* fileName, TextureResType texType)
{
    // An empty name leaves the current picture, its stored name and its size as they were.
    if (UITextureLoader::isEmptyName(fileName))
    {
        return;
    }
    m_strTextureFile = fileName;
    m_eImageTexType = texType;
    if (texType == UI_TEX_TYPE_LOCAL || texType == UI_TEX_TYPE_PLIST)
    {
        UITextureLoader::load(m_pImageRenderer, fileName, texType);
        UITextureLoader::tint(m_pImageRenderer, this);
    }
    m_imageTextureSize = m_pImageRenderer->getContentSize();
    updateAnchorPoint();
    rescale();
}

// With the size ignored, a plain picture goes back to scale 1 and m_size follows it; otherwise
// m_size stays and the picture is fitted to it.
void UIImageView::rescale()
{
    if (m_bIgnoreSize)
    {
        if (!m_bScale9Enabled)
        {
            m_pImageRenderer->setScale(1.0f);
            m_size = m_imageTextureSize;
        }
        // Reached when setScale9Enabled reloads the texture before it has turned size ignoring
        // off; m_size is not taken from the picture then.
        return;
    }
    if (m_bScale9Enabled)
    {
        static_cast<CCScale9Sprite*>(m_pImageRenderer)->setPreferredSize(m_size);
        return;
    }
    UITextureLoader::stretch(m_pImageRenderer, m_pImageRenderer->getContentSize(), m_size);
}

void UIImageView::onSizeChanged()
{
    rescale();
}

void UIImageView::setScale9Enabled(bool enabled)
{
    // Also protects the saved choice: a second call with true would otherwise store the forced
    // false as the previous one.
    if (m_bScale9Enabled == enabled)
    {
        return;
    }
    // Must change before loadTexture runs, because rescale picks its cast by this flag.
    m_bScale9Enabled = enabled;
    m_pRenderer->removeChild(m_pImageRenderer, true);
    m_pImageRenderer = UITextureLoader::createImage(m_bScale9Enabled);
    loadTexture(m_strTextureFile.c_str(), m_eImageTexType);
    m_pRenderer->addChild(m_pImageRenderer);
    // The widget's own operation, so the choice made before nine-slice mode is what
    // comes back when it is switched off.
    if (m_bScale9Enabled)
    {
        m_bPrevIgnoreSize = m_bIgnoreSize;
        UIWidget::ignoreContentAdaptWithSize(false);
        // The sprite is new, so insets set earlier, even in plain mode, have to be given to it
        // here.
        static_cast<CCScale9Sprite*>(m_pImageRenderer)->setCapInsets(m_capInsets);
    }
    else
    {
        ignoreContentAdaptWithSize(m_bPrevIgnoreSize);
    }
}

// In plain mode the insets are only stored, and take effect at the next switch to nine-slice.
void UIImageView::setCapInsets(const CCRect& capInsets)
{
    m_capInsets = capInsets;
    if (m_bScale9Enabled)
    {
        static_cast<CCScale9Sprite*>(m_pImageRenderer)->setCapInsets(capInsets);
    }
}

// In nine-slice mode a request to ignore the size is dropped, while a request not to is also
// remembered: starting from true, nine-slice on, false here, nine-slice off ends with false.
void UIImageView::ignoreContentAdaptWithSize(bool ignore)
{
    if (m_bScale9Enabled && ignore)
    {
        return;
    }
    UIWidget::ignoreContentAdaptWithSize(ignore);
    m_bPrevIgnoreSize = ignore;
}

// The picture's size as read at the last load, which can differ from the widget's m_size when the
// picture is stretched.
const CCSize& UIImageView::getContentSize() const
{
    return m_imageTextureSize;
}

CCNode* UIImageView::getVirtualRenderer()
{
    return m_pImageRenderer;
}

void UIImageView::setAnchorPoint(const CCPoint& anchor)
{
    UIWidget::setAnchorPoint(anchor);
    m_pImageRenderer->setAnchorPoint(anchor);
}

// Has no effect in nine-slice mode, where the node is not a CCSprite; isFlipX then reports false.
void UIImageView::setFlipX(bool flipX)
{
    if (!m_bScale9Enabled)
    {
        static_cast<CCSprite*>(m_pImageRenderer)->setFlipX(flipX);
    }
}

bool UIImageView::isFlipX()
{
    return m_bScale9Enabled ? false : static_cast<CCSprite*>(m_pImageRenderer)->isFlipX();
}

void UIImageView::setFlipY(bool flipY)
{
    if (!m_bScale9Enabled)
    {
        static_cast<CCSprite*>(m_pImageRenderer)->setFlipY(flipY);
    }
}

bool UIImageView::isFlipY()
{
    return m_bScale9Enabled ? false : static_cast<CCSprite*>(m_pImageRenderer)->isFlipY();
}

NS_CC_EXT_END
