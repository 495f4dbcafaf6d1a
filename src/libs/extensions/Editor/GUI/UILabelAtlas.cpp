/*
 * Draws text with character cells of an image, through a UICCLabelAtlas child. setProperty
 * supplies the image, cell size, first character and text in one call and has to come before
 * setStringValue, which does nothing without a character map. Both finish in rescale, since a new
 * text or cell size changes the label's size.
 */
#include "Editor/GUI/UILabelAtlas.h"

#include "Editor/GUI/UICCLabelAtlas.h"
#include "Editor/GUI/UITextureLoader.h"

NS_CC_EXT_BEGIN

UILabelAtlas::UILabelAtlas() : m_pLaberAtlasRenderer(nullptr)
{
}

UILabelAtlas::~UILabelAtlas() = default;

UILabelAtlas* UILabelAtlas::create()
{
    UILabelAtlas* label = new UILabelAtlas();
    if (!label->init())
    {
        delete label;
        return nullptr;
    }
    label->autorelease();
    return label;
}

void UILabelAtlas::initRenderer()
{
    UIWidget::initRenderer();
    m_pLaberAtlasRenderer = UICCLabelAtlas::create();
    m_pRenderer->addChild(m_pLaberAtlasRenderer);
}

std::string UILabelAtlas::getDescription() const
{
    return "LabelAtlase";
}

// Counts and sizes come from layout files; a negative cell size is no size at all.
static unsigned int cellSize(int size)
{
    // A plain cast would wrap -1 to a huge unsigned value; here -1 gives 0 and 24 stays 24.
    return size > 0 ? static_cast<unsigned int>(size) : 0u;
}

void UILabelAtlas::setProperty(const char* stringValue, const char* charMapFile, int itemWidth, int itemHeight,
                               const char* startCharMap, bool)
{
    // Without an image name the whole call is dropped, the text included.
    if (UITextureLoader::isEmptyName(charMapFile))
    {
        return;
    }
    // Only the first byte counts: "0" gives 48. Going through unsigned char keeps a byte such as
    // 0xB0 at 176 where char is signed; null or an empty string gives 0.
    const unsigned int startChar = startCharMap ? static_cast<unsigned char>(startCharMap[0]) : 0u;
    m_pLaberAtlasRenderer->setProperty(stringValue ? stringValue : "", charMapFile, cellSize(itemWidth),
                                       cellSize(itemHeight), startChar);
    updateAnchorPoint();
    rescale();
}

// A char map not yet given leaves nothing to show the text with.
void UILabelAtlas::setStringValue(const char* value)
{
    // A text refused here is not stored, so it has to be set again once the map is there.
    if (value == nullptr || !m_pLaberAtlasRenderer->hasCharMap())
    {
        return;
    }
    m_pLaberAtlasRenderer->setString(value);
    rescale();
}

const char* UILabelAtlas::getStringValue()
{
    return m_pLaberAtlasRenderer->getString();
}

// Either m_size follows the label at scale 1, or the label is stretched to a fixed m_size.
void UILabelAtlas::rescale()
{
    if (m_bIgnoreSize)
    {
        m_pLaberAtlasRenderer->setScale(1.0f);
        m_size = m_pLaberAtlasRenderer->getContentSize();
        return;
    }
    UITextureLoader::stretch(m_pLaberAtlasRenderer, m_pLaberAtlasRenderer->getContentSize(), m_size);
}

void UILabelAtlas::onSizeChanged()
{
    rescale();
}

// The size before stretching; m_size holds the size the widget takes up.
const CCSize& UILabelAtlas::getContentSize() const
{
    return m_pLaberAtlasRenderer->getContentSize();
}

CCNode* UILabelAtlas::getVirtualRenderer()
{
    return m_pLaberAtlasRenderer;
}

void UILabelAtlas::setAnchorPoint(const CCPoint& anchor)
{
    UIWidget::setAnchorPoint(anchor);
    m_pLaberAtlasRenderer->setAnchorPoint(anchor);
}

NS_CC_EXT_END
