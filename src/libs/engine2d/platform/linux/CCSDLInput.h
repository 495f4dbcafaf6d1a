#ifndef ENGINE2D_PLATFORM_LINUX_CCSDLINPUT_H
#define ENGINE2D_PLATFORM_LINUX_CCSDLINPUT_H

#include <SDL2/SDL.h>

#include "platform/CCPlatformMacros.h"
#include "platform/linux/CCSDLLibrary.h"

NS_CC_BEGIN

class CCGLSurface;

// Turns SDL's events into what the surface expects of a phone: the left mouse button
// is one finger and touch-device fingers are fingers, all in surface pixels; keys,
// text and composition feed the surface's text input while it is first responder;
// minimising and restoring the window send the application to the background and back.
class CCSDLInput
{
public:
    // The identifier the mouse's one finger carries.
    static constexpr int kMouseTouchId = 1;

    explicit CCSDLInput(CCGLSurface& surface);

    // False when the event asks the program to quit. Input that comes once the surface's
    // stop is requested is not handled.
    bool handleEvent(const SDL_Event& event);
    // Whether the event is the player's input: keys, text, pointer and fingers.
    static bool isInput(const SDL_Event& event);

private:
    void handleMouseButton(const SDL_MouseButtonEvent& button);
    void handleMouseMotion(const SDL_MouseMotionEvent& motion);
    void handleFinger(const SDL_TouchFingerEvent& finger);
    void handleKey(const SDL_KeyboardEvent& key);
    void handleWindowEvent(const SDL_WindowEvent& window);
    float pixelsPerWindowUnitX(Uint32 windowID) const;
    float pixelsPerWindowUnitY(Uint32 windowID) const;

    CCGLSurface& m_surface;
    // Events come from SDL, so it is loaded whenever there is one to handle.
    const CCSDLLibrary& m_sdl;
    bool m_bMouseDown;
    bool m_bInBackground;
};

NS_CC_END

#endif
