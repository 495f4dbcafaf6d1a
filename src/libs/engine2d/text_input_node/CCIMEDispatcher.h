#ifndef ENGINE2D_TEXT_INPUT_NODE_CCIMEDISPATCHER_H
#define ENGINE2D_TEXT_INPUT_NODE_CCIMEDISPATCHER_H

#include <list>

#include "text_input_node/CCIMEKeyboardNotificationInfo.h"

NS_CC_BEGIN

class CCIMEDelegate;

// Routes keyboard text to the one attached delegate and keyboard notices to every
// delegate, newest first.
class CCIMEDispatcher
{
public:
    ~CCIMEDispatcher();

    static CCIMEDispatcher* sharedDispatcher();

    // Text from the platform; ignored without text, with len <= 0 or with nobody attached.
    void dispatchInsertText(const char* pText, int nLen);
    void dispatchDeleteBackward();

    void dispatchKeyboardWillShow(CCIMEKeyboardNotificationInfo& info);
    void dispatchKeyboardDidShow(CCIMEKeyboardNotificationInfo& info);
    void dispatchKeyboardWillHide(CCIMEKeyboardNotificationInfo& info);
    void dispatchKeyboardDidHide(CCIMEKeyboardNotificationInfo& info);

    void addDelegate(CCIMEDelegate* pDelegate);
    void removeDelegate(CCIMEDelegate* pDelegate);
    // True when the delegate ends up attached; both sides of a hand-over must agree.
    bool attachDelegateWithIME(CCIMEDelegate* pDelegate);
    bool detachDelegateWithIME(CCIMEDelegate* pDelegate);
    // The attached delegate detaches itself, closing the keyboard as it would on its own;
    // false when none is attached or it refuses.
    bool detachAttachedDelegate();

private:
    struct Impl;
    typedef void (CCIMEDelegate::*KeyboardNotice)(CCIMEKeyboardNotificationInfo&);

    CCIMEDispatcher();
    CCIMEDispatcher(const CCIMEDispatcher&) = delete;
    CCIMEDispatcher& operator=(const CCIMEDispatcher&) = delete;

    bool contains(CCIMEDelegate* pDelegate) const;
    void notifyAll(KeyboardNotice notice, CCIMEKeyboardNotificationInfo& info);

    Impl* m_pImpl;
};

NS_CC_END

#endif
