/*
 * Declares a text widget backed by a single CCLabelTTF that stays the same node after
 * initRenderer. Its text, font, area and alignment setters refit the label themselves, so callers
 * need no refresh afterwards. The press overrides change the scale only after
 * setTouchScaleChangeEnabled(true).
 */
#ifndef EXTENSIONS_EDITOR_GUI_UILABEL_H
#define EXTENSIONS_EDITOR_GUI_UILABEL_H

#include "Editor/GUI/UIWidget.h"

namespace engine2d {
class CCLabelTTF;
}

NS_CC_EXT_BEGIN

// Text in a system font, sized by the text or stretched to the widget's size; it may
// grow while pressed.
class UILabel : public UIWidget
{
public:
    UILabel();
    virtual ~UILabel();

    static UILabel* create();

    void setText(const char* text);
    const char* getStringValue();
    void setFontSize(int size);
    void setFontName(const char* name);
    void setTextAreaSize(const CCSize& size);
    void setTextHorizontalAlignment(CCTextAlignment alignment);
    void setTextVerticalAlignment(CCVerticalTextAlignment alignment);
    void setTouchScaleChangeEnabled(bool enabled);
    bool isTouchScaleChangeEnabled() const { return m_bTouchScaleChangeEnabled; }
    CCLabelTTF* getLabelRenderer() const { return m_pLabelRenderer; }

    void setAnchorPoint(const CCPoint& anchor) override;
    void setFlipX(bool flipX) override;
    bool isFlipX() override;
    void setFlipY(bool flipY) override;
    bool isFlipY() override;
    CCNode* getVirtualRenderer() override;
    const CCSize& getContentSize() const override;
    std::string getDescription() const override;

protected:
    void onSizeChanged() override;
    void initRenderer() override;
    void onPressStateChangedToNormal() override;
    void onPressStateChangedToPressed() override;

private:
    void rescale();

    bool m_bTouchScaleChangeEnabled;
    // Widget scale recorded by setTouchScaleChangeEnabled, and put back on release.
    float m_fNormalScaleValue;
    // Amount added to m_fNormalScaleValue while pressed.
    float m_fOnSelectedScaleOffset;
    // Null until initRenderer has run, and the setters use it unchecked, so obtain labels through
    // create.
    CCLabelTTF* m_pLabelRenderer;
};

NS_CC_EXT_END

#endif
