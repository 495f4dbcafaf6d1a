/*
 * Declares a control that holds a number together with a minimum, a maximum and a step, and two
 * sprites and two labels for its minus and plus halves. Its fields fall into two groups: the
 * number with its limits, step and wrap flag, and the state of a touch, which is the touched part,
 * the inside flag and the repeat count. Before any init runs, the in-class initializers give the
 * value 0, a range of 0 to 100, a step of 1 and null pointers.
 */
#ifndef EXTENSIONS_GUI_CCCONTROLEXTENSION_CCCONTROLSTEPPER_H
#define EXTENSIONS_GUI_CCCONTROLEXTENSION_CCCONTROLSTEPPER_H

#include "ExtensionMacros.h"
#include "GUI/CCControlExtension/CCControl.h"

namespace engine2d {
// Declared in engine2d itself, because a declaration inside the extension namespace below would
// name new, unrelated types.
class CCLabelTTF;
class CCSprite;
}

NS_CC_EXT_BEGIN

typedef enum
{
    kCCControlStepperPartMinus,
    kCCControlStepperPartPlus,
    // Stands for neither half; m_eTouchedPart starts with it.
    kCCControlStepperPartNone,
} CCControlStepperPart;

// Minus and plus buttons stepping a value, with wrap-around and auto-repeat while held.
class CCControlStepper : public CCControl
{
public:
    CCControlStepper() = default;
    virtual ~CCControlStepper();

    static CCControlStepper* create(CCSprite* minusSprite, CCSprite* plusSprite);
    bool initWithMinusSpriteAndPlusSprite(CCSprite* minusSprite, CCSprite* plusSprite);

    void update(float dt) override;
    bool ccTouchBegan(CCTouch* touch, CCEvent* event) override;
    void ccTouchMoved(CCTouch* touch, CCEvent* event) override;
    void ccTouchEnded(CCTouch* touch, CCEvent* event) override;

    virtual void setWraps(bool wraps);
    virtual void setMinimumValue(double minimumValue);
    virtual void setMaximumValue(double maximumValue);
    virtual void setValue(double value);
    virtual double getValue() const { return m_dValue; }
    virtual void setStepValue(double stepValue);
    virtual void setValueWithSendingEvent(double value, bool send);
    // The flag is private, starts true and has no setter in this class.
    virtual bool isContinuous() const { return m_bContinuous; }
    virtual CCSprite* getMinusSprite() const { return m_pMinusSprite; }
    virtual void setMinusSprite(CCSprite* sprite);
    virtual CCSprite* getPlusSprite() const { return m_pPlusSprite; }
    virtual void setPlusSprite(CCSprite* sprite);
    virtual CCLabelTTF* getMinusLabel() const { return m_pMinusLabel; }
    virtual void setMinusLabel(CCLabelTTF* label);
    virtual CCLabelTTF* getPlusLabel() const { return m_pPlusLabel; }
    virtual void setPlusLabel(CCLabelTTF* label);

    void startAutorepeat();
    void stopAutorepeat();
    void updateLayoutUsingTouchLocation(CCPoint location);

private:
    void releaseSprites();

    CCSprite* m_pMinusSprite = nullptr;
    CCSprite* m_pPlusSprite = nullptr;
    CCLabelTTF* m_pMinusLabel = nullptr;
    CCLabelTTF* m_pPlusLabel = nullptr;
    double m_dValue = 0;
    bool m_bContinuous = true;
    bool m_bAutorepeat = true;
    bool m_bWraps = false;
    double m_dMinimumValue = 0;
    double m_dMaximumValue = 100;
    double m_dStepValue = 1;
    bool m_bTouchInsideFlag = false;
    CCControlStepperPart m_eTouchedPart = kCCControlStepperPartNone;
    int m_nAutorepeatCount = 0;
};

NS_CC_EXT_END

#endif
