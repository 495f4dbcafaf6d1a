/*
 * Holds a hue in two stored forms, together with the two sprites and the start position that a
 * touch control on a target node works with. The getters hand back the stored fields unchanged and
 * convert nothing.
 */
#ifndef EXTENSIONS_GUI_CCCONTROLEXTENSION_CCCONTROLHUEPICKER_H
#define EXTENSIONS_GUI_CCCONTROLEXTENSION_CCCONTROLHUEPICKER_H

#include "ExtensionMacros.h"
#include "GUI/CCControlExtension/CCControl.h"

namespace engine2d {
class CCSprite;
}

NS_CC_EXT_BEGIN

// The hue ring of the colour picker: a marker dragged round a ring picks the hue.
class CCControlHuePicker : public CCControl
{
public:
    CCControlHuePicker() = default;
    virtual ~CCControlHuePicker();

    static CCControlHuePicker* create(CCNode* target, CCPoint pos);

    bool ccTouchBegan(CCTouch* touch, CCEvent* event) override;
    void ccTouchMoved(CCTouch* touch, CCEvent* event) override;
    void setEnabled(bool enabled) override;

    virtual float getHue() const { return m_hue; }
    virtual void setHue(float hueValue);
    virtual float getHuePercentage() const { return m_huePercentage; }
    virtual void setHuePercentage(float hueValueInPercent);
    virtual CCSprite* getBackground() const { return m_background; }
    virtual void setBackground(CCSprite* sprite);
    virtual CCSprite* getSlider() const { return m_slider; }
    virtual void setSlider(CCSprite* sprite);
    virtual CCPoint getStartPos() const { return m_startPos; }
    virtual bool initWithTargetAndPos(CCNode* target, CCPoint pos);

private:
    bool checkSliderPosition(CCPoint location);
    CCPoint ringCentre() const;

    // No getter derives one form from the other, so m_hue and m_huePercentage stay in step only if
    // both are written.
    float m_hue = 0;
    float m_huePercentage = 0;
    // Null until assigned, so getBackground and getSlider can return null on a fresh object.
    CCSprite* m_background = nullptr;
    CCSprite* m_slider = nullptr;
    CCPoint m_startPos;
};

NS_CC_EXT_END

#endif
