/*
 * Translates SDL events into touches, text edits, key presses and application state changes.
 * handleEvent is the entry point: it drops input once the surface has been asked to stop, then
 * dispatches on the event type. The left mouse button acts as a single touch with a fixed id, and
 * m_bMouseDown ties its press, drag and release together. Mouse and finger positions are converted
 * to surface pixels before they reach the surface. A second flag remembers minimising, so that
 * only a matching restore brings the application back to the foreground.
 */
#include "platform/linux/CCSDLInput.h"

#include <vector>

#include "CCDirector.h"
#include "platform/linux/CCApplication.h"
#include "platform/linux/CCEGLView.h"
#include "platform/linux/CCGLSurface.h"

NS_CC_BEGIN

namespace {

const char kNewline[] = "\n";

} // namespace

CCSDLInput::CCSDLInput(CCGLSurface& surface)
    : m_surface(surface)
    , m_sdl(CCSDLLibrary::shared())
    , m_bMouseDown(false)
    , m_bInBackground(false)
{
}

bool CCSDLInput::handleEvent(const SDL_Event& event)
{
    // Input is swallowed but reported as handled, while quit and window events still go through.
    if (isInput(event) && m_surface.isStopRequested())
    {
        return true;
    }
    switch (event.type)
    {
    case SDL_QUIT:
        // The only case that returns false, which tells the caller that the user asked to quit.
        return false;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        handleMouseButton(event.button);
        break;
    case SDL_MOUSEMOTION:
        handleMouseMotion(event.motion);
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        handleFinger(event.tfinger);
        break;
    case SDL_KEYDOWN:
        handleKey(event.key);
        break;
    case SDL_TEXTINPUT:
        // Text counts only while the surface is the first responder, that is, while something is
        // being edited.
        if (m_surface.isFirstResponder())
        {
            m_surface.insertText(event.text.text);
        }
        break;
    case SDL_TEXTEDITING:
        if (m_surface.isFirstResponder())
        {
            // Text still being composed by an input method replaces the marked text and is not
            // inserted yet.
            m_surface.setMarkedText(event.edit.text);
        }
        break;
    case SDL_WINDOWEVENT:
        handleWindowEvent(event.window);
        break;
    default:
        break;
    }
    return true;
}

// Lists what a pending stop suppresses. It includes key releases and the wheel, which handleEvent
// otherwise ignores.
bool CCSDLInput::isInput(const SDL_Event& event)
{
    switch (event.type)
    {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
    case SDL_TEXTEDITING:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEWHEEL:
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        return true;
    default:
        return false;
    }
}

void CCSDLInput::handleMouseButton(const SDL_MouseButtonEvent& button)
{
    // A touch screen's fingers arrive as finger events; SDL's mouse copies of them
    // would count every finger twice.
    if (button.which == SDL_TOUCH_MOUSEID || button.button != SDL_BUTTON_LEFT)
    {
        return;
    }
    // SDL reports mouse positions in window units. On a surface 1600 pixels wide in a window 800
    // units wide, x = 100 becomes 200.
    std::vector<CCRawTouch> touches = {{kMouseTouchId, button.x * pixelsPerWindowUnitX(button.windowID),
                                        button.y * pixelsPerWindowUnitY(button.windowID)}};
    if (button.type == SDL_MOUSEBUTTONDOWN)
    {
        m_bMouseDown = true;
        m_surface.touchesBegan(touches);
        return;
    }
    // A release with no recorded press, for instance one whose press was dropped, must not end a
    // touch that never began.
    if (m_bMouseDown)
    {
        m_bMouseDown = false;
        m_surface.touchesEnded(touches);
    }
}

void CCSDLInput::handleMouseMotion(const SDL_MouseMotionEvent& motion)
{
    // Motion without the button held is hovering, which has no touch equivalent.
    if (!m_bMouseDown || motion.which == SDL_TOUCH_MOUSEID)
    {
        return;
    }
    m_surface.touchesMoved({{kMouseTouchId, motion.x * pixelsPerWindowUnitX(motion.windowID),
                             motion.y * pixelsPerWindowUnitY(motion.windowID)}});
}

// Multiplying by the surface size gives pixels directly: 0.5 across a 1600-pixel surface is 800.
// The last branch is a lifted finger, since handleEvent passes on only three finger event types.
void CCSDLInput::handleFinger(const SDL_TouchFingerEvent& finger)
{
    // Finger positions come normalised to the window.
    std::vector<CCRawTouch> touches = {{static_cast<int>(finger.fingerId), finger.x * m_surface.getWidth(),
                                        finger.y * m_surface.getHeight()}};
    if (finger.type == SDL_FINGERDOWN)
    {
        m_surface.touchesBegan(touches);
    }
    else if (finger.type == SDL_FINGERMOTION)
    {
        m_surface.touchesMoved(touches);
    }
    else
    {
        m_surface.touchesEnded(touches);
    }
}

void CCSDLInput::handleKey(const SDL_KeyboardEvent& key)
{
    // A held key repeats; the back and menu keys count once per press.
    if (key.repeat == 0 && CCEGLView::sharedOpenGLView()->handleKeyDown(key.keysym.sym))
    {
        return;
    }
    // The remaining keys edit text, so they matter only during editing. They do act on repeats, so
    // holding backspace keeps deleting.
    if (!m_surface.isFirstResponder())
    {
        return;
    }
    switch (key.keysym.sym)
    {
    case SDLK_BACKSPACE:
        m_surface.deleteBackward();
        break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        m_surface.insertText(kNewline);
        break;
    // Printable characters are left out here because they arrive as text input events; handling
    // them twice would double them.
    default:
        break;
    }
}

void CCSDLInput::handleWindowEvent(const SDL_WindowEvent& window)
{
    switch (window.event)
    {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    {
        SDL_Window* sdlWindow = m_sdl.GetWindowFromID(window.windowID);
        int width = 0;
        int height = 0;
        // The drawable size is in pixels and can differ from the window size on a high-density
        // display, so it is queried rather than taken from the event.
        m_sdl.GL_GetDrawableSize(sdlWindow, &width, &height);
        // Skips the resize when the pixel size has not changed.
        if (width != m_surface.getWidth() || height != m_surface.getHeight())
        {
            m_surface.resize(width, height);
        }
        break;
    }
    // A window without the keyboard focus is an application no longer active: the game
    // holds still until the focus comes back.
    case SDL_WINDOWEVENT_FOCUS_LOST:
        CCDirector::sharedDirector()->pause();
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        CCDirector::sharedDirector()->resume();
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        // Recorded so that the restore event can tell a return from minimising from the end of a
        // maximised state.
        m_bInBackground = true;
        CCApplication::sharedApplication()->applicationDidEnterBackground();
        break;
    case SDL_WINDOWEVENT_RESTORED:
        // Restoring also ends a maximised state; only a minimised window comes back.
        if (m_bInBackground)
        {
            m_bInBackground = false;
            CCApplication::sharedApplication()->applicationWillEnterForeground();
        }
        break;
    default:
        break;
    }
}

// Gives the horizontal scale from window units to surface pixels. It is computed for each event,
// so it follows resizes, and falls back to 1 when the width is 0 to avoid dividing by zero.
float CCSDLInput::pixelsPerWindowUnitX(Uint32 windowID) const
{
    SDL_Window* window = m_sdl.GetWindowFromID(windowID);
    int windowWidth = 0;
    int windowHeight = 0;
    m_sdl.GetWindowSize(window, &windowWidth, &windowHeight);
    // The cast makes the division fractional: 1200 pixels over 800 units is 1.5, not 1.
    return windowWidth > 0 ? static_cast<float>(m_surface.getWidth()) / windowWidth : 1.0f;
}

// The vertical counterpart, measured separately so the two axes may scale differently.
float CCSDLInput::pixelsPerWindowUnitY(Uint32 windowID) const
{
    SDL_Window* window = m_sdl.GetWindowFromID(windowID);
    int windowWidth = 0;
    int windowHeight = 0;
    m_sdl.GetWindowSize(window, &windowWidth, &windowHeight);
    return windowHeight > 0 ? static_cast<float>(m_surface.getHeight()) / windowHeight : 1.0f;
}

NS_CC_END
