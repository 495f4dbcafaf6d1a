/*
 * Builds a menu that holds one image item and, on it, a bordered title label. loadTextures makes
 * the item and has to come first: until then the event, title and texture setters change nothing.
 * Later calls work on the item and on the label made last.
 */
#include "Common/CCButton.h"

#include "Common/ViewHelper.h"
#include "label_nodes/CCLabelTTF.h"
#include "menu_nodes/CCMenuItemImage.h"
#include "sprite_nodes/CCSprite.h"
#include "support/CCPointExtension.h"

using namespace engine2d;

namespace {

const char* const kTitleFont = "DFPKanTingLiuW9";
const float kTitleFontSize = 28.0f;

// The sprite's texture changes; its texture rectangle stays as it was.
void retexture(CCNode* image, const char* file)
{
    CCSprite* target = dynamic_cast<CCSprite*>(image);
    CCSprite* source = CCSprite::create(file);
    // An image that is no sprite, or a file that gives none, leaves the button's look unchanged.
    if (target && source)
    {
        target->setTexture(source->getTexture());
    }
}

} // namespace

CCButton::CCButton()
    : m_item(nullptr)
    , m_label(nullptr)
    , m_position(CCPointZero)
{
}

CCButton* CCButton::create()
{
    CCButton* button = new CCButton();
    // Only an initialised button is handed to the autorelease pool; a failed one is deleted at
    // once and the caller gets null.
    if (button->init())
    {
        button->autorelease();
        return button;
    }
    delete button;
    return nullptr;
}

void CCButton::loadTextures(const char* normalFile, const char* pressedFile)
{
    m_item = CCMenuItemImage::create();
    m_item->setNormalImage(CCSprite::create(normalFile));
    m_item->setSelectedImage(CCSprite::create(pressedFile));
    addChild(m_item);
}

void CCButton::addEvent(CCObject* target, SEL_MenuHandler selector)
{
    if (m_item)
    {
        m_item->initWithTarget(target, selector);
    }
}

void CCButton::setPosition(const CCPoint& position)
{
    m_position = position;
    if (m_item)
    {
        m_item->setPosition(position);
    }
}

void CCButton::setTitleText(const char* text)
{
    if (!m_item)
    {
        return;
    }
    m_label = CCLabelTTF::create(text, kTitleFont, kTitleFontSize);
    const CCSize size = m_item->getContentSize();
    // The label is a child of the item, so half the item's size centres it: on a 200 x 80 item it
    // sits at 100, 40 and moves with the button.
    m_label->setPosition(ccp(size.width / 2, size.height / 2));
    ViewHelper::addTextBorder(m_label);
    m_item->addChild(m_label);
}

void CCButton::setTitleColor(const ccColor3B& color)
{
    // The colour reaches only the current label and is not kept for a later one, so the text is
    // set before it.
    if (m_label)
    {
        m_label->setColor(color);
    }
}

void CCButton::loadTextureNormal(const char* file)
{
    if (m_item)
    {
        retexture(m_item->getNormalImage(), file);
    }
}

void CCButton::loadTexturePressed(const char* file)
{
    if (m_item)
    {
        retexture(m_item->getSelectedImage(), file);
    }
}
