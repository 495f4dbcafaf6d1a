/*
 * Shows text through a CCLabelBMFont child, which is replaced whenever a font file loads. The font
 * has to come first: setText is ignored until setFntFile has succeeded once. Both end in rescale,
 * which fits label and widget size to each other.
 */
#include "Editor/GUI/UILabelBMFont.h"

#include "Editor/GUI/UITextureLoader.h"
#include "label_nodes/CCLabelBMFont.h"

NS_CC_EXT_BEGIN

UILabelBMFont::UILabelBMFont() : m_pLabelBMFontRenderer(nullptr), m_bFntFileHasInit(false)
{
}

UILabelBMFont::~UILabelBMFont() = default;

UILabelBMFont* UILabelBMFont::create()
{
    UILabelBMFont* label = new UILabelBMFont();
    if (!label->init())
    {
        delete label;
        return nullptr;
    }
    label->autorelease();
    return label;
}

void UILabelBMFont::initRenderer()
{
    UIWidget::initRenderer();
    // A label without a font, so m_pLabelBMFontRenderer can be used before setFntFile is called.
    m_pLabelBMFontRenderer = CCLabelBMFont::create();
    m_pRenderer->addChild(m_pLabelBMFontRenderer);
}

std::string UILabelBMFont::getDescription() const
{
    return "LabelBMFont";
}

// A bitmap-font label takes its font once, so a new font means a new label; a font that
// cannot be read keeps the one shown.
void UILabelBMFont::setFntFile(const char* fileName)
{
    if (UITextureLoader::isEmptyName(fileName))
    {
        return;
    }
    // Created before the old label is removed, so a failure leaves that one in place. It starts
    // with an empty text: the old text is not carried over, and setText must follow a font change.
    CCLabelBMFont* label = CCLabelBMFont::create("", fileName, kCCLabelAutomaticWidth, kCCTextAlignmentLeft, CCPointZero);
    if (label == nullptr)
    {
        return;
    }
    m_pRenderer->removeChild(m_pLabelBMFontRenderer, true);
    m_pLabelBMFontRenderer = label;
    m_pRenderer->addChild(m_pLabelBMFontRenderer);
    // The new label has had none of the widget's settings, so tint, anchor and fit are done again
    // for it.
    UITextureLoader::tint(m_pLabelBMFontRenderer, this);
    updateAnchorPoint();
    rescale();
    m_bFntFileHasInit = true;
}

void UILabelBMFont::setText(const char* value)
{
    // Text given too early is dropped, not kept for the font that comes later.
    if (value == nullptr || !m_bFntFileHasInit)
    {
        return;
    }
    m_pLabelBMFontRenderer->setString(value);
    rescale();
}

const char* UILabelBMFont::getStringValue()
{
    return m_pLabelBMFontRenderer->getString();
}

// Either m_size follows the text at scale 1, or the label is stretched to a fixed m_size.
void UILabelBMFont::rescale()
{
    if (m_bIgnoreSize)
    {
        m_pLabelBMFontRenderer->setScale(1.0f);
        m_size = m_pLabelBMFontRenderer->getContentSize();
        return;
    }
    UITextureLoader::stretch(m_pLabelBMFontRenderer, m_pLabelBMFontRenderer->getContentSize(), m_size);
}

void UILabelBMFont::onSizeChanged()
{
    rescale();
}

const CCSize& UILabelBMFont::getContentSize() const
{
    return m_pLabelBMFontRenderer->getContentSize();
}

CCNode* UILabelBMFont::getVirtualRenderer()
{
    return m_pLabelBMFontRenderer;
}

void UILabelBMFont::setAnchorPoint(const CCPoint& anchor)
{
    UIWidget::setAnchorPoint(anchor);
    m_pLabelBMFontRenderer->setAnchorPoint(anchor);
}

NS_CC_EXT_END
