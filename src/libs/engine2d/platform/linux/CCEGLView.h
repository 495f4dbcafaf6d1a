#ifndef ENGINE2D_PLATFORM_LINUX_CCEGLVIEW_H
#define ENGINE2D_PLATFORM_LINUX_CCEGLVIEW_H

#include "platform/CCEGLViewProtocol.h"

NS_CC_BEGIN

// The process's one GL view object; its platform side is the shared surface.
class CCEGLView : public CCEGLViewProtocol
{
public:
    // Made on the first call, which must come after the shared surface exists: the
    // frame size is the surface's size in pixels.
    static CCEGLView* sharedOpenGLView();

    bool isOpenGLReady() override;
    void swapBuffers() override;
    // Stops the frame driver and closes the surface.
    void end() override;
    // Opening makes the surface the keyboard's first responder; closing resigns it.
    void setIMEKeyboardState(bool bOpen) override;

    virtual bool setContentScaleFactor(float contentScaleFactor);

    // A key pressed on the keyboard (an SDL key code). Escape and the back key are the
    // device's back key, the menu and application keys its menu key: both go to the
    // director's keypad dispatcher. True when the key was one of them.
    bool handleKeyDown(int keyCode);

private:
    CCEGLView();
};

NS_CC_END

#endif
