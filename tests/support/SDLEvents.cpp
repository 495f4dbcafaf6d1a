/*
 * Builds SDL_Event values by hand, with no window or event queue behind them. The builders start
 * from emptyEvent, which zeroes the whole union and sets the type, and then fill in the member
 * that belongs to that type. Fields a test does not name, such as the timestamp and the window id,
 * therefore read as zero.
 */
#include "SDLEvents.h"

#include <cstring>

namespace testkit {

namespace {

SDL_Event emptyEvent(Uint32 type)
{
    SDL_Event event;
    std::memset(&event, 0, sizeof(event));
    event.type = type;
    return event;
}

} // namespace

SDL_Event mouseButtonEvent(Uint32 type, int x, int y, Uint8 button, Uint32 which)
{
    SDL_Event event = emptyEvent(type);
    event.button.button = button;
    event.button.which = which;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event mouseMotionEvent(int x, int y, Uint32 which)
{
    SDL_Event event = emptyEvent(SDL_MOUSEMOTION);
    event.motion.which = which;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

SDL_Event fingerEvent(Uint32 type, SDL_FingerID finger, float normalisedX, float normalisedY)
{
    SDL_Event event = emptyEvent(type);
    event.tfinger.fingerId = finger;
    event.tfinger.x = normalisedX;
    event.tfinger.y = normalisedY;
    return event;
}

SDL_Event keyDownEvent(SDL_Keycode key)
{
    SDL_Event event = emptyEvent(SDL_KEYDOWN);
    event.key.keysym.sym = key;
    return event;
}

SDL_Event textInputEvent(const char* text)
{
    SDL_Event event = emptyEvent(SDL_TEXTINPUT);
    // Copies at most one byte less than the array holds, so the zero left by emptyEvent ends the
    // text; longer text is cut.
    std::strncpy(event.text.text, text, sizeof(event.text.text) - 1);
    return event;
}

SDL_Event textEditingEvent(const char* text)
{
    SDL_Event event = emptyEvent(SDL_TEXTEDITING);
    std::strncpy(event.edit.text, text, sizeof(event.edit.text) - 1);
    return event;
}

SDL_Event windowEvent(Uint8 windowEventId)
{
    SDL_Event event = emptyEvent(SDL_WINDOWEVENT);
    event.window.event = windowEventId;
    return event;
}

SDL_Event quitEvent()
{
    return emptyEvent(SDL_QUIT);
}

} // namespace testkit
