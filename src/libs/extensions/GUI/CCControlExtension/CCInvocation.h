#ifndef EXTENSIONS_GUI_CCCONTROLEXTENSION_CCINVOCATION_H
#define EXTENSIONS_GUI_CCCONTROLEXTENSION_CCINVOCATION_H

#include "ExtensionMacros.h"
#include "cocoa/CCObject.h"

NS_CC_EXT_BEGIN

typedef unsigned int CCControlEvent;

typedef void (CCObject::*SEL_CCControlHandler)(CCObject*, CCControlEvent);

#define cccontrol_selector(_SELECTOR) (engine2d::extension::SEL_CCControlHandler)(&_SELECTOR)

// One target-action pair registered for one control event. The target is not retained:
// it must remove its actions before it goes.
class CCInvocation : public CCObject
{
public:
    static CCInvocation* create(CCObject* target, SEL_CCControlHandler action, CCControlEvent controlEvent);
    CCInvocation(CCObject* target, SEL_CCControlHandler action, CCControlEvent controlEvent);

    void invoke(CCObject* sender);

    virtual SEL_CCControlHandler getAction() const { return m_action; }
    virtual CCObject* getTarget() const { return m_target; }
    virtual CCControlEvent getControlEvent() const { return m_controlEvent; }

private:
    SEL_CCControlHandler m_action;
    CCObject* m_target;
    CCControlEvent m_controlEvent;
};

NS_CC_EXT_END

#endif
