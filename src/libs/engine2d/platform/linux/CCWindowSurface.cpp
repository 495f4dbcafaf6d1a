#include "platform/linux/CCWindowSurface.h"

#include "platform/CCCommon.h"
#include "platform/linux/CCSDLInput.h"

NS_CC_BEGIN

namespace {

const int kGLES2MajorVersion = 2;
const int kGLES2MinorVersion = 0;
const int kDepthBits = 24;
const int kStencilBits = 8;
const double kRefreshesPerSecond = 60.0;
const int kMinimisedWaitMilliseconds = 100;

} // namespace

CCWindowSurface* CCWindowSurface::create(const CCSurfaceConfig& config)
{
    CCWindowSurface* surface = new CCWindowSurface(config);
    if (!surface->initWindow())
    {
        delete surface;
        return nullptr;
    }
    surface->becomeShared();
    return surface;
}

CCWindowSurface::CCWindowSurface(const CCSurfaceConfig& config)
    : CCGLSurface(config)
    , m_window(nullptr)
    , m_context(nullptr)
    , m_input(new CCSDLInput(*this))
    , m_swapInterval(1)
    , m_lastPresent(0)
{
}

CCWindowSurface::~CCWindowSurface()
{
    if (m_context)
    {
        SDL_GL_DeleteContext(m_context);
    }
    if (m_window)
    {
        SDL_DestroyWindow(m_window);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // The hint set for the window outlives the subsystem; the last user of SDL frees it.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0)
    {
        SDL_Quit();
    }
}

bool CCWindowSurface::initWindow()
{
    // On X a GLES2 context is only reachable through EGL; through GLX it is refused.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    {
        CCLog("engine2d: window surface: %s", SDL_GetError());
        return false;
    }
    setContextAttributes();
    m_window = SDL_CreateWindow(getTitle().c_str(), SDL_WINDOWPOS_CENTERED,
                                SDL_WINDOWPOS_CENTERED, getWidth(), getHeight(), SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    if (!m_window)
    {
        CCLog("engine2d: window surface: %s", SDL_GetError());
        return false;
    }
    m_context = SDL_GL_CreateContext(m_window);
    if (!m_context)
    {
        CCLog("engine2d: window surface: %s", SDL_GetError());
        return false;
    }
    int drawableWidth = 0;
    int drawableHeight = 0;
    SDL_GL_GetDrawableSize(m_window, &drawableWidth, &drawableHeight);
    if (drawableWidth != getWidth() || drawableHeight != getHeight())
    {
        CCLog("engine2d: window surface: %dx%d pixels asked, %dx%d given", getWidth(), getHeight(), drawableWidth,
              drawableHeight);
        adoptDrawableSize(drawableWidth, drawableHeight);
    }
    SDL_StopTextInput();
    setSwapInterval(m_swapInterval);
    return true;
}

void CCWindowSurface::setContextAttributes() const
{
    bool is565 = pixelFormat() == kCCSurfacePixelFormatRGB565;
    bool wantsDepth = depthFormat() != 0;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kGLES2MajorVersion);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kGLES2MinorVersion);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, is565 ? 5 : 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, is565 ? 6 : 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, is565 ? 5 : 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, is565 ? 0 : 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, wantsDepth ? kDepthBits : 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, wantsDepth ? kStencilBits : 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

void CCWindowSurface::setSwapInterval(int refreshes)
{
    m_swapInterval = refreshes;
    SDL_GL_SetSwapInterval(refreshes);
}

bool CCWindowSurface::pollEvents()
{
    // A minimised window presents nothing, so no swap paces the loop: it sleeps in the
    // event queue instead of spinning until the window comes back.
    if (SDL_GetWindowFlags(m_window) & SDL_WINDOW_MINIMIZED)
    {
        SDL_WaitEventTimeout(nullptr, kMinimisedWaitMilliseconds);
    }
    SDL_Event event;
    while (SDL_PollEvent(&event))
    {
        if (!m_input->handleEvent(event))
        {
            close();
        }
    }
    return CCGLSurface::pollEvents();
}

void CCWindowSurface::showMessageBox(const char* message, const char* title)
{
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title ? title : "", message ? message : "", m_window);
}

void CCWindowSurface::presentRenderbuffer()
{
    SDL_GL_SwapWindow(m_window);
    waitForRefresh();
}

void CCWindowSurface::waitForRefresh()
{
    // Where the swap does not wait for the display (a virtual X server has no refresh),
    // the frame waits out its share of the refresh rate itself.
    Uint64 frequency = SDL_GetPerformanceFrequency();
    Uint64 period = static_cast<Uint64>(frequency * m_swapInterval / kRefreshesPerSecond);
    Uint64 now = SDL_GetPerformanceCounter();
    if (m_lastPresent != 0 && now - m_lastPresent < period)
    {
        SDL_Delay(static_cast<Uint32>((period - (now - m_lastPresent)) * 1000 / frequency));
        now = SDL_GetPerformanceCounter();
    }
    m_lastPresent = now;
}

bool CCWindowSurface::resizeRenderbuffer(int widthInPixels, int heightInPixels)
{
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(m_window, &width, &height);
    if (width != widthInPixels || height != heightInPixels)
    {
        SDL_SetWindowSize(m_window, widthInPixels, heightInPixels);
    }
    return true;
}

void CCWindowSurface::startTextInput()
{
    SDL_StartTextInput();
}

void CCWindowSurface::stopTextInput()
{
    SDL_StopTextInput();
}

NS_CC_END
