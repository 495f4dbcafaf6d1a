#include "platform/linux/CCWindowSurface.h"

#include <algorithm>
#include <cmath>

#include "platform/CCCommon.h"
#include "platform/linux/CCSDLInput.h"
#include "platform/linux/CCX11KeyBacklog.h"

NS_CC_BEGIN

namespace {

const int kGLES2MajorVersion = 2;
const int kGLES2MinorVersion = 0;
const int kDepthBits = 24;
const int kStencilBits = 8;
const double kRefreshesPerSecond = 60.0;
// Room the window manager's title bar and borders take beyond the usable area's drawing.
const int kWindowFrameAllowance = 48;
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
    , m_sdl(CCSDLLibrary::shared())
    , m_window(nullptr)
    , m_context(nullptr)
    , m_input(new CCSDLInput(*this))
    , m_swapInterval(1)
    , m_lastPresent(0)
{
}

CCWindowSurface::~CCWindowSurface()
{
    if (!m_sdl.isLoaded())
    {
        return;
    }
    m_sdl.SetEventFilter(nullptr, nullptr);
    if (m_context)
    {
        m_sdl.GL_DeleteContext(m_context);
    }
    if (m_window)
    {
        m_sdl.DestroyWindow(m_window);
    }
    m_sdl.QuitSubSystem(SDL_INIT_VIDEO);
    // The hint set for the window outlives the subsystem; the last user of SDL frees it.
    if (m_sdl.WasInit(SDL_INIT_EVERYTHING) == 0)
    {
        m_sdl.Quit();
    }
}

bool CCWindowSurface::initWindow()
{
    if (!m_sdl.isLoaded())
    {
        return false;
    }
    // On X a GLES2 context is only reachable through EGL; through GLX it is refused.
    m_sdl.SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    if (m_sdl.InitSubSystem(SDL_INIT_VIDEO) != 0)
    {
        CCLog("engine2d: window surface: %s", m_sdl.GetError());
        return false;
    }
    setContextAttributes();
    if (fitsDisplay())
    {
        fitDisplay();
    }
    m_window = m_sdl.CreateWindow(getTitle().c_str(), SDL_WINDOWPOS_CENTERED,
                                SDL_WINDOWPOS_CENTERED, getWidth(), getHeight(), SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    if (!m_window)
    {
        CCLog("engine2d: window surface: %s", m_sdl.GetError());
        return false;
    }
    m_context = m_sdl.GL_CreateContext(m_window);
    if (!m_context)
    {
        CCLog("engine2d: window surface: %s", m_sdl.GetError());
        return false;
    }
    int drawableWidth = 0;
    int drawableHeight = 0;
    m_sdl.GL_GetDrawableSize(m_window, &drawableWidth, &drawableHeight);
    if (drawableWidth != getWidth() || drawableHeight != getHeight())
    {
        CCLog("engine2d: window surface: %dx%d pixels asked, %dx%d given", getWidth(), getHeight(), drawableWidth,
              drawableHeight);
        adoptDrawableSize(drawableWidth, drawableHeight);
    }
    m_sdl.StopTextInput();
    setSwapInterval(m_swapInterval);
    m_keyBacklog.reset(new CCX11KeyBacklog(m_window));
    m_sdl.SetEventFilter(filterEvent, this);
    return true;
}

void CCWindowSurface::fitWithin(int& width, int& height, int maxWidth, int maxHeight)
{
    if (width <= 0 || height <= 0 || (width <= maxWidth && height <= maxHeight))
    {
        return;
    }
    const double scale = std::min(static_cast<double>(std::max(1, maxWidth)) / width,
                                  static_cast<double>(std::max(1, maxHeight)) / height);
    width = std::max(1, static_cast<int>(std::lround(width * scale)));
    height = std::max(1, static_cast<int>(std::lround(height * scale)));
}

// A window taller than the display would be placed with its top above the screen: the
// player would never see the top and bottom rows of the game.
void CCWindowSurface::fitDisplay()
{
    SDL_Rect usable;
    if (m_sdl.GetDisplayUsableBounds(0, &usable) != 0)
    {
        CCLog("engine2d: window surface: no display bounds (%s); the window keeps %dx%d", m_sdl.GetError(), getWidth(),
              getHeight());
        return;
    }
    int width = getWidth();
    int height = getHeight();
    fitWithin(width, height, usable.w, usable.h - kWindowFrameAllowance);
    if (width != getWidth() || height != getHeight())
    {
        CCLog("engine2d: window surface: %dx%d pixels fit a display of %dx%d as %dx%d", getWidth(), getHeight(),
              usable.w, usable.h, width, height);
        adoptDrawableSize(width, height);
    }
}

void CCWindowSurface::setContextAttributes() const
{
    bool is565 = pixelFormat() == kCCSurfacePixelFormatRGB565;
    bool wantsDepth = depthFormat() != 0;
    m_sdl.GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    m_sdl.GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kGLES2MajorVersion);
    m_sdl.GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kGLES2MinorVersion);
    m_sdl.GL_SetAttribute(SDL_GL_RED_SIZE, is565 ? 5 : 8);
    m_sdl.GL_SetAttribute(SDL_GL_GREEN_SIZE, is565 ? 6 : 8);
    m_sdl.GL_SetAttribute(SDL_GL_BLUE_SIZE, is565 ? 5 : 8);
    m_sdl.GL_SetAttribute(SDL_GL_ALPHA_SIZE, is565 ? 0 : 8);
    m_sdl.GL_SetAttribute(SDL_GL_DEPTH_SIZE, wantsDepth ? kDepthBits : 0);
    m_sdl.GL_SetAttribute(SDL_GL_STENCIL_SIZE, wantsDepth ? kStencilBits : 0);
    m_sdl.GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

void CCWindowSurface::setSwapInterval(int refreshes)
{
    m_swapInterval = refreshes;
    m_sdl.GL_SetSwapInterval(refreshes);
}

bool CCWindowSurface::pollEvents()
{
    // A minimised window presents nothing, so no swap paces the loop: it sleeps in the
    // event queue instead of spinning until the window comes back.
    if (m_sdl.GetWindowFlags(m_window) & SDL_WINDOW_MINIMIZED)
    {
        m_sdl.WaitEventTimeout(nullptr, kMinimisedWaitMilliseconds);
    }
    SDL_Event event;
    while (!isStopRequested() && m_sdl.PollEvent(&event))
    {
        if (!m_input->handleEvent(event))
        {
            close();
        }
    }
    return CCGLSurface::pollEvents();
}

// SDL calls it for each event it queues, in the middle of a pump too: a stop asked while a
// burst of keys waits is seen at the next event, not after the burst.
int SDLCALL CCWindowSurface::filterEvent(void* surface, SDL_Event* event)
{
    CCWindowSurface* self = static_cast<CCWindowSurface*>(surface);
    if (!self->isStopRequested())
    {
        return 1;
    }
    self->dropWaitingKeys();
    return CCSDLInput::isInput(*event) ? 0 : 1;
}

void CCWindowSurface::dropWaitingKeys()
{
    const int dropped = m_keyBacklog->discard();
    if (dropped > 0)
    {
        CCLog("engine2d: window surface: stopping; %d waiting key events dropped unread", dropped);
    }
}

void CCWindowSurface::showMessageBox(const char* message, const char* title)
{
    m_sdl.ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title ? title : "", message ? message : "", m_window);
}

void CCWindowSurface::presentRenderbuffer()
{
    m_sdl.GL_SwapWindow(m_window);
    waitForRefresh();
}

void CCWindowSurface::waitForRefresh()
{
    // Where the swap does not wait for the display (a virtual X server has no refresh),
    // the frame waits out its share of the refresh rate itself.
    Uint64 frequency = m_sdl.GetPerformanceFrequency();
    Uint64 period = static_cast<Uint64>(frequency * m_swapInterval / kRefreshesPerSecond);
    Uint64 now = m_sdl.GetPerformanceCounter();
    if (m_lastPresent != 0 && now - m_lastPresent < period)
    {
        m_sdl.Delay(static_cast<Uint32>((period - (now - m_lastPresent)) * 1000 / frequency));
        now = m_sdl.GetPerformanceCounter();
    }
    m_lastPresent = now;
}

bool CCWindowSurface::resizeRenderbuffer(int widthInPixels, int heightInPixels)
{
    int width = 0;
    int height = 0;
    m_sdl.GL_GetDrawableSize(m_window, &width, &height);
    if (width != widthInPixels || height != heightInPixels)
    {
        m_sdl.SetWindowSize(m_window, widthInPixels, heightInPixels);
    }
    return true;
}

void CCWindowSurface::startTextInput()
{
    m_sdl.StartTextInput();
}

void CCWindowSurface::stopTextInput()
{
    m_sdl.StopTextInput();
}

NS_CC_END
