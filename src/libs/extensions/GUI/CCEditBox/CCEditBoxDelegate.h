/*
 * An implementer must supply the handlers for the end of editing and for return, which are pure
 * virtual, while the begin and text-changed handlers do nothing unless overridden.
 */
#ifndef EXTENSIONS_GUI_CCEDITBOX_CCEDITBOXDELEGATE_H
#define EXTENSIONS_GUI_CCEDITBOX_CCEDITBOXDELEGATE_H

#include <string>

#include "ExtensionMacros.h"

NS_CC_EXT_BEGIN

class CCEditBox;

// Native listener of an edit box's editing events.
class CCEditBoxDelegate
{
public:
    virtual ~CCEditBoxDelegate() {}
    virtual void editBoxEditingDidBegin(CCEditBox*) {}
    virtual void editBoxEditingDidEnd(CCEditBox* editBox) = 0;
    virtual void editBoxTextChanged(CCEditBox*, const std::string&) {}
    virtual void editBoxReturn(CCEditBox* editBox) = 0;
};

NS_CC_EXT_END

#endif
