/*
 * Makes a GLES2 context that draws offscreen into an EGL pbuffer. Creation runs in a fixed order:
 * display, configuration, context, then the first pbuffer, which comes from the same resize call
 * that later size changes use. That call also makes the context current, so the surface becomes
 * the shared one only afterwards. A failure at any step deletes the half-built object, and the
 * destructor releases just the handles that were set.
 */
#include "platform/linux/CCHeadlessSurface.h"

#include <EGL/eglext.h>

#include <vector>

#include "label_nodes/CCLabelTextureCache.h"
#include "platform/CCCommon.h"
#include "platform/linux/CCMessageBox.h"

NS_CC_BEGIN

namespace {

const EGLint kGLES2ClientVersion = 2;
const EGLint kDepthBits = 24;
const EGLint kStencilBits = 8;
// Length of the array eglChooseConfig fills; matches beyond it are not looked at.
const EGLint kMaxConfigs = 64;

// One surfaceless display serves every headless surface and stays open for the
// process: terminating it unloads Mesa's driver, which the next surface would load again.
EGLDisplay surfacelessDisplay()
{
    // Set only once initialization has succeeded, so a failed attempt is made afresh on the next
    // call.
    static EGLDisplay display = EGL_NO_DISPLAY;
    if (display != EGL_NO_DISPLAY)
    {
        return display;
    }
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay)
    {
        CCLog("engine2d: headless surface: no eglGetPlatformDisplayEXT");
        return EGL_NO_DISPLAY;
    }
    EGLDisplay candidate = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (candidate == EGL_NO_DISPLAY || !eglInitialize(candidate, nullptr, nullptr))
    {
        CCLog("engine2d: headless surface: the surfaceless EGL platform is not available");
        return EGL_NO_DISPLAY;
    }
    display = candidate;
    return display;
}

EGLint configAttribute(EGLDisplay display, EGLConfig config, EGLint attribute)
{
    // Stays 0 if the query fails, which then matches no colour size but an expected 0.
    EGLint value = 0;
    eglGetConfigAttrib(display, config, attribute, &value);
    return value;
}

bool hasColorBits(EGLDisplay display, EGLConfig config, EGLint red, EGLint green, EGLint blue, EGLint alpha)
{
    // Sizes are compared for equality because eglChooseConfig treats the ones it is given as
    // minimums and may return deeper formats.
    return configAttribute(display, config, EGL_RED_SIZE) == red
           && configAttribute(display, config, EGL_GREEN_SIZE) == green
           && configAttribute(display, config, EGL_BLUE_SIZE) == blue
           && configAttribute(display, config, EGL_ALPHA_SIZE) == alpha;
}

} // namespace

// The caller owns the returned surface.
CCHeadlessSurface* CCHeadlessSurface::create(const CCSurfaceConfig& config)
{
    CCHeadlessSurface* surface = new CCHeadlessSurface(config);
    if (!surface->initContext())
    {
        delete surface;
        return nullptr;
    }
    surface->becomeShared();
    return surface;
}

// The empty handles matter: the destructor tells by them how far initContext got.
CCHeadlessSurface::CCHeadlessSurface(const CCSurfaceConfig& config)
    : CCGLSurface(config)
    , m_display(EGL_NO_DISPLAY)
    , m_eglConfig(nullptr)
    , m_context(EGL_NO_CONTEXT)
    , m_pbuffer(EGL_NO_SURFACE)
{
}

CCHeadlessSurface::~CCHeadlessSurface()
{
    if (m_display == EGL_NO_DISPLAY)
    {
        return;
    }
    // Another surface's context may be the current one; only this surface's own is let go.
    if (m_context != EGL_NO_CONTEXT && eglGetCurrentContext() == m_context)
    {
        // Emptied while the context is still current, because GL textures can only be deleted
        // through a current context.
        CCLabelTextureCache::shared().clear();
        eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    }
    if (m_pbuffer != EGL_NO_SURFACE)
    {
        eglDestroySurface(m_display, m_pbuffer);
    }
    // The display is left open, as other headless surfaces share it.
    if (m_context != EGL_NO_CONTEXT)
    {
        eglDestroyContext(m_display, m_context);
    }
}

bool CCHeadlessSurface::initContext()
{
    m_display = surfacelessDisplay();
    if (m_display == EGL_NO_DISPLAY || !chooseConfig())
    {
        return false;
    }
    // eglCreateContext makes a context for whichever API is bound to the thread, so this has to
    // come first.
    eglBindAPI(EGL_OPENGL_ES_API);
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, kGLES2ClientVersion, EGL_NONE};
    m_context = eglCreateContext(m_display, m_eglConfig, EGL_NO_CONTEXT, contextAttributes);
    if (m_context == EGL_NO_CONTEXT)
    {
        CCLog("engine2d: headless surface: cannot create a GLES2 context (EGL error 0x%04X)", eglGetError());
        return false;
    }
    return resizeRenderbuffer(getWidth(), getHeight());
}

bool CCHeadlessSurface::chooseConfig()
{
    // Any nonzero depth format asks for at least 24 depth and 8 stencil bits; zero asks for none.
    bool wantsDepth = depthFormat() != 0;
    const EGLint attributes[] = {
        EGL_SURFACE_TYPE, EGL_PBUFFER_BIT,
        EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT,
        EGL_DEPTH_SIZE, wantsDepth ? kDepthBits : 0,
        EGL_STENCIL_SIZE, wantsDepth ? kStencilBits : 0,
        EGL_NONE,
    };
    EGLConfig configs[kMaxConfigs];
    EGLint count = 0;
    if (!eglChooseConfig(m_display, attributes, configs, kMaxConfigs, &count) || count == 0)
    {
        CCLog("engine2d: headless surface: no pbuffer configuration for GLES2");
        return false;
    }

    // RGB565 is asked for as the game asks for it; a driver without it serves RGBA8888.
    bool wants565 = pixelFormat() == kCCSurfacePixelFormatRGB565;
    // Holds the first RGBA8888 match while the scan goes on, since an RGB565 one may come later.
    // Given the list 8888, 565, a request for RGB565 returns the second entry, and a request for
    // RGBA8888 ends the loop with the first.
    EGLConfig rgba8888 = nullptr;
    for (EGLint i = 0; i < count; ++i)
    {
        if (wants565 && hasColorBits(m_display, configs[i], 5, 6, 5, 0))
        {
            m_eglConfig = configs[i];
            return true;
        }
        if (!rgba8888 && hasColorBits(m_display, configs[i], 8, 8, 8, 8))
        {
            rgba8888 = configs[i];
        }
    }
    if (!rgba8888)
    {
        CCLog("engine2d: headless surface: neither an RGB565 nor an RGBA8888 configuration");
        return false;
    }
    m_eglConfig = rgba8888;
    return true;
}

int CCHeadlessSurface::colorBits() const
{
    // Read from the configuration and not from the requested format, so it gives 32 when an RGB565
    // request fell back to RGBA8888.
    return configAttribute(m_display, m_eglConfig, EGL_BUFFER_SIZE);
}

void CCHeadlessSurface::presentRenderbuffer()
{
    // A pbuffer has nothing to swap to a screen; waiting for GL to finish means the frame is fully
    // drawn on return.
    glFinish();
}

// The new pbuffer is made and bound before the old one goes, so if either step fails m_pbuffer
// still names the previous buffer. On the first call there is no old one to destroy.
bool CCHeadlessSurface::resizeRenderbuffer(int widthInPixels, int heightInPixels)
{
    const EGLint pbufferAttributes[] = {EGL_WIDTH, widthInPixels, EGL_HEIGHT, heightInPixels, EGL_NONE};
    EGLSurface pbuffer = eglCreatePbufferSurface(m_display, m_eglConfig, pbufferAttributes);
    if (pbuffer == EGL_NO_SURFACE)
    {
        CCLog("engine2d: headless surface: cannot make a %dx%d pbuffer", widthInPixels, heightInPixels);
        return false;
    }
    if (!eglMakeCurrent(m_display, pbuffer, pbuffer, m_context))
    {
        CCLog("engine2d: headless surface: cannot make the context current");
        eglDestroySurface(m_display, pbuffer);
        return false;
    }
    if (m_pbuffer != EGL_NO_SURFACE)
    {
        eglDestroySurface(m_display, m_pbuffer);
    }
    m_pbuffer = pbuffer;
    return true;
}

void CCHeadlessSurface::setSwapInterval(int refreshes)
{
    // Headless frames are stepped by their driver, not by a display.
    CC_UNUSED_PARAM(refreshes);
}

void CCHeadlessSurface::showMessageBox(const char* message, const char* title)
{
    CCMessageBoxLog(message, title);
}

NS_CC_END
