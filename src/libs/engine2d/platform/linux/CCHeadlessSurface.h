#ifndef ENGINE2D_PLATFORM_LINUX_CCHEADLESSSURFACE_H
#define ENGINE2D_PLATFORM_LINUX_CCHEADLESSSURFACE_H

#include <EGL/egl.h>

#include "platform/linux/CCGLSurface.h"

NS_CC_BEGIN

// A surface without a window: a GLES2 context on Mesa's surfaceless EGL platform
// drawing into a pbuffer.
class CCHeadlessSurface : public CCGLSurface
{
public:
    // Null, with the reason logged, when no GLES2 context can be made.
    static CCHeadlessSurface* create(const CCSurfaceConfig& config);
    ~CCHeadlessSurface() override;

    void setSwapInterval(int refreshes) override;
    void showMessageBox(const char* message, const char* title) override;

    // Colour bits of the chosen configuration: 16 for RGB565, 32 for RGBA8888.
    int colorBits() const;

protected:
    void presentRenderbuffer() override;
    bool resizeRenderbuffer(int widthInPixels, int heightInPixels) override;

private:
    explicit CCHeadlessSurface(const CCSurfaceConfig& config);
    bool initContext();
    bool chooseConfig();

    EGLDisplay m_display;
    EGLConfig m_eglConfig;
    EGLContext m_context;
    EGLSurface m_pbuffer;
};

NS_CC_END

#endif
