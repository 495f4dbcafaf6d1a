/*
 * Declares the events and states of a control and the base class that keeps them and passes events
 * on. Events are single bits, so one mask can register, remove or send several at once. The target
 * methods with a plural name go through the bits of such a mask and hand each to the singular
 * ones, which use that bit as the table key.
 */
#ifndef EXTENSIONS_GUI_CCCONTROLEXTENSION_CCCONTROL_H
#define EXTENSIONS_GUI_CCCONTROLEXTENSION_CCCONTROL_H

#include <map>

#include "ExtensionMacros.h"
#include "GUI/CCControlExtension/CCInvocation.h"
#include "layers_scenes_transitions_nodes/CCLayerRGBA.h"

namespace engine2d {
class CCArray;
class CCDictionary;
class CCTouch;
}

NS_CC_EXT_BEGIN

enum
{
    CCControlEventTouchDown = 1 << 0,
    CCControlEventTouchDragInside = 1 << 1,
    CCControlEventTouchDragOutside = 1 << 2,
    CCControlEventTouchDragEnter = 1 << 3,
    CCControlEventTouchDragExit = 1 << 4,
    CCControlEventTouchUpInside = 1 << 5,
    CCControlEventTouchUpOutside = 1 << 6,
    CCControlEventTouchCancel = 1 << 7,
    CCControlEventValueChanged = 1 << 8,
};

// Bounds the loops over the event bits, so it must grow with the enum above: a tenth event, 1 <<
// 9, would otherwise be skipped when a mask is registered or sent.
const int kControlEventTotalNumber = 9;

typedef unsigned int CCControlState;

enum
{
    CCControlStateNormal = 1 << 0,
    CCControlStateHighlighted = 1 << 1,
    CCControlStateDisabled = 1 << 2,
    CCControlStateSelected = 1 << 3,
};

// The base of the control widgets: a state, three flags, and two tables through which a
// control event reaches native targets and then script handlers.
class CCControl : public CCLayerRGBA
{
public:
    CCControl();
    virtual ~CCControl();

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void registerWithTouchDispatcher() override;
    void setOpacityModifyRGB(bool value) override;
    bool isOpacityModifyRGB() override;

    virtual CCControlState getState() const;
    virtual void setEnabled(bool enabled);
    virtual bool isEnabled();
    virtual void setSelected(bool selected);
    virtual bool isSelected();
    virtual void setHighlighted(bool highlighted);
    virtual bool isHighlighted();
    // Called after each flag setter has stored its value; it does nothing here and is there to be
    // overridden.
    virtual void needsLayout();
    virtual void sendActionsForControlEvents(CCControlEvent controlEvents);
    virtual void addTargetWithActionForControlEvents(CCObject* target, SEL_CCControlHandler action, CCControlEvent controlEvents);
    virtual void removeTargetWithActionForControlEvents(CCObject* target, SEL_CCControlHandler action, CCControlEvent controlEvents);
    virtual CCPoint getTouchLocation(CCTouch* touch);
    virtual bool isTouchInside(CCTouch* touch);

    void addTargetWithActionForControlEvent(CCObject* target, SEL_CCControlHandler action, CCControlEvent controlEvent);
    void removeTargetWithActionForControlEvent(CCObject* target, SEL_CCControlHandler action, CCControlEvent controlEvent);
    bool hasVisibleParents();
    void addHandleOfControlEvent(int handler, CCControlEvent controlEvent);
    void removeHandleOfControlEvent(CCControlEvent controlEvent);

protected:
    // Files an empty list when the event has none yet, so callers need no null check once init has
    // run.
    CCArray* dispatchListforControlEvent(CCControlEvent controlEvent);

    bool m_bOpacityModifyRGB = false;
    // In this class only init and setEnabled write it, with normal or disabled.
    CCControlState m_eState = CCControlStateNormal;
    bool m_bEnabled = false;
    bool m_bSelected = false;
    bool m_bHighlighted = false;
    // An owned reference, null until init; it maps an event bit to an array of CCInvocation.
    CCDictionary* m_pDispatchTable = nullptr;
    std::map<int, int> m_mapHandleOfControlEvent;
};

NS_CC_EXT_END

#endif
