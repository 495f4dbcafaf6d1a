#ifndef TESTS_SUPPORT_RECORDINGTEXTINPUT_H
#define TESTS_SUPPORT_RECORDINGTEXTINPUT_H

#include <string>
#include <vector>

#include "platform/linux/CCTextInputSink.h"

namespace testkit {

// One keyboard notification as the text-input dispatcher would receive it.
struct KeyboardNotice
{
    std::string name;  // "willShow", "didShow", "willHide" or "didHide"
    engine2d::CCRect begin;
    engine2d::CCRect end;
    float duration = 0.0f;
};

// Records the text and keyboard notices a surface delivers.
class RecordingTextInput : public engine2d::CCTextInputSink
{
public:
    void insertText(const char* text, int len) override;
    void deleteBackward() override;
    void endTyping() override;
    void keyboardWillShow(const engine2d::CCRect& begin, const engine2d::CCRect& end, float duration) override;
    void keyboardDidShow(const engine2d::CCRect& begin, const engine2d::CCRect& end, float duration) override;
    void keyboardWillHide(const engine2d::CCRect& begin, const engine2d::CCRect& end, float duration) override;
    void keyboardDidHide(const engine2d::CCRect& begin, const engine2d::CCRect& end, float duration) override;

    // Inserted texts in order; a delete-backward press is recorded as "<delete>", the
    // end of typing as "<end typing>".
    std::vector<std::string> texts;
    std::vector<KeyboardNotice> notices;
};

} // namespace testkit

#endif
