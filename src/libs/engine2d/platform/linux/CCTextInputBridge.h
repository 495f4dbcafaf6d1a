#ifndef ENGINE2D_PLATFORM_LINUX_CCTEXTINPUTBRIDGE_H
#define ENGINE2D_PLATFORM_LINUX_CCTEXTINPUTBRIDGE_H

#include "platform/linux/CCTextInputSink.h"

NS_CC_BEGIN

// The surface's default text sink: keyboard text and keyboard notices go to the engine's
// text-input dispatcher.
class CCTextInputBridge : public CCTextInputSink
{
public:
    static CCTextInputBridge* sharedBridge();

    void insertText(const char* text, int len) override;
    void deleteBackward() override;
    void endTyping() override;

    void keyboardWillShow(const CCRect& begin, const CCRect& end, float duration) override;
    void keyboardDidShow(const CCRect& begin, const CCRect& end, float duration) override;
    void keyboardWillHide(const CCRect& begin, const CCRect& end, float duration) override;
    void keyboardDidHide(const CCRect& begin, const CCRect& end, float duration) override;
};

NS_CC_END

#endif
