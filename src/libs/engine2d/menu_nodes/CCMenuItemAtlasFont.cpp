/*
 * Builds menu items whose label is a CCLabelAtlas, drawn from a character map. Both create
 * overloads meet in the longer one, which allocates the item, runs initWithString and returns the
 * item autoreleased. initWithString makes the label and passes it to initWithLabel of the base
 * class, which supplies the zoom and colour behaviour.
 */
#include "menu_nodes/CCMenuItemAtlasFont.h"

#include "ccMacros.h"
#include "label_nodes/CCLabelAtlas.h"

NS_CC_BEGIN

namespace {

const char* const kEmptyValue = "value length must be greater than 0";

} // namespace

CCMenuItemAtlasFont* CCMenuItemAtlasFont::create(const char* value, const char* charMapFile, int itemWidth,
                                                 int itemHeight, char startCharMap)
{
    return create(value, charMapFile, itemWidth, itemHeight, startCharMap, nullptr, nullptr);
}

CCMenuItemAtlasFont* CCMenuItemAtlasFont::create(const char* value, const char* charMapFile, int itemWidth,
                                                 int itemHeight, char startCharMap, CCObject* target,
                                                 SEL_MenuHandler selector)
{
    // Checked before allocating too, so an assertion a script survives leaks nothing.
    CCAssert(value != nullptr && value[0] != '\0', kEmptyValue);
    CCMenuItemAtlasFont* pRet = new CCMenuItemAtlasFont();
    pRet->initWithString(value, charMapFile, itemWidth, itemHeight, startCharMap, target, selector);
    pRet->autorelease();
    return pRet;
}

bool CCMenuItemAtlasFont::initWithString(const char* value, const char* charMapFile, int itemWidth,
                                         int itemHeight, char startCharMap, CCObject* target,
                                         SEL_MenuHandler selector)
{
    // Checked again here because initWithString is public and can be called without create.
    CCAssert(value != nullptr && value[0] != '\0', kEmptyValue);
    CCLabelAtlas* label = new CCLabelAtlas();
    label->initWithString(value, charMapFile, static_cast<unsigned int>(itemWidth),
                          static_cast<unsigned int>(itemHeight), static_cast<unsigned char>(startCharMap));
    // Balances the new above; after initWithLabel the item keeps the label alive as its child.
    label->autorelease();
    return initWithLabel(label, target, selector);
}

NS_CC_END
