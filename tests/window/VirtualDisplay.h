#ifndef TESTS_WINDOW_VIRTUALDISPLAY_H
#define TESTS_WINDOW_VIRTUALDISPLAY_H

#include <memory>
#include <string>
#include <vector>

#include "LoggedProcess.h"

typedef struct _XDisplay Display;

namespace windowtest {

// A rectangle on the X screen, in its pixels from the top-left corner.
struct ScreenRect
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Pixels taken from the X screen, RGB, rows from the top.
struct ScreenShot
{
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;

    // Whether the rectangle (in the shot's pixels) holds more than one colour: something is
    // drawn there.
    bool drawnIn(int x, int y, int w, int h) const;
    // Writes a binary PPM, readable by any image viewer.
    bool write(const std::string& path) const;
};

// A virtual X display of its own (Xvfb on the first free display number, 1280x800x24), and
// a connection to it that acts as a player does: pointer and key events through the XTest
// extension, which reach a program's window as real input.
class VirtualDisplay
{
public:
    explicit VirtualDisplay(const std::string& logPath);
    ~VirtualDisplay();

    // False when Xvfb could not start or the connection was refused.
    bool ready() const { return m_display != nullptr; }
    // ":N", for the DISPLAY of a program shown there.
    const std::string& name() const { return m_name; }

    // The top-level window of that title, mapped, and where it lies on the screen.
    bool findWindow(const std::string& title, ScreenRect& where);
    // Gives the window the keyboard, as a window manager does when the player clicks it.
    void focus(const std::string& title);

    void tap(int x, int y);
    // The button held down at the first point, moved there to the second in even steps of
    // the pointer, and let go: a hand's drag.
    void drag(int fromX, int fromY, int toX, int toY, int steps);
    // Letters, digits, spaces, '@' and '.', typed key by key.
    void type(const std::string& text);
    // The letter's key pressed the given number of times, all sent before the X server is
    // asked to catch up: a burst faster than the program reads it.
    void typeBurst(char letter, size_t count);
    // A key by its X name ("Return", "BackSpace").
    void press(const std::string& keyName);

    ScreenShot shoot(const ScreenRect& rect);

private:
    unsigned long findWindowId(const std::string& title);
    void pressKeycode(unsigned int keycode);

    std::unique_ptr<LoggedProcess> m_server;
    std::string m_name;
    Display* m_display;
};

} // namespace windowtest

#endif
