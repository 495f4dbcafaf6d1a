/*
 * Holds the value, its limits and the three retained sprites of a slider. Two ranges sit side by
 * side: the minimum and maximum scale the track and bound setValue, while the allowed limits cut
 * only values that come from a location on the track. setMinimumValue and setMaximumValue store
 * their argument in both ranges, then set the value again.
 */
#ifndef EXTENSIONS_GUI_CCCONTROLEXTENSION_CCCONTROLSLIDER_H
#define EXTENSIONS_GUI_CCCONTROLEXTENSION_CCCONTROLSLIDER_H

#include "ExtensionMacros.h"
#include "GUI/CCControlExtension/CCControl.h"

namespace engine2d {
class CCSprite;
}

NS_CC_EXT_BEGIN

// A horizontal slider: a track, a progress bar cut at the thumb, and the thumb.
class CCControlSlider : public CCControl
{
public:
    CCControlSlider() = default;
    virtual ~CCControlSlider();

    static CCControlSlider* create(const char* bgFile, const char* progressFile, const char* thumbFile);
    static CCControlSlider* create(CCSprite* backgroundSprite, CCSprite* progressSprite, CCSprite* thumbSprite);

    bool ccTouchBegan(CCTouch* touch, CCEvent* event) override;
    void ccTouchMoved(CCTouch* touch, CCEvent* event) override;
    void ccTouchEnded(CCTouch* touch, CCEvent* event) override;
    void setEnabled(bool enabled) override;
    // Places the thumb and crops the progress bar from the stored value; does nothing while a
    // sprite is missing.
    void needsLayout() override;
    bool isTouchInside(CCTouch* touch) override;

    virtual float getValue() const { return m_value; }
    virtual void setValue(float value);
    virtual float getMinimumValue() const { return m_minimumValue; }
    virtual void setMinimumValue(float value);
    virtual float getMaximumValue() const { return m_maximumValue; }
    virtual void setMaximumValue(float value);
    virtual float getMinimumAllowedValue() const { return m_minimumAllowedValue; }
    // Stores the limit without touching the current value; it takes effect when a location is next
    // turned into a value.
    virtual void setMinimumAllowedValue(float value) { m_minimumAllowedValue = value; }
    virtual float getMaximumAllowedValue() const { return m_maximumAllowedValue; }
    virtual void setMaximumAllowedValue(float value) { m_maximumAllowedValue = value; }
    virtual CCSprite* getThumbSprite() const { return m_thumbSprite; }
    virtual void setThumbSprite(CCSprite* sprite);
    virtual CCSprite* getProgressSprite() const { return m_progressSprite; }
    virtual void setProgressSprite(CCSprite* sprite);
    virtual CCSprite* getBackgroundSprite() const { return m_backgroundSprite; }
    virtual void setBackgroundSprite(CCSprite* sprite);
    virtual bool initWithSprites(CCSprite* backgroundSprite, CCSprite* progressSprite, CCSprite* thumbSprite);

    // Returns a point in the control's own space with x held within the track's width, so the
    // background sprite must be set.
    CCPoint locationFromTouch(CCTouch* touch);

private:
    float valueForLocation(CCPoint location) const;

    float m_value = 0;
    float m_minimumValue = 0;
    float m_maximumValue = 0;
    float m_minimumAllowedValue = 0;
    float m_maximumAllowedValue = 0;
    CCSprite* m_thumbSprite = nullptr;
    CCSprite* m_progressSprite = nullptr;
    CCSprite* m_backgroundSprite = nullptr;
};

NS_CC_EXT_END

#endif
