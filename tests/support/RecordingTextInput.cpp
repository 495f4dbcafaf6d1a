/*
 * Appends what it receives to two public lists, one for typing and one for keyboard notices. Each
 * list keeps its own order, but the order between a text and a notice is not recorded.
 */
#include "RecordingTextInput.h"

namespace testkit {

void RecordingTextInput::insertText(const char* text, int len)
{
    // Takes exactly len bytes, so the text needs no terminator: "abc" with len 2 is stored as
    // "ab".
    texts.emplace_back(text, static_cast<size_t>(len));
}

void RecordingTextInput::deleteBackward()
{
    texts.emplace_back("<delete>");
}

void RecordingTextInput::endTyping()
{
    texts.emplace_back("<end typing>");
}

void RecordingTextInput::keyboardWillShow(const engine2d::CCRect& begin, const engine2d::CCRect& end, float duration)
{
    notices.push_back(KeyboardNotice{"willShow", begin, end, duration});
}

void RecordingTextInput::keyboardDidShow(const engine2d::CCRect& begin, const engine2d::CCRect& end, float duration)
{
    notices.push_back(KeyboardNotice{"didShow", begin, end, duration});
}

void RecordingTextInput::keyboardWillHide(const engine2d::CCRect& begin, const engine2d::CCRect& end, float duration)
{
    notices.push_back(KeyboardNotice{"willHide", begin, end, duration});
}

void RecordingTextInput::keyboardDidHide(const engine2d::CCRect& begin, const engine2d::CCRect& end, float duration)
{
    notices.push_back(KeyboardNotice{"didHide", begin, end, duration});
}

} // namespace testkit
