/*
 * Declares a widget for text made of equal-sized image cells, which needs setProperty before it
 * can show anything.
 */
#ifndef EXTENSIONS_EDITOR_GUI_UILABELATLAS_H
#define EXTENSIONS_EDITOR_GUI_UILABELATLAS_H

#include "Editor/GUI/UIWidget.h"

NS_CC_EXT_BEGIN

class UICCLabelAtlas;

// Digits and symbols cut from a character-map image.
class UILabelAtlas : public UIWidget
{
public:
    UILabelAtlas();
    virtual ~UILabelAtlas();

    static UILabelAtlas* create();

    // The bool is kept for the callers' sake and means nothing.
    void setProperty(const char* stringValue, const char* charMapFile, int itemWidth, int itemHeight,
                     const char* startCharMap, bool useSpriteFrame = false);
    // Replaces the text only, keeping the map and cell size; ignored for null or before a map is
    // set.
    void setStringValue(const char* value);
    const char* getStringValue();
    UICCLabelAtlas* getLabelAtlasRenderer() const { return m_pLaberAtlasRenderer; }

    void setAnchorPoint(const CCPoint& anchor) override;
    CCNode* getVirtualRenderer() override;
    const CCSize& getContentSize() const override;
    std::string getDescription() const override;

protected:
    void onSizeChanged() override;
    void initRenderer() override;

private:
    void rescale();

    // Created in initRenderer and held by the widget's renderer; the same node serves for later
    // maps too.
    UICCLabelAtlas* m_pLaberAtlasRenderer;
};

NS_CC_EXT_END

#endif
