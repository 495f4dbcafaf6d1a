#ifndef TESTS_SUPPORT_SDLEVENTS_H
#define TESTS_SUPPORT_SDLEVENTS_H

#include <SDL2/SDL.h>

namespace testkit {

// SDL events as the window would deliver them, for feeding the platform input.
SDL_Event mouseButtonEvent(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0);
SDL_Event mouseMotionEvent(int x, int y, Uint32 which = 0);
SDL_Event fingerEvent(Uint32 type, SDL_FingerID finger, float normalisedX, float normalisedY);
SDL_Event keyDownEvent(SDL_Keycode key);
SDL_Event textInputEvent(const char* text);
SDL_Event textEditingEvent(const char* text);
SDL_Event windowEvent(Uint8 windowEventId);
SDL_Event quitEvent();

} // namespace testkit

#endif
