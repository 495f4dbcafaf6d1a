#ifndef ENGINE2D_PLATFORM_LINUX_CCX11KEYBACKLOG_H
#define ENGINE2D_PLATFORM_LINUX_CCX11KEYBACKLOG_H

#include <SDL2/SDL.h>

#include <thread>

#include "platform/CCPlatformMacros.h"

NS_CC_BEGIN

// The key events the X server has sent a window and SDL has not read yet. SDL reads every
// waiting event in one pump and, for each key release, looks through the whole waiting queue
// for a press that would make the release a repeat: a burst of ten thousand keys holds the
// pump for seconds. Taking the keys out first ends that pump at once.
class CCX11KeyBacklog
{
public:
    // Nothing is ever taken out where the window is not on X.
    explicit CCX11KeyBacklog(SDL_Window* window);

    // Takes every waiting key press and release out of the window's X queue, unhandled,
    // the ones still in the connection's buffers too; returns how many it took. Only the
    // thread that made the window touches its X connection: elsewhere nothing is taken.
    int discard();

private:
    // Xlib's types stay out of this header: its macros clash with the engine's names.
    typedef void (*AnyCall)();

    void* m_display;
    std::thread::id m_windowThread;
    // XCheckIfEvent, bound from the X library SDL uses.
    AnyCall m_checkIfEvent;
};

NS_CC_END

#endif
