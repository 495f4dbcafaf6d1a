/*
 * Describes a knob whose value, limits and last touch location live in the object, with a retained
 * thumb sprite and progress timer as its display. The three touch overrides feed the potentiometer
 * methods, and the value setters redraw through those two nodes. The value and limit setters
 * therefore need the init method to have supplied both nodes first.
 */
#ifndef EXTENSIONS_GUI_CCCONTROLEXTENSION_CCCONTROLPOTENTIOMETER_H
#define EXTENSIONS_GUI_CCCONTROLEXTENSION_CCCONTROLPOTENTIOMETER_H

#include "ExtensionMacros.h"
#include "GUI/CCControlExtension/CCControl.h"

namespace engine2d {
class CCProgressTimer;
class CCSprite;
}

NS_CC_EXT_BEGIN

// A rotary knob: dragging around its centre turns the value; one full turn spans the range.
class CCControlPotentiometer : public CCControl
{
public:
    CCControlPotentiometer() = default;
    virtual ~CCControlPotentiometer();

    static CCControlPotentiometer* create(const char* trackFile, const char* progressFile, const char* thumbFile);

    bool initWithTrackSprite_ProgressTimer_ThumbSprite(CCSprite* trackSprite, CCProgressTimer* progressTimer,
                                                       CCSprite* thumbSprite);

    bool ccTouchBegan(CCTouch* touch, CCEvent* event) override;
    void ccTouchMoved(CCTouch* touch, CCEvent* event) override;
    void ccTouchEnded(CCTouch* touch, CCEvent* event) override;
    void setEnabled(bool enabled) override;
    bool isTouchInside(CCTouch* touch) override;

    virtual CCSprite* getThumbSprite() const { return m_pThumbSprite; }
    // Swaps the retained pointer only; adding the new sprite to the node tree and removing the old
    // one is left to the caller.
    virtual void setThumbSprite(CCSprite* sprite);
    virtual CCProgressTimer* getProgressTimer() const { return m_pProgressTimer; }
    virtual void setProgressTimer(CCProgressTimer* timer);
    virtual CCPoint getPreviousLocation() const { return m_tPreviousLocation; }
    // Shifts the reference point from which the next move measures its angle; the value itself
    // stays as it is.
    virtual void setPreviousLocation(CCPoint location) { m_tPreviousLocation = location; }

    void setValue(float value);
    float getValue() const { return m_fValue; }
    void setMinimumValue(float value);
    float getMinimumValue() const { return m_fMinimumValue; }
    void setMaximumValue(float value);
    float getMaximumValue() const { return m_fMaximumValue; }

    float distanceBetweenPointAndPoint(CCPoint point1, CCPoint point2);
    // Clockwise from the second line to the first, in degrees.
    float angleInDegreesBetweenLineFromPoint_toPoint_toLineFromPoint_toPoint(CCPoint beginLineA, CCPoint endLineA,
                                                                            CCPoint beginLineB, CCPoint endLineB);

    void potentiometerBegan(CCPoint location);
    void potentiometerMoved(CCPoint location);
    void potentiometerEnded(CCPoint location);

private:
    CCSprite* m_pThumbSprite = nullptr;
    CCProgressTimer* m_pProgressTimer = nullptr;
    CCPoint m_tPreviousLocation;
    float m_fValue = 0;
    // Both limits are 0 until init makes the range 0 to 1; setValue divides by their difference.
    float m_fMinimumValue = 0;
    float m_fMaximumValue = 0;
};

NS_CC_EXT_END

#endif
