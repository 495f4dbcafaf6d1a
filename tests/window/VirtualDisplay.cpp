/*
 * Starts an Xvfb server, connects to it with Xlib, and uses that connection to find windows, send
 * input through XTest and copy pixels off the screen. The constructor learns the display number
 * through a pipe and leaves m_display null if any step fails; the other methods use m_display
 * unchecked, so ready() must be true before they are called. Input methods queue events and end
 * with XSync, so the X server has processed them on return, though the program under test may not
 * have reacted yet. Coordinates are those of the root window, which findWindow supplies for a
 * titled window.
 */
#include "VirtualDisplay.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>

namespace windowtest {

namespace {

const char kXvfb[] = "/usr/bin/Xvfb";
const char kScreenGeometry[] = "1280x800x24";

// Reads the display number Xvfb writes once it accepts connections.
std::string readDisplayNumber(int readEnd)
{
    // Reads byte by byte up to the newline. If Xvfb exits without writing, the pipe reaches its
    // end and the result stays empty, which the constructor takes as a failed start.
    std::string number;
    char c = 0;
    while (read(readEnd, &c, 1) == 1 && c != '\n')
    {
        number += c;
    }
    return number;
}

// XStringToKeysym knows letters and digits by the character itself, but punctuation by words such
// as "at" or "period". Any further character that type() should support needs a case here.
KeySym punctuationSymbol(char c)
{
    switch (c)
    {
    case '@':
        return XK_at;
    case '.':
        return XK_period;
    case ' ':
        return XK_space;
    default:
        return NoSymbol;
    }
}

bool titled(Display* display, Window window, const std::string& title)
{
    char* name = nullptr;
    // XFetchName allocates the name, so it is freed whether or not it matched.
    const bool matches = XFetchName(display, window, &name) && name != nullptr && title == name;
    if (name != nullptr)
    {
        XFree(name);
    }
    return matches;
}

} // namespace

// Compares each pixel with the first one inside the rectangle and stops at the first difference.
// The rectangle is clipped to the shot: x = -5 with w = 10 looks at columns 0 to 4. If nothing is
// left after clipping, the answer is false, as for a single colour.
bool ScreenShot::drawnIn(int x, int y, int w, int h) const
{
    const unsigned char* first = nullptr;
    for (int row = std::max(0, y); row < std::min(height, y + h); ++row)
    {
        for (int column = std::max(0, x); column < std::min(width, x + w); ++column)
        {
            const unsigned char* pixel = &rgb[(static_cast<size_t>(row) * width + column) * 3];
            if (first == nullptr)
            {
                first = pixel;
            }
            else if (std::memcmp(first, pixel, 3) != 0)
            {
                return true;
            }
        }
    }
    return false;
}

bool ScreenShot::write(const std::string& path) const
{
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << width << " " << height << "\n255\n";
    out.write(reinterpret_cast<const char*>(rgb.data()), static_cast<std::streamsize>(rgb.size()));
    // False if the file could not be opened or a write had failed by this point.
    return static_cast<bool>(out);
}

VirtualDisplay::VirtualDisplay(const std::string& logPath) : m_display(nullptr)
{
    int pipeEnds[2] = {-1, -1};
    if (access(kXvfb, X_OK) != 0 || pipe(pipeEnds) != 0)
    {
        return;
    }
    // Xvfb picks a free display number itself and writes it to the descriptor it is given.
    m_server.reset(new LoggedProcess(kXvfb,
                                     {"-displayfd", std::to_string(pipeEnds[1]), "-screen", "0", kScreenGeometry,
                                      "-nolisten", "tcp"},
                                     {}, logPath));
    // The parent must drop its copy of the write end. While it stayed open, the read below would
    // never see the end of the pipe if Xvfb died, and would wait forever.
    close(pipeEnds[1]);
    const std::string number = readDisplayNumber(pipeEnds[0]);
    close(pipeEnds[0]);
    if (number.empty())
    {
        return;
    }
    m_name = ":" + number;
    m_display = XOpenDisplay(m_name.c_str());
}

VirtualDisplay::~VirtualDisplay()
{
    // The connection closes here, before m_server is destroyed after this body and its
    // LoggedProcess stops Xvfb. Xlib thus never loses its server while still connected.
    if (m_display != nullptr)
    {
        XCloseDisplay(m_display);
    }
}

unsigned long VirtualDisplay::findWindowId(const std::string& title)
{
    Window root = DefaultRootWindow(m_display);
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    Window found = 0;
    if (XQueryTree(m_display, root, &root, &parent, &children, &count))
    {
        // Looks at direct children of the root alone, so the titled window must not sit inside a
        // window manager's frame. With several matches the lowest in the stack wins, as XQueryTree
        // lists from bottom to top.
        for (unsigned int i = 0; i < count && found == 0; ++i)
        {
            XWindowAttributes attributes;
            if (XGetWindowAttributes(m_display, children[i], &attributes) && attributes.map_state == IsViewable &&
                titled(m_display, children[i], title))
            {
                found = children[i];
            }
        }
        XFree(children);
    }
    return found;
}

bool VirtualDisplay::findWindow(const std::string& title, ScreenRect& where)
{
    const Window window = findWindowId(title);
    XWindowAttributes attributes;
    Window child = 0;
    // The window's own x and y are relative to its parent, so its corner (0, 0) is translated to
    // the root instead.
    if (window == 0 || !XGetWindowAttributes(m_display, window, &attributes) ||
        !XTranslateCoordinates(m_display, window, DefaultRootWindow(m_display), 0, 0, &where.x, &where.y, &child))
    {
        return false;
    }
    where.width = attributes.width;
    where.height = attributes.height;
    return true;
}

void VirtualDisplay::focus(const std::string& title)
{
    const Window window = findWindowId(title);
    // A missing window is passed over silently. findWindowId returns viewable windows only, which
    // XSetInputFocus requires.
    if (window != 0)
    {
        XSetInputFocus(m_display, window, RevertToParent, CurrentTime);
        XSync(m_display, False);
    }
}

void VirtualDisplay::tap(int x, int y)
{
    XTestFakeMotionEvent(m_display, -1, x, y, CurrentTime);
    XTestFakeButtonEvent(m_display, 1, True, CurrentTime);
    XTestFakeButtonEvent(m_display, 1, False, CurrentTime);
    XSync(m_display, False);
}

void VirtualDisplay::drag(int fromX, int fromY, int toX, int toY, int steps)
{
    XTestFakeMotionEvent(m_display, -1, fromX, fromY, CurrentTime);
    XTestFakeButtonEvent(m_display, 1, True, CurrentTime);
    XSync(m_display, False);
    for (int step = 1; step <= steps; ++step)
    {
        // Multiplying before dividing keeps the steps even and the last one exact: from 100 to 200
        // in 4 steps gives 125, 150, 175 and 200. The XSync in each round hands over one move
        // before the next is sent.
        XTestFakeMotionEvent(m_display, -1, fromX + (toX - fromX) * step / steps, fromY + (toY - fromY) * step / steps,
                             CurrentTime);
        XSync(m_display, False);
    }
    XTestFakeButtonEvent(m_display, 1, False, CurrentTime);
    XSync(m_display, False);
}

void VirtualDisplay::pressKeycode(unsigned int keycode)
{
    XTestFakeKeyEvent(m_display, keycode, True, CurrentTime);
    XTestFakeKeyEvent(m_display, keycode, False, CurrentTime);
    XSync(m_display, False);
}

void VirtualDisplay::type(const std::string& text)
{
    for (char c : text)
    {
        const char name[2] = {c, '\0'};
        KeySym symbol = XStringToKeysym(name);
        if (symbol == NoSymbol)
        {
            symbol = punctuationSymbol(c);
        }
        const KeyCode keycode = XKeysymToKeycode(m_display, symbol);
        // A character on the key's second level, as '@', takes the shift key.
        int symbolsPerKey = 0;
        KeySym* symbols = XGetKeyboardMapping(m_display, keycode, 1, &symbolsPerKey);
        // Index 0 holds the symbol the key gives without shift. For 'A' that is 'a', so the two
        // differ and shift is held; for 'a' they are equal and the key is pressed alone.
        const bool shifted = symbols != nullptr && symbols[0] != symbol;
        if (symbols != nullptr)
        {
            XFree(symbols);
        }
        const KeyCode shift = XKeysymToKeycode(m_display, XK_Shift_L);
        if (shifted)
        {
            XTestFakeKeyEvent(m_display, shift, True, CurrentTime);
        }
        pressKeycode(keycode);
        if (shifted)
        {
            XTestFakeKeyEvent(m_display, shift, False, CurrentTime);
            XSync(m_display, False);
        }
    }
}

void VirtualDisplay::typeBurst(char letter, size_t count)
{
    const char name[2] = {letter, '\0'};
    const KeyCode keycode = XKeysymToKeycode(m_display, XStringToKeysym(name));
    for (size_t i = 0; i < count; ++i)
    {
        // No XSync inside the loop, unlike pressKeycode, so the events go out in bulk. Shift is
        // not handled here: an uppercase letter arrives as its lowercase one.
        XTestFakeKeyEvent(m_display, keycode, True, CurrentTime);
        XTestFakeKeyEvent(m_display, keycode, False, CurrentTime);
    }
    XSync(m_display, False);
}

void VirtualDisplay::press(const std::string& keyName)
{
    pressKeycode(XKeysymToKeycode(m_display, XStringToKeysym(keyName.c_str())));
}

ScreenShot VirtualDisplay::shoot(const ScreenRect& rect)
{
    ScreenShot shot;
    // The rectangle must lie within the screen, or the X server answers with an error. A null
    // image gives an empty shot of size 0 by 0.
    XImage* image = XGetImage(m_display, DefaultRootWindow(m_display), rect.x, rect.y,
                              static_cast<unsigned int>(rect.width), static_cast<unsigned int>(rect.height), AllPlanes,
                              ZPixmap);
    if (image == nullptr)
    {
        return shot;
    }
    shot.width = rect.width;
    shot.height = rect.height;
    shot.rgb.resize(static_cast<size_t>(rect.width) * rect.height * 3);
    for (int y = 0; y < rect.height; ++y)
    {
        for (int x = 0; x < rect.width; ++x)
        {
            const unsigned long pixel = XGetPixel(image, x, y);
            unsigned char* out = &shot.rgb[(static_cast<size_t>(y) * rect.width + x) * 3];
            // The shifts fit the usual 24-bit layout with red on top: pixel 0x123456 becomes the
            // bytes 0x12, 0x34, 0x56.
            out[0] = static_cast<unsigned char>((pixel & image->red_mask) >> 16);
            out[1] = static_cast<unsigned char>((pixel & image->green_mask) >> 8);
            out[2] = static_cast<unsigned char>(pixel & image->blue_mask);
        }
    }
    XDestroyImage(image);
    return shot;
}

} // namespace windowtest
