/*
 * Declares the on/off control, which leaves the drawing to a CCControlSwitchSprite and keeps the
 * state and the data of the current drag itself. The create and init forms without labels forward
 * null for both labels. Touch end and touch cancel both lead to releaseTouch, and after init the
 * state changes through setOn, which also sends the event.
 */
#ifndef EXTENSIONS_GUI_CCCONTROLEXTENSION_CCCONTROLSWITCH_H
#define EXTENSIONS_GUI_CCCONTROLEXTENSION_CCCONTROLSWITCH_H

#include "ExtensionMacros.h"
#include "GUI/CCControlExtension/CCControl.h"

namespace engine2d {
class CCLabelTTF;
class CCSprite;
}

NS_CC_EXT_BEGIN

class CCControlSwitchSprite;

// An on/off switch: a strip of on image, thumb and off image that slides behind a mask.
class CCControlSwitch : public CCControl
{
public:
    CCControlSwitch() = default;
    virtual ~CCControlSwitch();

    static CCControlSwitch* create(CCSprite* maskSprite, CCSprite* onSprite, CCSprite* offSprite, CCSprite* thumbSprite);
    static CCControlSwitch* create(CCSprite* maskSprite, CCSprite* onSprite, CCSprite* offSprite, CCSprite* thumbSprite,
                                   CCLabelTTF* onLabel, CCLabelTTF* offLabel);

    bool initWithMaskSprite(CCSprite* maskSprite, CCSprite* onSprite, CCSprite* offSprite, CCSprite* thumbSprite);
    bool initWithMaskSprite(CCSprite* maskSprite, CCSprite* onSprite, CCSprite* offSprite, CCSprite* thumbSprite,
                            CCLabelTTF* onLabel, CCLabelTTF* offLabel);

    bool ccTouchBegan(CCTouch* touch, CCEvent* event) override;
    void ccTouchMoved(CCTouch* touch, CCEvent* event) override;
    void ccTouchEnded(CCTouch* touch, CCEvent* event) override;
    void ccTouchCancelled(CCTouch* touch, CCEvent* event) override;
    void setEnabled(bool enabled) override;

    void setOn(bool isOn);
    void setOn(bool isOn, bool animated);
    bool isOn() const { return m_bOn; }
    bool hasMoved() const { return m_bMoved; }
    CCPoint locationFromTouch(CCTouch* touch);
    // Null until init has made it. The control keeps its reference, so the caller gets a borrowed
    // pointer.
    CCControlSwitchSprite* getSwitchSprite() const { return m_pSwitchSprite; }

private:
    void releaseTouch(CCTouch* touch);

    CCControlSwitchSprite* m_pSwitchSprite = nullptr;
    // Distance from the strip's offset to the finger when the touch began, in the control's own
    // coordinates.
    float m_fInitialTouchXPosition = 0;
    bool m_bMoved = false;
    // False until init sets it to match the strip's starting place.
    bool m_bOn = false;
};

NS_CC_EXT_END

#endif
