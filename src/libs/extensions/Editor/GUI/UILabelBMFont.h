/*
 * Declares a text widget whose label node changes with its font, so text is set after the font.
 */
#ifndef EXTENSIONS_EDITOR_GUI_UILABELBMFONT_H
#define EXTENSIONS_EDITOR_GUI_UILABELBMFONT_H

#include "Editor/GUI/UIWidget.h"

namespace engine2d {
class CCLabelBMFont;
}

NS_CC_EXT_BEGIN

// Text in a bitmap font; it shows nothing until it has a font file.
class UILabelBMFont : public UIWidget
{
public:
    UILabelBMFont();
    virtual ~UILabelBMFont();

    static UILabelBMFont* create();

    void setFntFile(const char* fileName);
    void setText(const char* value);
    const char* getStringValue();
    // Valid until the next successful setFntFile, which removes this label from the widget.
    CCLabelBMFont* getLabelBMFontRenderer() const { return m_pLabelBMFontRenderer; }

    void setAnchorPoint(const CCPoint& anchor) override;
    CCNode* getVirtualRenderer() override;
    const CCSize& getContentSize() const override;
    std::string getDescription() const override;

protected:
    void onSizeChanged() override;
    void initRenderer() override;

private:
    void rescale();

    CCLabelBMFont* m_pLabelBMFontRenderer;
    // Set by the first font that loads, and left set if a later one fails.
    bool m_bFntFileHasInit;
};

NS_CC_EXT_END

#endif
