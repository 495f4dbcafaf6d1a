/*
 * Shows a share of a picture that grows from its left or right end. The picture is anchored at the
 * fixed end and placed half the total length from the centre, so a change of width moves only the
 * free end. loadTexture records the full picture size, rescale derives m_fTotalLength, and
 * setPercent crops the sprite or narrows the nine-slice sprite. A percentage is accepted only once
 * there is a length, so load the texture first.
 */
#include "Editor/GUI/UILoadingBar.h"

#include "Editor/GUI/UITextureLoader.h"
#include "GUI/CCControlExtension/CCScale9Sprite.h"
#include "sprite_nodes/CCSprite.h"

NS_CC_EXT_BEGIN

namespace {

// Both the upper limit for setPercent and the divisor that turns a percentage into a share.
const int kFullPercent = 100;
// The x part pins an end of the bar; 0.5 in y keeps it centred vertically.
const CCPoint kLeftEnd(0.0f, 0.5f);
const CCPoint kRightEnd(1.0f, 0.5f);

} // namespace

UILoadingBar::UILoadingBar()
    : m_nBarType(LoadingBarTypeLeft),
      m_nPercent(kFullPercent),
      m_fTotalLength(0.0f),
      m_pBarRenderer(nullptr),
      m_eRenderBarTexType(UI_TEX_TYPE_LOCAL),
      m_bScale9Enabled(false),
      m_bPrevIgnoreSize(true),
      m_capInsets(CCRectZero)
{
}

UILoadingBar::~UILoadingBar() = default;

UILoadingBar* UILoadingBar::create()
{
    UILoadingBar* bar = new UILoadingBar();
    if (!bar->init())
    {
        delete bar;
        return nullptr;
    }
    bar->autorelease();
    return bar;
}

void UILoadingBar::initRenderer()
{
    UIWidget::initRenderer();
    m_pBarRenderer = CCSprite::create();
    m_pRenderer->addChild(m_pBarRenderer);
    m_pBarRenderer->setAnchorPoint(kLeftEnd);
}

std::string UILoadingBar::getDescription() const
{
    return "LoadingBar";
}

// The fixed end carries the anchor; a plain image growing leftwards is mirrored.
void UILoadingBar::applyDirection()
{
    const bool fromRight = m_nBarType == LoadingBarTypeRight;
    m_pBarRenderer->setAnchorPoint(fromRight ? kRightEnd : kLeftEnd);
    if (!m_bScale9Enabled)
    {
        // setPercent keeps the left part of the picture. Mirrored, the left edge of that part lies
        // at the right end, where the bar is fixed.
        static_cast<CCSprite*>(m_pBarRenderer)->setFlipX(fromRight);
    }
}

void UILoadingBar::setDirection(LoadingBarType direction)
{
    if (m_nBarType == direction)
    {
        return;
    }
    m_nBarType = direction;
    switch (m_nBarType)
    {
    case LoadingBarTypeLeft:
        applyDirection();
        // With a total length of 200 the left end goes to x = -100: a full bar spans -100 to 100,
        // a half one -100 to 0. From the right the fixed end is at 100.
        m_pBarRenderer->setPosition(CCPoint(-m_fTotalLength * 0.5f, 0.0f));
        break;
    case LoadingBarTypeRight:
        applyDirection();
        m_pBarRenderer->setPosition(CCPoint(m_fTotalLength * 0.5f, 0.0f));
        break;
    default:
        break;
    }
}

void UILoadingBar::loadTexture(const char* texture, TextureResType texType)
{
    if (UITextureLoader::isEmptyName(texture))
    {
        return;
    }
    m_eRenderBarTexType = texType;
    m_strTextureFile = texture;
    UITextureLoader::load(m_pBarRenderer, texture, texType);
    UITextureLoader::tint(m_pBarRenderer, this);
    // Read straight after loading, while the sprite still shows the whole picture. setPercent
    // shrinks the sprite's own content size, so later shares are taken from this value.
    m_barRendererTextureSize = m_pBarRenderer->getContentSize();
    if (m_nBarType == LoadingBarTypeLeft || m_nBarType == LoadingBarTypeRight)
    {
        // After setScale9Enabled the node is new and needs the anchor, and in plain mode the
        // mirroring, of the current direction.
        applyDirection();
    }
    rescale();
}

// Settles the total length, from the picture when the size is ignored and otherwise from m_size,
// then places the fixed end to match.
void UILoadingBar::rescale()
{
    if (m_bIgnoreSize)
    {
        if (m_bScale9Enabled)
        {
            // The state during a switch to nine-slice, when loadTexture runs before size ignoring
            // is turned off; length and position are left alone.
            return;
        }
        m_fTotalLength = m_barRendererTextureSize.width;
        m_pBarRenderer->setScale(1.0f);
        m_size = m_barRendererTextureSize;
    }
    else
    {
        m_fTotalLength = m_size.width;
        if (m_bScale9Enabled)
        {
            // The float length makes this a float calculation: 150 at 25 percent gives 37.5. The
            // height is the picture's, not the widget's.
            static_cast<CCScale9Sprite*>(m_pBarRenderer)->setPreferredSize(
                CCSize(m_fTotalLength * m_nPercent / kFullPercent, m_barRendererTextureSize.height));
        }
        else
        {
            const CCSize current = m_pBarRenderer->getContentSize();
            // No picture, or one cut to zero width by setPercent(0), gives no size to work out a
            // scale from.
            if (current.width <= 0.0f || current.height <= 0.0f)
            {
                m_pBarRenderer->setScale(1.0f);
                return;
            }
            UITextureLoader::stretch(m_pBarRenderer, current, m_size);
        }
    }
    // The offset depends on m_fTotalLength, which may just have changed.
    switch (m_nBarType)
    {
    case LoadingBarTypeLeft:
        m_pBarRenderer->setPosition(CCPoint(-m_fTotalLength * 0.5f, 0.0f));
        break;
    case LoadingBarTypeRight:
        m_pBarRenderer->setPosition(CCPoint(m_fTotalLength * 0.5f, 0.0f));
        break;
    default:
        break;
    }
}

void UILoadingBar::onSizeChanged()
{
    rescale();
}

void UILoadingBar::setPercent(int percent)
{
    // Values out of range are ignored, not clamped: 120 leaves the bar as it was. So is a call
    // made while the length is still 0, and its value is not remembered.
    if (percent < 0 || percent > kFullPercent || m_fTotalLength <= 0.0f)
    {
        return;
    }
    m_nPercent = percent;
    // The cast avoids integer division, which would turn 25 / 100 into 0 instead of 0.25.
    const float share = static_cast<float>(m_nPercent) / kFullPercent;
    if (m_bScale9Enabled)
    {
        static_cast<CCScale9Sprite*>(m_pBarRenderer)->setPreferredSize(
            CCSize(m_fTotalLength * share, m_barRendererTextureSize.height));
        return;
    }
    CCSprite* sprite = static_cast<CCSprite*>(m_pBarRenderer);
    CCPoint origin = CCPointZero;
    // A frame lies somewhere inside a shared sheet, so cropping starts at its own origin; a
    // picture from its own file starts at 0, 0. The casts drop fractions, 64.5 becoming 64.
    if (m_eRenderBarTexType == UI_TEX_TYPE_PLIST)
    {
        const CCPoint frameOrigin = sprite->getTextureRect().origin;
        origin = CCPoint(static_cast<float>(static_cast<int>(frameOrigin.x)),
                         static_cast<float>(static_cast<int>(frameOrigin.y)));
    }
    // For a 200 by 20 frame at 64, 32 and 25 percent this is the rectangle 64, 32, 50, 20.
    sprite->setTextureRect(CCRect(origin.x, origin.y, m_barRendererTextureSize.width * share,
                                  m_barRendererTextureSize.height));
}

void UILoadingBar::setScale9Enabled(bool enabled)
{
    if (m_bScale9Enabled == enabled)
    {
        return;
    }
    // Set before the reload, because applyDirection and rescale choose their casts by it.
    m_bScale9Enabled = enabled;
    m_pRenderer->removeChild(m_pBarRenderer, true);
    m_pBarRenderer = UITextureLoader::createImage(m_bScale9Enabled);
    loadTexture(m_strTextureFile.c_str(), m_eRenderBarTexType);
    m_pRenderer->addChild(m_pBarRenderer);
    // The widget's own operation, so the choice made before nine-slice mode is what
    // comes back when it is switched off.
    if (m_bScale9Enabled)
    {
        m_bPrevIgnoreSize = m_bIgnoreSize;
        UIWidget::ignoreContentAdaptWithSize(false);
        // Insets set in plain mode were only stored, so the new sprite receives them now.
        static_cast<CCScale9Sprite*>(m_pBarRenderer)->setCapInsets(m_capInsets);
    }
    else
    {
        ignoreContentAdaptWithSize(m_bPrevIgnoreSize);
    }
}

void UILoadingBar::setCapInsets(const CCRect& capInsets)
{
    m_capInsets = capInsets;
    if (m_bScale9Enabled)
    {
        static_cast<CCScale9Sprite*>(m_pBarRenderer)->setCapInsets(capInsets);
    }
}

void UILoadingBar::ignoreContentAdaptWithSize(bool ignore)
{
    // Nine-slice mode needs a size from the widget, so ignoring it is refused here and the request
    // is not saved.
    if (m_bScale9Enabled && ignore)
    {
        return;
    }
    UIWidget::ignoreContentAdaptWithSize(ignore);
    m_bPrevIgnoreSize = ignore;
}

// The full picture's size, whatever percentage is shown.
const CCSize& UILoadingBar::getContentSize() const
{
    return m_barRendererTextureSize;
}

CCNode* UILoadingBar::getVirtualRenderer()
{
    return m_pBarRenderer;
}

NS_CC_EXT_END
