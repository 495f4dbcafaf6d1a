/*
 * Lets a label atlas exist before its char map: create returns a label that is not yet
 * initialised, setProperty supplies text and map, and drawing is skipped while there is no texture
 * atlas.
 */
#include "Editor/GUI/UICCLabelAtlas.h"

NS_CC_EXT_BEGIN

UICCLabelAtlas* UICCLabelAtlas::create()
{
    UICCLabelAtlas* label = new UICCLabelAtlas();
    label->autorelease();
    return label;
}

void UICCLabelAtlas::setProperty(const char* string, const char* charMapFile, unsigned int itemWidth,
                                 unsigned int itemHeight, unsigned int startCharMap)
{
    initWithString(string, charMapFile, itemWidth, itemHeight, startCharMap);
}

void UICCLabelAtlas::draw()
{
    if (m_pTextureAtlas == nullptr)
    {
        return;
    }
    CCLabelAtlas::draw();
}

void UICCLabelAtlas::updateDisplayedOpacity(GLubyte opacity)
{
    CCLabelAtlas::setOpacity(opacity);
}

NS_CC_EXT_END
