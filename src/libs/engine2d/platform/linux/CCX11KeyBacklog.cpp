/*
 * Looks up at run time the X display behind an SDL window and Xlib's XCheckIfEvent, then uses the
 * pair to drain key events from the queue. The constructor sets both members or neither, so a null
 * display alone tells discard() to do nothing.
 */
#include "platform/linux/CCX11KeyBacklog.h"

#include <SDL2/SDL_syswm.h>

#include "platform/linux/CCLateLibrary.h"

NS_CC_BEGIN

namespace {

const char kSDLLibraryName[] = "libSDL2-2.0.so.0";
// SDL opened it for its X11 driver; opening it again only finds it.
const char kX11LibraryName[] = "libX11.so.6";

typedef decltype(&::XCheckIfEvent) CheckIfEventCall;

// XCheckIfEvent runs this while it searches the queue, so it must not call Xlib itself.
Bool isKeyEvent(Display*, XEvent* event, XPointer)
{
    return event->type == KeyPress || event->type == KeyRelease;
}

} // namespace

CCX11KeyBacklog::CCX11KeyBacklog(SDL_Window* window)
    : m_display(nullptr)
    , m_windowThread(std::this_thread::get_id())
    , m_checkIfEvent(nullptr)
{
    const CCLateLibrary sdl(kSDLLibraryName);
    decltype(&::SDL_GetWindowWMInfo) getWindowWMInfo = nullptr;
    if (window == nullptr || !sdl.isOpen() || !sdl.bind(getWindowWMInfo, "SDL_GetWindowWMInfo"))
    {
        return;
    }
    SDL_SysWMinfo info;
    // SDL reads this version to learn the struct's layout, so it must be filled in before the
    // call.
    SDL_VERSION(&info.version);
    if (!getWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
    {
        return;
    }
    const CCLateLibrary x11(kX11LibraryName);
    CheckIfEventCall checkIfEvent = nullptr;
    if (x11.isOpen() && x11.bind(checkIfEvent, "XCheckIfEvent"))
    {
        m_checkIfEvent = reinterpret_cast<AnyCall>(checkIfEvent);
        m_display = info.info.x11.display;
    }
}

int CCX11KeyBacklog::discard()
{
    if (m_display == nullptr || std::this_thread::get_id() != m_windowThread)
    {
        return 0;
    }
    // Each look stops at the first key event, near the queue's head: the whole backlog goes
    // in one pass.
    const CheckIfEventCall checkIfEvent = reinterpret_cast<CheckIfEventCall>(m_checkIfEvent);
    Display* display = static_cast<Display*>(m_display);
    XEvent event;
    int taken = 0;
    // XCheckIfEvent removes the event it matches and returns False without waiting when none is
    // left, which ends the loop.
    while (checkIfEvent(display, &event, isKeyEvent, nullptr))
    {
        ++taken;
    }
    return taken;
}

NS_CC_END
