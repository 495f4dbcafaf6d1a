#ifndef ENGINE2D_TEXT_INPUT_NODE_CCIMEDELEGATE_H
#define ENGINE2D_TEXT_INPUT_NODE_CCIMEDELEGATE_H

#include "text_input_node/CCIMEKeyboardNotificationInfo.h"

NS_CC_BEGIN

// An object that can take keyboard text. It is known to the shared dispatcher for its
// whole life; only the attached one receives text, every one receives keyboard notices.
class CCIMEDelegate
{
public:
    CCIMEDelegate();
    virtual ~CCIMEDelegate();

    virtual bool attachWithIME();
    virtual bool detachWithIME();

    virtual bool canAttachWithIME() { return false; }
    virtual void didAttachWithIME() {}
    virtual bool canDetachWithIME() { return false; }
    virtual void didDetachWithIME() {}

    virtual void insertText(const char* text, int len) { CC_UNUSED_PARAM(text); CC_UNUSED_PARAM(len); }
    virtual void deleteBackward() {}
    virtual const char* getContentText() { return nullptr; }

    virtual void keyboardWillShow(CCIMEKeyboardNotificationInfo& info) { CC_UNUSED_PARAM(info); }
    virtual void keyboardDidShow(CCIMEKeyboardNotificationInfo& info) { CC_UNUSED_PARAM(info); }
    virtual void keyboardWillHide(CCIMEKeyboardNotificationInfo& info) { CC_UNUSED_PARAM(info); }
    virtual void keyboardDidHide(CCIMEKeyboardNotificationInfo& info) { CC_UNUSED_PARAM(info); }
};

NS_CC_END

#endif
