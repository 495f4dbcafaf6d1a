/*
 * Declares a control that joins a hue picker and a saturation/brightness picker around one HSV
 * value, which its two handlers and setColor keep up to date.
 */
#ifndef EXTENSIONS_GUI_CCCONTROLEXTENSION_CCCONTROLCOLOURPICKER_H
#define EXTENSIONS_GUI_CCCONTROLEXTENSION_CCCONTROLCOLOURPICKER_H

#include "ExtensionMacros.h"
#include "GUI/CCControlExtension/CCControl.h"
#include "GUI/CCControlExtension/CCControlUtils.h"

namespace engine2d {
class CCSprite;
}

NS_CC_EXT_BEGIN

class CCControlHuePicker;
class CCControlSaturationBrightnessPicker;

// A hue ring around a saturation/brightness square, both drawn from one sprite sheet.
class CCControlColourPicker : public CCControl
{
public:
    CCControlColourPicker() = default;
    virtual ~CCControlColourPicker();

    static CCControlColourPicker* create();

    bool init() override;
    bool ccTouchBegan(CCTouch* touch, CCEvent* event) override;
    void setColor(const ccColor3B& colorValue) override;
    void setEnabled(bool enabled) override;

    virtual CCControlSaturationBrightnessPicker* getcolourPicker() const { return m_colourPicker; }
    virtual void setcolourPicker(CCControlSaturationBrightnessPicker* picker);
    virtual CCControlHuePicker* getHuePicker() const { return m_huePicker; }
    virtual void setHuePicker(CCControlHuePicker* picker);
    virtual CCSprite* getBackground() const { return m_background; }
    virtual void setBackground(CCSprite* sprite);

    // Called through the child pickers' value-changed events; each handler updates only its own
    // part of m_hsv.
    void hueSliderValueChanged(CCObject* sender, CCControlEvent controlEvent);
    void colourSliderValueChanged(CCObject* sender, CCControlEvent controlEvent);

private:
    void applyHSVColour();

    // Kept alongside the RGB colour and not derived from it after a drag, because grey and black
    // would lose their hue.
    HSV m_hsv;
    // The child pointers are retained, and stay null until init or a setter fills them.
    CCControlSaturationBrightnessPicker* m_colourPicker = nullptr;
    CCControlHuePicker* m_huePicker = nullptr;
    CCSprite* m_background = nullptr;
};

NS_CC_EXT_END

#endif
