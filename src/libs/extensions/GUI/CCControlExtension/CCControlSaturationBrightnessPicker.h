/*
 * Keeps a saturation and a brightness, the sprites that show them and the geometry that links the
 * two. The value getters return what the last slider placement stored, whether it came from a
 * touch or from updateDraggerWithHSV.
 */
#ifndef EXTENSIONS_GUI_CCCONTROLEXTENSION_CCCONTROLSATURATIONBRIGHTNESSPICKER_H
#define EXTENSIONS_GUI_CCCONTROLEXTENSION_CCCONTROLSATURATIONBRIGHTNESSPICKER_H

#include "ExtensionMacros.h"
#include "GUI/CCControlExtension/CCControl.h"
#include "GUI/CCControlExtension/CCControlUtils.h"

namespace engine2d {
class CCSprite;
}

NS_CC_EXT_BEGIN

// The square of the colour picker: across it saturation, up it brightness.
class CCControlSaturationBrightnessPicker : public CCControl
{
public:
    CCControlSaturationBrightnessPicker() = default;
    virtual ~CCControlSaturationBrightnessPicker();

    static CCControlSaturationBrightnessPicker* create(CCNode* target, CCPoint pos);

    bool ccTouchBegan(CCTouch* touch, CCEvent* event) override;
    void ccTouchMoved(CCTouch* touch, CCEvent* event) override;
    void setEnabled(bool enabled) override;

    virtual float getSaturation() const { return m_saturation; }
    virtual float getBrightness() const { return m_brightness; }
    virtual CCSprite* getBackground() const { return m_background; }
    virtual CCSprite* getOverlay() const { return m_overlay; }
    virtual CCSprite* getShadow() const { return m_shadow; }
    virtual CCSprite* getSlider() const { return m_slider; }
    virtual CCPoint getStartPos() const { return m_startPos; }
    virtual bool initWithTargetAndPos(CCNode* target, CCPoint pos);
    // Recolours the background from the hue alone; saturation, brightness and the slider stay put.
    virtual void updateWithHSV(HSV hsv);
    // Moves the slider and stores fresh values without sending the value event; the hue in the
    // argument is ignored.
    virtual void updateDraggerWithHSV(HSV hsv);

private:
    void updateSliderPosition(CCPoint location);
    bool checkSliderPosition(CCPoint location);
    CCPoint backgroundCentre() const;

    float m_saturation = 0;
    float m_brightness = 0;
    CCSprite* m_background = nullptr;
    CCSprite* m_overlay = nullptr;
    CCSprite* m_shadow = nullptr;
    CCSprite* m_slider = nullptr;
    CCPoint m_startPos;
    int boxPos = 0;
    // A divisor when the values are computed, and 0 until init has measured the background.
    int boxSize = 0;
};

NS_CC_EXT_END

#endif
