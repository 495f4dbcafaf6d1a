/*
 * Forwards what the surface delivers to its text sink on to the engine's shared dispatcher. Text
 * and deletions pass straight through, while the keyboard notices first pack their rectangles and
 * duration into the one structure the dispatcher takes. The bridge holds no state of its own, so a
 * single instance is enough.
 */
#include "platform/linux/CCTextInputBridge.h"

#include "text_input_node/CCIMEDispatcher.h"

NS_CC_BEGIN

namespace {

CCIMEKeyboardNotificationInfo noticeOf(const CCRect& begin, const CCRect& end, float duration)
{
    CCIMEKeyboardNotificationInfo info;
    info.begin = begin;
    info.end = end;
    info.duration = duration;
    return info;
}

} // namespace

CCTextInputBridge* CCTextInputBridge::sharedBridge()
{
    // Made on the first call and owned by this function: callers must not delete the pointer they
    // get.
    static CCTextInputBridge s_bridge;
    return &s_bridge;
}

void CCTextInputBridge::insertText(const char* text, int len)
{
    CCIMEDispatcher::sharedDispatcher()->dispatchInsertText(text, len);
}

void CCTextInputBridge::deleteBackward()
{
    CCIMEDispatcher::sharedDispatcher()->dispatchDeleteBackward();
}

void CCTextInputBridge::endTyping()
{
    // Typing ends by detaching the attached delegate; no text or deletion is sent for it.
    CCIMEDispatcher::sharedDispatcher()->detachAttachedDelegate();
}

void CCTextInputBridge::keyboardWillShow(const CCRect& begin, const CCRect& end, float duration)
{
    CCIMEKeyboardNotificationInfo info = noticeOf(begin, end, duration);
    CCIMEDispatcher::sharedDispatcher()->dispatchKeyboardWillShow(info);
}

void CCTextInputBridge::keyboardDidShow(const CCRect& begin, const CCRect& end, float duration)
{
    CCIMEKeyboardNotificationInfo info = noticeOf(begin, end, duration);
    CCIMEDispatcher::sharedDispatcher()->dispatchKeyboardDidShow(info);
}

void CCTextInputBridge::keyboardWillHide(const CCRect& begin, const CCRect& end, float duration)
{
    CCIMEKeyboardNotificationInfo info = noticeOf(begin, end, duration);
    CCIMEDispatcher::sharedDispatcher()->dispatchKeyboardWillHide(info);
}

void CCTextInputBridge::keyboardDidHide(const CCRect& begin, const CCRect& end, float duration)
{
    CCIMEKeyboardNotificationInfo info = noticeOf(begin, end, duration);
    CCIMEDispatcher::sharedDispatcher()->dispatchKeyboardDidHide(info);
}

NS_CC_END
