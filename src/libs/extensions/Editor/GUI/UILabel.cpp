/*
 * Shows text through a CCLabelTTF child of the widget's renderer. Changes to text, font, area or
 * alignment go to that label and are followed by rescale, because they can change the label's
 * size. The stretch is set on the label and the press effect on m_pRenderer, so neither scale
 * overwrites the other.
 */
#include "Editor/GUI/UILabel.h"

#include "Editor/GUI/UITextureLoader.h"
#include "label_nodes/CCLabelTTF.h"

NS_CC_EXT_BEGIN

namespace {

// Added to the normal scale, not multiplied by it: 1.0 grows to 1.5, and 2.0 to 2.5.
const float kPressedScaleOffset = 0.5f;

} // namespace

UILabel::UILabel()
    : m_bTouchScaleChangeEnabled(false),
      m_fNormalScaleValue(1.0f),
      m_fOnSelectedScaleOffset(kPressedScaleOffset),
      m_pLabelRenderer(nullptr)
{
}

UILabel::~UILabel() = default;

UILabel* UILabel::create()
{
    UILabel* label = new UILabel();
    if (!label->init())
    {
        delete label;
        return nullptr;
    }
    label->autorelease();
    return label;
}

void UILabel::initRenderer()
{
    // Comes first, because the label is attached to m_pRenderer below.
    UIWidget::initRenderer();
    m_pLabelRenderer = CCLabelTTF::create();
    m_pRenderer->addChild(m_pLabelRenderer);
}

std::string UILabel::getDescription() const
{
    return "Label";
}

void UILabel::setText(const char* text)
{
    // Null keeps the text shown; an empty string is passed on and clears it.
    if (text == nullptr)
    {
        return;
    }
    m_pLabelRenderer->setString(text);
    rescale();
}

const char* UILabel::getStringValue()
{
    return m_pLabelRenderer->getString();
}

void UILabel::setFontSize(int size)
{
    m_pLabelRenderer->setFontSize(static_cast<float>(size));
    rescale();
}

void UILabel::setFontName(const char* name)
{
    if (name == nullptr)
    {
        return;
    }
    m_pLabelRenderer->setFontName(name);
    rescale();
}

void UILabel::setTextAreaSize(const CCSize& size)
{
    m_pLabelRenderer->setDimensions(size);
    rescale();
}

void UILabel::setTextHorizontalAlignment(CCTextAlignment alignment)
{
    m_pLabelRenderer->setHorizontalAlignment(alignment);
    rescale();
}

void UILabel::setTextVerticalAlignment(CCVerticalTextAlignment alignment)
{
    m_pLabelRenderer->setVerticalAlignment(alignment);
    rescale();
}

void UILabel::setTouchScaleChangeEnabled(bool enabled)
{
    m_bTouchScaleChangeEnabled = enabled;
    // The scale at this moment becomes the one a release returns to. A scale set on the widget
    // later is not picked up, so call this again after changing it.
    m_fNormalScaleValue = getScale();
}

// The whole widget grows, so children of the label grow with it.
void UILabel::onPressStateChangedToNormal()
{
    if (m_bTouchScaleChangeEnabled)
    {
        m_pRenderer->setScale(m_fNormalScaleValue);
    }
}

void UILabel::onPressStateChangedToPressed()
{
    if (m_bTouchScaleChangeEnabled)
    {
        m_pRenderer->setScale(m_fNormalScaleValue + m_fOnSelectedScaleOffset);
    }
}

// With the size ignored, the label keeps scale 1 and m_size follows the text. Otherwise m_size is
// fixed and the label is stretched to it, so a longer text is squeezed and not given more room.
void UILabel::rescale()
{
    if (m_bIgnoreSize)
    {
        m_pLabelRenderer->setScale(1.0f);
        m_size = m_pLabelRenderer->getContentSize();
        return;
    }
    UITextureLoader::stretch(m_pLabelRenderer, m_pLabelRenderer->getContentSize(), m_size);
}

void UILabel::onSizeChanged()
{
    rescale();
}

// The label's own size before stretching, which need not equal m_size.
const CCSize& UILabel::getContentSize() const
{
    return m_pLabelRenderer->getContentSize();
}

CCNode* UILabel::getVirtualRenderer()
{
    return m_pLabelRenderer;
}

// Widget and label share one anchor, so the text stays lined up with the widget's box.
void UILabel::setAnchorPoint(const CCPoint& anchor)
{
    UIWidget::setAnchorPoint(anchor);
    m_pLabelRenderer->setAnchorPoint(anchor);
}

// Mirrors the text only; other children of the widget are not flipped.
void UILabel::setFlipX(bool flipX)
{
    m_pLabelRenderer->setFlipX(flipX);
}

bool UILabel::isFlipX()
{
    return m_pLabelRenderer->isFlipX();
}

void UILabel::setFlipY(bool flipY)
{
    m_pLabelRenderer->setFlipY(flipY);
}

bool UILabel::isFlipY()
{
    return m_pLabelRenderer->isFlipY();
}

NS_CC_EXT_END
