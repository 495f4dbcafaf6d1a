#ifndef EXTENSIONS_EDITOR_GUI_UIHELPER_H
#define EXTENSIONS_EDITOR_GUI_UIHELPER_H

#include "ExtensionMacros.h"

namespace engine2d {
class CCArray;
}

NS_CC_EXT_BEGIN

class UIWidget;

// The layout system's entry point for screens: remembers which sprite sheets are loaded
// and the design size of the last layout file, and finds widgets in a tree.
class UIHelper
{
public:
    static UIHelper* instance();
    // Also lets go of the layout file reader.
    static void purgeUIHelper();

    // The widget tree of a UI layout file, autoreleased; null when the file cannot be read.
    UIWidget* createWidgetFromJsonFile(const char* fileName);

    // Gives a sprite sheet to the sprite-frame cache once per helper.
    void addSpriteFrame(const char* fileName);

    // Depth first in children order, the root tested first; null when none matches.
    UIWidget* seekWidgetByName(UIWidget* root, const char* name);
    UIWidget* seekWidgetByTag(UIWidget* root, int tag);
    UIWidget* seekActionWidgetByActionTag(UIWidget* root, int actionTag);
    // Among the root's direct children only, by the relative name of their parameter.
    UIWidget* seekWidgetByRelativeName(UIWidget* root, const char* name);

    void setFileDesignWidth(float width) { m_fFileDesignWidth = width; }
    float getFileDesignWidth() const { return m_fFileDesignWidth; }
    void setFileDesignHeight(float height) { m_fFileDesignHeight = height; }
    float getFileDesignHeight() const { return m_fFileDesignHeight; }

private:
    UIHelper();
    ~UIHelper();
    UIHelper(const UIHelper&) = delete;
    UIHelper& operator=(const UIHelper&) = delete;

    float m_fFileDesignWidth;
    float m_fFileDesignHeight;
    CCArray* m_textureFiles;
};

NS_CC_EXT_END

#endif
