#ifndef ENGINE2D_PLATFORM_LINUX_CCTEXTINPUTSINK_H
#define ENGINE2D_PLATFORM_LINUX_CCTEXTINPUTSINK_H

#include "cocoa/CCGeometry.h"

NS_CC_BEGIN

// Where the surface delivers keyboard text and the keyboard's show and hide notices:
// the engine's text-input dispatcher, through a bridge installed with it. The keyboard
// rectangles arrive in design points with a bottom-left origin.
class CCTextInputSink
{
public:
    virtual ~CCTextInputSink() {}

    virtual void insertText(const char* text, int len) = 0;
    virtual void deleteBackward() = 0;
    // The player turned to something else on the screen: whoever takes the typing lets go of it.
    virtual void endTyping() = 0;

    virtual void keyboardWillShow(const CCRect& begin, const CCRect& end, float duration) = 0;
    virtual void keyboardDidShow(const CCRect& begin, const CCRect& end, float duration) = 0;
    virtual void keyboardWillHide(const CCRect& begin, const CCRect& end, float duration) = 0;
    virtual void keyboardDidHide(const CCRect& begin, const CCRect& end, float duration) = 0;
};

NS_CC_END

#endif
