/*
 * Lets the program call SDL through pointers looked up at run time. One list of call names drives
 * everything: it is expanded here into a member pointer for each name, and in the binding code
 * into a lookup of the same name with SDL_ in front. Callers take the shared instance, check that
 * it loaded, and then call through its members much as they would call SDL itself.
 */
#ifndef ENGINE2D_PLATFORM_LINUX_CCSDLLIBRARY_H
#define ENGINE2D_PLATFORM_LINUX_CCSDLLIBRARY_H

#include <SDL2/SDL.h>

#include "platform/CCPlatformMacros.h"

NS_CC_BEGIN

class CCLateLibrary;

// The SDL calls the window surface and its input make.
#define CC_SDL_CALLS(CALL)                                                                                        \
    CALL(CreateWindow)                                                                                            \
    CALL(Delay)                                                                                                   \
    CALL(DestroyWindow)                                                                                           \
    CALL(GL_CreateContext)                                                                                        \
    CALL(GL_DeleteContext)                                                                                        \
    CALL(GL_GetDrawableSize)                                                                                      \
    CALL(GL_SetAttribute)                                                                                         \
    CALL(GL_SetSwapInterval)                                                                                      \
    CALL(GL_SwapWindow)                                                                                           \
    CALL(GetDisplayUsableBounds)                                                                                  \
    CALL(GetError)                                                                                                \
    CALL(GetPerformanceCounter)                                                                                   \
    CALL(GetPerformanceFrequency)                                                                                 \
    CALL(GetWindowFlags)                                                                                          \
    CALL(GetWindowFromID)                                                                                         \
    CALL(GetWindowSize)                                                                                           \
    CALL(InitSubSystem)                                                                                           \
    CALL(PollEvent)                                                                                               \
    CALL(Quit)                                                                                                    \
    CALL(QuitSubSystem)                                                                                           \
    CALL(SetEventFilter)                                                                                          \
    CALL(SetHint)                                                                                                 \
    CALL(SetWindowSize)                                                                                           \
    CALL(ShowSimpleMessageBox)                                                                                    \
    CALL(StartTextInput)                                                                                          \
    CALL(StopTextInput)                                                                                           \
    CALL(WaitEventTimeout)                                                                                        \
    CALL(WasInit)

// SDL, loaded when the first window is made: SDL names some fifty libraries (X11, Wayland,
// PulseAudio, ALSA, D-Bus...) that only a window uses.
class CCSDLLibrary
{
public:
    // Loads SDL on the first call; the library stays for the life of the process.
    static const CCSDLLibrary& shared();

    // False, with the reason logged once, when SDL or one of its calls cannot be had.
    bool isLoaded() const;

// decltype does not evaluate its operand, so the exact signature comes from SDL's header without a
// link-time reference to the function. CreateWindow, for example, becomes a member CreateWindow
// with the type of a pointer to SDL_CreateWindow. Each pointer starts null and can stay null when
// loading fails, so check isLoaded() before calling through one.
#define CC_SDL_CALL_POINTER(name) decltype(&::SDL_##name) name = nullptr;
    CC_SDL_CALLS(CC_SDL_CALL_POINTER)
#undef CC_SDL_CALL_POINTER

private:
    // Private, so that other code gets the table through shared() and the library is not opened
    // again for each user.
    CCSDLLibrary();
    // Goes through the whole list even when a name is missing, and returns true only if all were
    // found.
    bool bindCalls(const CCLateLibrary& library);

    // Settled in the constructor and not changed afterwards. One missing call is enough to make it
    // false, even if the rest were bound.
    bool m_bLoaded;
};

NS_CC_END

#endif
