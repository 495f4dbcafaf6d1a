#ifndef EXTENSIONS_EDITOR_READER_CCSGUIREADER_H
#define EXTENSIONS_EDITOR_READER_CCSGUIREADER_H

#include <string>

#include "Editor/GUI/UIWidget.h"
#include "Editor/Reader/LayoutDocumentCache.h"
#include "ExtensionMacros.h"
#include "cocoa/CCObject.h"

namespace cs {
class CSJsonDictionary;
}

NS_CC_EXT_BEGIN

// Turns a UI layout file from the layout editor into a widget tree: loads the file's
// sprite sheets, records its design size, makes one widget per node with its properties,
// and files the file's action timelines with the UI action manager. A file is outside
// input: whatever it holds, reading it ends in a tree, possibly empty, and log lines.
class CCSGUIReader : public CCObject
{
public:
    static CCSGUIReader* shareReader();
    static void purgeCCSGUIReader();

    // The root widget (autoreleased), or null when the file cannot be read or its tree
    // makes no widget. Each call makes a new tree; the file's parsed text is kept (see
    // LayoutDocumentCache) for the next call. The pictures not yet loaded are decoded on the
    // texture cache's threads while the tree is made.
    UIWidget* widgetFromJsonFile(const char* fileName);
    UIWidget* widgetFromJsonDictionary(cs::CSJsonDictionary* data);
    // Asks the texture cache to decode on its threads the pictures the file's widgets
    // name, so that making the tree later only uploads them. The file's parsed text is kept
    // as for widgetFromJsonFile. Files older than the "...Data" references are not looked
    // into: their pictures are decoded when their tree is made.
    void decodePicturesAhead(const char* fileName);
    // "0.2.5.0" gives 250, "1.0.0.0" 1000; text shorter than seven characters gives 0.
    int getVersionInteger(const char* str);

    void setPropsForWidgetFromJsonDictionary(UIWidget* widget, cs::CSJsonDictionary* options);
    void setColorPropsForWidgetFromJsonDictionary(UIWidget* widget, cs::CSJsonDictionary* options);
    void setPropsForContainerWidgetFromJsonDictionary(UIWidget* widget, cs::CSJsonDictionary* options);
    // Each of these sets nothing on a widget of another class.
    void setPropsForButtonFromJsonDictionary(UIWidget* widget, cs::CSJsonDictionary* options);
    void setPropsForCheckBoxFromJsonDictionary(UIWidget* widget, cs::CSJsonDictionary* options);
    void setPropsForImageViewFromJsonDictionary(UIWidget* widget, cs::CSJsonDictionary* options);
    void setPropsForLabelFromJsonDictionary(UIWidget* widget, cs::CSJsonDictionary* options);
    void setPropsForLabelAtlasFromJsonDictionary(UIWidget* widget, cs::CSJsonDictionary* options);
    void setPropsForLoadingBarFromJsonDictionary(UIWidget* widget, cs::CSJsonDictionary* options);
    void setPropsForScrollViewFromJsonDictionary(UIWidget* widget, cs::CSJsonDictionary* options);
    void setPropsForTextAreaFromJsonDictionary(UIWidget* widget, cs::CSJsonDictionary* options);
    void setPropsForTextButtonFromJsonDictionary(UIWidget* widget, cs::CSJsonDictionary* options);
    void setPropsForTextFieldFromJsonDictionary(UIWidget* widget, cs::CSJsonDictionary* options);
    void setPropsForPanelFromJsonDictionary(UIWidget* widget, cs::CSJsonDictionary* options);
    void setPropsForSliderFromJsonDictionary(UIWidget* widget, cs::CSJsonDictionary* options);
    void setPropsForLabelBMFontFromJsonDictionary(UIWidget* widget, cs::CSJsonDictionary* options);
    void setPropsForDragPanelFromJsonDictionary(UIWidget* widget, cs::CSJsonDictionary* options);
    void setPropsForPageViewFromJsonDictionary(UIWidget* widget, cs::CSJsonDictionary* options);

    // The directory of the file being read, up to and including its last "/".
    const std::string& getFilePath() const { return m_strFilePath; }
    // Whether the file predates the "...Data" texture references.
    bool isOlderVersion() const { return m_bOlderVersion; }

private:
    // One texture reference of a node: the name the loaders take (empty for none) and
    // where it comes from.
    struct TextureReference
    {
        std::string name;
        TextureResType type = UI_TEX_TYPE_LOCAL;

        const char* loaderName() const { return name.empty() ? nullptr : name.c_str(); }
    };

    CCSGUIReader();

    TextureReference oldTextureReference(cs::CSJsonDictionary* options, const char* key);
    TextureReference newTextureReference(cs::CSJsonDictionary* options, const char* key);
    TextureReference textureReference(cs::CSJsonDictionary* options, const char* oldKey, const char* newKey);
    std::string filePathOf(const char* name) const;
    void decodeWidgetPicturesAhead(cs::CSJsonDictionary* data, const std::string& directory);

    std::string m_strFilePath;
    bool m_bOlderVersion;
    LayoutDocumentCache m_documents;
};

NS_CC_EXT_END

#endif
