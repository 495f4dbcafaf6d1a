#ifndef EXTENSIONS_EDITOR_GUI_UITEXTURELOADER_H
#define EXTENSIONS_EDITOR_GUI_UITEXTURELOADER_H

#include "Editor/GUI/UIWidget.h"

namespace engine2d {
class CCNode;
}

NS_CC_EXT_BEGIN

// What the textured widgets share about their image nodes, each of which is a plain
// sprite or a nine-slice sprite.
class UITextureLoader
{
public:
    // Re-initialises the image in place from a file or from a frame of a loaded sheet.
    // Names come from layout files and screens: an unknown frame is logged and leaves the
    // image empty instead of stopping the program. False when nothing was loaded.
    static bool load(CCNode* image, const char* name, TextureResType type);

    // A new plain or nine-slice image node, autoreleased.
    static CCNode* createImage(bool scale9);

    // Stretches a plain image of the given natural size to a target size; an image with
    // no size keeps scale 1.
    static void stretch(CCNode* image, const CCSize& natural, const CCSize& target);

    // Passes a widget's colour and opacity on to one of its images.
    static void tint(CCNode* image, UIWidget* widget);

    static bool isEmptyName(const char* name) { return name == nullptr || name[0] == '\0'; }
};

NS_CC_EXT_END

#endif
