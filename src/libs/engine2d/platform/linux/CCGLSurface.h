#ifndef ENGINE2D_PLATFORM_LINUX_CCGLSURFACE_H
#define ENGINE2D_PLATFORM_LINUX_CCGLSURFACE_H

#include <functional>
#include <string>
#include <vector>

#include "cocoa/CCGeometry.h"
#include "platform/CCGLDispatch.h"

NS_CC_BEGIN

class CCEGLViewProtocol;
class CCTextInputSink;

enum CCSurfacePixelFormat
{
    kCCSurfacePixelFormatRGB565,
    kCCSurfacePixelFormatRGBA8888,
};

// What the application controller asks of its drawing surface.
struct CCSurfaceConfig
{
    int widthInPixels = 640;
    int heightInPixels = 960;
    float contentScaleFactor = 2.0f;
    CCSurfacePixelFormat pixelFormat = kCCSurfacePixelFormatRGB565;
    // 0 for none; GL_DEPTH24_STENCIL8_OES gives 24-bit depth with 8-bit stencil.
    GLenum depthFormat = GL_DEPTH24_STENCIL8_OES;
    std::string title = "engine2d";
    // A window shrinks to the display it opens on, its aspect kept, when this size would not
    // fit there; a size the user chose is left as it is.
    bool fitDisplay = false;
};

// One platform touch of an event: its identifier and its position in surface pixels,
// origin at the top-left corner.
struct CCRawTouch
{
    int id;
    float x;
    float y;
};

// The platform view that carries the GL drawing surface: presents frames, resizes,
// turns platform touches into the GL view's raw touch arrays, and is the keyboard's
// text-input client. Backends supply the context and the presenting.
class CCGLSurface
{
public:
    // Touches one platform event can carry into the GL view.
    static constexpr int kMaxTouchesPerEvent = 10;
    // The keyboard this surface pretends to show, in view points: the height of a
    // phone's portrait keyboard, sliding in over a quarter second.
    static constexpr float kDefaultKeyboardHeight = 216.0f;
    static constexpr float kDefaultKeyboardDuration = 0.25f;

    virtual ~CCGLSurface();

    // The surface the engine draws on; null until one is made.
    static CCGLSurface* sharedSurface();

    int getWidth() const;
    int getHeight() const;
    float getContentScaleFactor() const;
    CCSurfacePixelFormat pixelFormat() const;
    GLenum depthFormat() const;
    const std::string& getTitle() const;
    // Whether a window may shrink its size to the display (CCSurfaceConfig::fitDisplay).
    bool fitsDisplay() const { return m_config.fitDisplay; }

    void swapBuffers();

    // The frame as it stands in the drawing buffer: RGBA bytes, rows from the top.
    std::vector<unsigned char> readPixels();
    // While on, every present first keeps a copy of the frame it presents.
    void setFrameCaptureEnabled(bool enabled);
    const std::vector<unsigned char>& capturedFrame() const;
    // Writes the last captured frame: as a JPEG when the name ends in .jpg or .jpeg (in
    // any case), as an 8-bit RGBA PNG otherwise; false when there is none or the file
    // cannot be written.
    bool writeCapturedFrame(const std::string& path) const;
    // Gives the surface a new size in pixels and has the director draw a frame at
    // once, so no empty frame shows. False when the buffers could not be made; the
    // surface then keeps its previous buffers and size.
    bool resize(int widthInPixels, int heightInPixels);
    void setNeedsLayout();

    // Display refreshes per presented frame.
    virtual void setSwapInterval(int refreshes) = 0;
    // Handles pending platform events; false once the surface was asked to close.
    virtual bool pollEvents();
    virtual void showMessageBox(const char* message, const char* title) = 0;
    void close();
    bool isClosed() const;
    // Asked between platform events (a signal handler cannot reach the surface): once it
    // answers true the program is stopping, and input still waiting is dropped unhandled.
    void setStopRequest(const std::function<bool()>& requested);
    bool isStopRequested() const;

    void touchesBegan(const std::vector<CCRawTouch>& touches);
    void touchesMoved(const std::vector<CCRawTouch>& touches);
    void touchesEnded(const std::vector<CCRawTouch>& touches);
    void touchesCancelled(const std::vector<CCRawTouch>& touches);

    // Text input: while the surface is first responder the keyboard is shown and its
    // text reaches the sink.
    bool becomeFirstResponder();
    bool resignFirstResponder();
    bool canBecomeFirstResponder();
    bool isFirstResponder() const;
    void insertText(const char* text);
    void deleteBackward();
    void setMarkedText(const char* text);
    void unmarkText();
    bool hasText() const;
    bool isKeyboardShown() const;

    // The keyboard's frame once shown, in view points with a top-left origin, and the
    // length of its show and hide animations.
    void setKeyboardFrame(const CCRect& frameInPoints, float duration);
    // Where keyboard text and notices go; by default the engine's text-input dispatcher.
    void setTextInputSink(CCTextInputSink* sink);
    // The GL view object that receives the raw touches; by default the shared one.
    void setGLView(CCEGLViewProtocol* view);

protected:
    explicit CCGLSurface(const CCSurfaceConfig& config);

    // Called by a backend once its context is current: the surface becomes the shared one.
    void becomeShared();
    // Called by a backend whose drawing buffer came out another size than asked (a window
    // system may shrink a window to its screen): the size is the buffer's own.
    void adoptDrawableSize(int widthInPixels, int heightInPixels);

    virtual void presentRenderbuffer() = 0;
    virtual bool resizeRenderbuffer(int widthInPixels, int heightInPixels) = 0;
    virtual void startTextInput() {}
    virtual void stopTextInput() {}

private:
    enum KeyboardNotification
    {
        kKeyboardWillShow,
        kKeyboardDidShow,
        kKeyboardWillHide,
        kKeyboardDidHide,
    };

    typedef void (CCEGLViewProtocol::*TouchEntryPoint)(int num, int ids[], float xs[], float ys[]);

    CCEGLViewProtocol* glView();
    void readPixelsInto(std::vector<unsigned char>& pixels);
    void endTypingAfterTouch();
    void forwardTouches(const std::vector<CCRawTouch>& touches, TouchEntryPoint entryPoint);
    void postKeyboardNotifications(KeyboardNotification first, KeyboardNotification second);
    void onKeyboardNotification(KeyboardNotification notification, CCRect begin, CCRect end);
    void deliverKeyboardNotification(KeyboardNotification notification, const CCRect& begin, const CCRect& end);
    CCSize viewSizeInPoints() const;
    CCRect keyboardShownFrame() const;
    CCRect keyboardHiddenFrame() const;

    CCSurfaceConfig m_config;
    bool m_bClosed;
    bool m_bCaptureFrames;
    std::vector<unsigned char> m_capturedFrame;
    int m_capturedWidth;
    int m_capturedHeight;
    bool m_bUseTextField;
    bool m_bKeyboardShown;
    // A touch began while the keyboard was shown; and whether its handling asked for the
    // keyboard (a tap on a text field).
    bool m_bTouchWhileTyping;
    bool m_bKeyboardAskedForByTouch;
    std::string m_markedText;
    bool m_bKeyboardFrameSet;
    CCRect m_keyboardFrame;
    float m_fKeyboardDuration;
    CCTextInputSink* m_pTextInputSink;
    CCEGLViewProtocol* m_pGLView;
    std::function<bool()> m_stopRequested;
};

NS_CC_END

#endif
