/*
 * Holds the state of the drawing surface and carries events between the platform and the engine.
 * Touches go to the GL view's handlers, while text and keyboard changes go to a text input sink
 * after the keyboard frames are converted to the view's coordinates. Presenting a frame can first
 * copy its pixels for a later screenshot. Size, closing and keyboard state live here; one surface
 * at a time is registered as the shared one through becomeShared.
 */
#include "platform/linux/CCGLSurface.h"

#include <png.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <memory>

#include "CCDirector.h"
#include "platform/CCCommon.h"
#include "platform/CCEGLViewProtocol.h"
#include "platform/linux/CCEGLView.h"
#include "platform/linux/CCImageEncoder.h"
#include "platform/linux/CCTextInputBridge.h"
#include "platform/linux/CCTextInputSink.h"

NS_CC_BEGIN

namespace {

CCGLSurface* s_sharedSurface = nullptr;

// Phones report their retina screens at exactly this scale; keyboard frames are then
// turned from points into pixels.
const float kRetinaScale = 2.0f;

const size_t kRGBABytesPerPixel = 4;
const int kPNGBitDepth = 8;
// A screenshot is written once and read by tools: the fastest deflate level and a single row
// filter cost a fraction of the default search and lose no pixel, only a little file size.
const int kScreenshotCompressionLevel = 1;

void closePNGFile(FILE* file)
{
    if (file)
    {
        std::fclose(file);
    }
}

// Rows from the top, 8-bit RGBA.
bool writeRGBAPNG(const std::string& path, const std::vector<unsigned char>& pixels, int width, int height)
{
    // The smart pointer closes the file on each way out, including the error branch below. The
    // close happens after the return value is computed, so its own result is not seen.
    std::unique_ptr<FILE, decltype(&closePNGFile)> file(std::fopen(path.c_str(), "wb"), closePNGFile);
    if (!file)
    {
        CCLog("engine2d: cannot open %s for writing", path.c_str());
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng reports an error in any later call by jumping back to this setjmp, which then returns
    // non-zero and enters the branch. Failed allocations take the same branch; a null info stops
    // the test before png is used.
    if (!info || setjmp(png_jmpbuf(png)))
    {
        png_destroy_write_struct(&png, &info);
        CCLog("engine2d: cannot write PNG %s", path.c_str());
        return false;
    }
    png_init_io(png, file.get());
    png_set_compression_level(png, kScreenshotCompressionLevel);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), kPNGBitDepth,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const size_t rowBytes = static_cast<size_t>(width) * kRGBABytesPerPixel;
    for (int row = 0; row < height; ++row)
    {
        png_write_row(png, pixels.data() + row * rowBytes);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Flushing brings out write errors still hidden in the buffer, such as a full disk, so they
    // count as failure.
    return std::fflush(file.get()) == 0;
}

bool namesJpeg(const std::string& path)
{
    // Without a dot rfind gives npos, which min turns into the length, so "shot" has an empty
    // extension. For "shot.JPG" the dot is at 4 and the extension becomes ".jpg".
    std::string extension = path.substr(std::min(path.size(), path.rfind('.')));
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".jpg" || extension == ".jpeg";
}

std::vector<unsigned char> withoutAlpha(const std::vector<unsigned char>& rgba)
{
    const size_t pixelCount = rgba.size() / kRGBABytesPerPixel;
    std::vector<unsigned char> rgb(pixelCount * CCImageEncoder::kRgbChannels);
    for (size_t i = 0; i < pixelCount; ++i)
    {
        // Copies the leading colour bytes of each four-byte pixel and leaves its alpha behind;
        // pixel 2, for example, is read from byte 8.
        std::copy_n(&rgba[i * kRGBABytesPerPixel], CCImageEncoder::kRgbChannels, &rgb[i * CCImageEncoder::kRgbChannels]);
    }
    return rgb;
}

} // namespace

// m_bUseTextField reads the opposite way round from the keyboard: true means that the surface does
// not hold it. A new surface starts without the keyboard, sends text to the shared bridge and is
// not the shared surface until becomeShared is called.
CCGLSurface::CCGLSurface(const CCSurfaceConfig& config)
    : m_config(config)
    , m_bClosed(false)
    , m_bCaptureFrames(false)
    , m_capturedWidth(0)
    , m_capturedHeight(0)
    , m_bUseTextField(true)
    , m_bKeyboardShown(false)
    , m_bTouchWhileTyping(false)
    , m_bKeyboardAskedForByTouch(false)
    , m_bKeyboardFrameSet(false)
    , m_fKeyboardDuration(kDefaultKeyboardDuration)
    , m_pTextInputSink(CCTextInputBridge::sharedBridge())
    , m_pGLView(nullptr)
{
}

CCGLSurface::~CCGLSurface()
{
    // Destroying a surface that has since been replaced leaves the newer registration alone.
    if (s_sharedSurface == this)
    {
        s_sharedSurface = nullptr;
    }
}

CCGLSurface* CCGLSurface::sharedSurface()
{
    return s_sharedSurface;
}

void CCGLSurface::becomeShared()
{
    s_sharedSurface = this;
}

void CCGLSurface::adoptDrawableSize(int widthInPixels, int heightInPixels)
{
    // Only records the size; unlike resize it neither rebuilds the drawing buffer nor draws.
    m_config.widthInPixels = widthInPixels;
    m_config.heightInPixels = heightInPixels;
}

int CCGLSurface::getWidth() const
{
    return m_config.widthInPixels;
}

int CCGLSurface::getHeight() const
{
    return m_config.heightInPixels;
}

float CCGLSurface::getContentScaleFactor() const
{
    return m_config.contentScaleFactor;
}

CCSurfacePixelFormat CCGLSurface::pixelFormat() const
{
    return m_config.pixelFormat;
}

GLenum CCGLSurface::depthFormat() const
{
    return m_config.depthFormat;
}

const std::string& CCGLSurface::getTitle() const
{
    return m_config.title;
}

void CCGLSurface::swapBuffers()
{
    // The pixels are read before presenting, because the back buffer's content is undefined after
    // a swap. The size is stored with them, since the surface may be resized before
    // writeCapturedFrame uses them.
    if (m_bCaptureFrames)
    {
        readPixelsInto(m_capturedFrame);
        m_capturedWidth = m_config.widthInPixels;
        m_capturedHeight = m_config.heightInPixels;
    }
    presentRenderbuffer();
    ccGLCheckSurfaceError("CCGLSurface::swapBuffers", __LINE__);
}

std::vector<unsigned char> CCGLSurface::readPixels()
{
    std::vector<unsigned char> pixels;
    readPixelsInto(pixels);
    return pixels;
}

// Read straight into the buffer kept from the last capture and turned upside down where it
// lies: a second frame-sized buffer costs its zeroing, its first page faults and a copy.
void CCGLSurface::readPixelsInto(std::vector<unsigned char>& pixels)
{
    const size_t rowBytes = static_cast<size_t>(m_config.widthInPixels) * kRGBABytesPerPixel;
    const int rows = m_config.heightInPixels;
    pixels.resize(rowBytes * static_cast<size_t>(rows));
    // Rows must follow each other without padding, as rowBytes and the swaps below assume.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, m_config.widthInPixels, rows, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL returns the bottom row first, so rows are exchanged in pairs from the outside in. With 5
    // rows, 0 swaps with 4 and 1 with 3, while row 2 stays.
    for (int top = 0, bottom = rows - 1; top < bottom; ++top, --bottom)
    {
        unsigned char* topRow = pixels.data() + static_cast<size_t>(top) * rowBytes;
        std::swap_ranges(topRow, topRow + rowBytes, pixels.data() + static_cast<size_t>(bottom) * rowBytes);
    }
}

void CCGLSurface::setFrameCaptureEnabled(bool enabled)
{
    // Turning capture off keeps the last captured frame, which can still be written.
    m_bCaptureFrames = enabled;
}

const std::vector<unsigned char>& CCGLSurface::capturedFrame() const
{
    return m_capturedFrame;
}

bool CCGLSurface::writeCapturedFrame(const std::string& path) const
{
    if (m_capturedFrame.empty())
    {
        CCLog("engine2d: no frame captured to write to %s", path.c_str());
        return false;
    }
    // Any name not ending in .jpg or .jpeg is written as PNG, alpha included; JPEG has no alpha
    // channel, so it is removed first.
    if (!namesJpeg(path))
    {
        return writeRGBAPNG(path, m_capturedFrame, m_capturedWidth, m_capturedHeight);
    }
    const std::vector<unsigned char> rgb = withoutAlpha(m_capturedFrame);
    if (!CCImageEncoder::writeJpeg(path.c_str(), rgb.data(), static_cast<unsigned>(m_capturedWidth),
                                   static_cast<unsigned>(m_capturedHeight)))
    {
        CCLog("engine2d: cannot write JPEG %s", path.c_str());
        return false;
    }
    return true;
}

bool CCGLSurface::resize(int widthInPixels, int heightInPixels)
{
    // The size is the one the drawing buffer has: a buffer that could not be made
    // leaves the previous one, and its size, in place.
    bool complete = resizeRenderbuffer(widthInPixels, heightInPixels);
    if (complete)
    {
        m_config.widthInPixels = widthInPixels;
        m_config.heightInPixels = heightInPixels;
    }
    CCLog("engine2d: surface size: %dx%d", m_config.widthInPixels, m_config.heightInPixels);

    // The scene is drawn again at once, even when the resize failed, provided the director already
    // has a view.
    CCDirector* director = CCDirector::sharedDirector();
    if (director->getOpenGLView())
    {
        director->drawScene();
    }
    return complete;
}

void CCGLSurface::setNeedsLayout()
{
    // Resizing to the current size runs the whole resize path again, including the redraw.
    resize(m_config.widthInPixels, m_config.heightInPixels);
}

bool CCGLSurface::pollEvents()
{
    // Reads no events here: it returns true until close is called.
    return !m_bClosed;
}

void CCGLSurface::close()
{
    // Only sets the mark that pollEvents and isClosed report; nothing is released here.
    m_bClosed = true;
}

bool CCGLSurface::isClosed() const
{
    return m_bClosed;
}

void CCGLSurface::setStopRequest(const std::function<bool()>& requested)
{
    m_stopRequested = requested;
}

bool CCGLSurface::isStopRequested() const
{
    // An unset callback counts as no request.
    return m_stopRequested && m_stopRequested();
}

void CCGLSurface::setGLView(CCEGLViewProtocol* view)
{
    m_pGLView = view;
}

CCEGLViewProtocol* CCGLSurface::glView()
{
    // The shared view is the fallback when none was set. It may be created by this call and takes
    // its size from the shared surface, so becomeShared has to come first.
    return m_pGLView ? m_pGLView : CCEGLView::sharedOpenGLView();
}

void CCGLSurface::touchesBegan(const std::vector<CCRawTouch>& touches)
{
    // The keyboard of this platform covers nothing on the screen: a tap while the player
    // types reaches what it lands on, where the player sees it.
    if (m_bKeyboardShown)
    {
        // The request mark is cleared as the tap begins, so that only a keyboard request made
        // after this point can keep the keyboard open.
        m_bTouchWhileTyping = true;
        m_bKeyboardAskedForByTouch = false;
    }
    forwardTouches(touches, &CCEGLViewProtocol::handleTouchesBegin);
}

void CCGLSurface::touchesMoved(const std::vector<CCRawTouch>& touches)
{
    forwardTouches(touches, &CCEGLViewProtocol::handleTouchesMove);
}

void CCGLSurface::touchesEnded(const std::vector<CCRawTouch>& touches)
{
    forwardTouches(touches, &CCEGLViewProtocol::handleTouchesEnd);
    // Runs after the touch has been forwarded, because the game may ask for the keyboard while
    // handling the end of the tap, and that request has to be seen.
    endTypingAfterTouch();
}

// As a phone's keyboard goes when the player taps beside the field: once the tap is over,
// so that the view it lifted stays put under the whole tap. A tap on a text field asks for
// the keyboard again and keeps it.
void CCGLSurface::endTypingAfterTouch()
{
    // All three must hold: the touch began while the keyboard was shown, nothing has asked for the
    // keyboard since, and it is still shown.
    const bool endsTyping = m_bTouchWhileTyping && !m_bKeyboardAskedForByTouch && m_bKeyboardShown;
    // Cleared before the early return, so one tap cannot end typing a second time.
    m_bTouchWhileTyping = false;
    if (!endsTyping)
    {
        return;
    }
    if (m_pTextInputSink)
    {
        m_pTextInputSink->endTyping();
    }
    // If the sink already gave up the keyboard in endTyping, this call returns without posting
    // anything again.
    resignFirstResponder();
}

void CCGLSurface::touchesCancelled(const std::vector<CCRawTouch>& touches)
{
    // A cancelled touch does not end typing, so the mark is dropped before the view hears of it.
    m_bTouchWhileTyping = false;
    forwardTouches(touches, &CCEGLViewProtocol::handleTouchesCancel);
}

void CCGLSurface::forwardTouches(const std::vector<CCRawTouch>& touches, TouchEntryPoint entryPoint)
{
    int count = static_cast<int>(touches.size());
    // The arrays below have a fixed size, so the count is cut before they are filled; touches
    // beyond the limit are logged and dropped.
    if (count > kMaxTouchesPerEvent)
    {
        CCLog("engine2d: %d touches in one event, only the first %d are handled", count, kMaxTouchesPerEvent);
        count = kMaxTouchesPerEvent;
    }
    int ids[kMaxTouchesPerEvent] = {0};
    float xs[kMaxTouchesPerEvent] = {0.0f};
    float ys[kMaxTouchesPerEvent] = {0.0f};
    for (int i = 0; i < count; ++i)
    {
        ids[i] = touches[i].id;
        xs[i] = touches[i].x;
        ys[i] = touches[i].y;
    }
    (glView()->*entryPoint)(count, ids, xs, ys);
}

bool CCGLSurface::becomeFirstResponder()
{
    // Set before the early return: a tap on a field while the keyboard is already open changes
    // nothing else, yet it must still keep endTypingAfterTouch from closing the keyboard.
    m_bKeyboardAskedForByTouch = true;
    if (!m_bUseTextField)
    {
        return true;
    }
    // Marks the keyboard as held before anything is called, so a repeated request during the
    // notifications returns at the check above.
    m_bUseTextField = false;
    // As the platform asks before it hands over the keyboard; composed text is dropped.
    canBecomeFirstResponder();
    startTextInput();
    postKeyboardNotifications(kKeyboardWillShow, kKeyboardDidShow);
    return true;
}

bool CCGLSurface::resignFirstResponder()
{
    // Without the keyboard there is nothing to give up, and no hide notifications are sent.
    if (m_bUseTextField)
    {
        return true;
    }
    m_bUseTextField = true;
    stopTextInput();
    postKeyboardNotifications(kKeyboardWillHide, kKeyboardDidHide);
    return true;
}

bool CCGLSurface::canBecomeFirstResponder()
{
    // More than a query: it also discards unfinished composed text.
    m_markedText.clear();
    return !m_bUseTextField;
}

bool CCGLSurface::isFirstResponder() const
{
    return !m_bUseTextField;
}

void CCGLSurface::insertText(const char* text)
{
    // Finished text replaces the composition. Were the marked text kept, a later unmarkText would
    // insert it as well.
    m_markedText.clear();
    if (m_pTextInputSink && text)
    {
        m_pTextInputSink->insertText(text, static_cast<int>(std::strlen(text)));
    }
}

void CCGLSurface::deleteBackward()
{
    m_markedText.clear();
    if (m_pTextInputSink)
    {
        m_pTextInputSink->deleteBackward();
    }
}

void CCGLSurface::setMarkedText(const char* text)
{
    CCLog("setMarkedText");
    // Each call replaces the whole composition. It stays here, unseen by the sink, until
    // unmarkText commits it or another edit drops it.
    m_markedText = text ? text : "";
}

void CCGLSurface::unmarkText()
{
    CCLog("unmarkText");
    if (m_markedText.empty())
    {
        return;
    }
    std::string composed;
    // The swap empties m_markedText before the sink runs, so a call back into this surface cannot
    // commit the same text twice.
    composed.swap(m_markedText);
    if (m_pTextInputSink)
    {
        m_pTextInputSink->insertText(composed.c_str(), static_cast<int>(composed.size()));
    }
}

bool CCGLSurface::hasText() const
{
    return false;
}

bool CCGLSurface::isKeyboardShown() const
{
    return m_bKeyboardShown;
}

void CCGLSurface::setKeyboardFrame(const CCRect& frameInPoints, float duration)
{
    // Given in points with the origin at the top left. It replaces the default frame from the next
    // notification on; a keyboard already shown is not announced again.
    m_keyboardFrame = frameInPoints;
    m_bKeyboardFrameSet = true;
    m_fKeyboardDuration = duration;
}

void CCGLSurface::setTextInputSink(CCTextInputSink* sink)
{
    // The pointer is kept as given, so the sink must stay alive until it is replaced. Null stops
    // delivery of text and notifications.
    m_pTextInputSink = sink;
}

CCSize CCGLSurface::viewSizeInPoints() const
{
    // Pixels divided by the content scale: 640x960 at scale 2 is 320x480 points.
    return CCSizeMake(m_config.widthInPixels / m_config.contentScaleFactor,
                      m_config.heightInPixels / m_config.contentScaleFactor);
}

CCRect CCGLSurface::keyboardShownFrame() const
{
    if (m_bKeyboardFrameSet)
    {
        return m_keyboardFrame;
    }
    CCSize view = viewSizeInPoints();
    // By default the keyboard is a strip of full width along the bottom edge.
    return CCRectMake(0, view.height - kDefaultKeyboardHeight, view.width, kDefaultKeyboardHeight);
}

CCRect CCGLSurface::keyboardHiddenFrame() const
{
    // The keyboard slides in from just below the bottom edge of the view.
    CCRect shown = keyboardShownFrame();
    return CCRectMake(shown.origin.x, viewSizeInPoints().height, shown.size.width, shown.size.height);
}

void CCGLSurface::postKeyboardNotifications(KeyboardNotification first, KeyboardNotification second)
{
    // The first notification tells the direction. Showing moves from the hidden frame to the shown
    // one, hiding the other way, and both notifications carry the same pair.
    bool showing = first == kKeyboardWillShow;
    CCRect begin = showing ? keyboardHiddenFrame() : keyboardShownFrame();
    CCRect end = showing ? keyboardShownFrame() : keyboardHiddenFrame();
    onKeyboardNotification(first, begin, end);
    onKeyboardNotification(second, begin, end);
}

void CCGLSurface::onKeyboardNotification(KeyboardNotification notification, CCRect begin, CCRect end)
{
    // Portrait: the origin moves to the bottom-left corner, as GL counts.
    float viewHeight = viewSizeInPoints().height;
    // In a view 480 points high, a shown keyboard with y 264 and height 216 gets y 480 - 264 - 216
    // = 0. Hidden, with y 480, it gets -216, just below the bottom edge. Both frames are passed by
    // value, so the caller's pair stays unconverted for the second notification.
    begin.origin.y = viewHeight - begin.origin.y - begin.size.height;
    end.origin.y = viewHeight - end.origin.y - end.size.height;

    if (m_config.contentScaleFactor == kRetinaScale)
    {
        begin = CCRectMake(begin.origin.x * kRetinaScale, begin.origin.y * kRetinaScale,
                           begin.size.width * kRetinaScale, begin.size.height * kRetinaScale);
        end = CCRectMake(end.origin.x * kRetinaScale, end.origin.y * kRetinaScale,
                         end.size.width * kRetinaScale, end.size.height * kRetinaScale);
    }

    CCEGLViewProtocol* view = glView();
    float offsetY = view->getViewPortRect().origin.y;
    CCLog("offestY = %f", offsetY);
    if (offsetY < 0.0f)
    {
        begin.origin.y += offsetY;
        begin.size.height -= offsetY;
        end.size.height -= offsetY;
    }

    // Dividing by the view's scale turns the frame into the view's own units: a height of 432 at
    // scale 2 becomes 216.
    float scaleX = view->getScaleX();
    float scaleY = view->getScaleY();
    begin = CCRectMake(begin.origin.x / scaleX, begin.origin.y / scaleY, begin.size.width / scaleX,
                       begin.size.height / scaleY);
    end = CCRectMake(end.origin.x / scaleX, end.origin.y / scaleY, end.size.width / scaleX,
                     end.size.height / scaleY);

    deliverKeyboardNotification(notification, begin, end);
    // The state changes only on the second notification of each pair and after the sink has been
    // told, so during keyboardDidShow isKeyboardShown still returns its earlier value.
    if (notification == kKeyboardDidShow || notification == kKeyboardDidHide)
    {
        m_bKeyboardShown = notification == kKeyboardDidShow;
    }
}

void CCGLSurface::deliverKeyboardNotification(KeyboardNotification notification, const CCRect& begin,
                                              const CCRect& end)
{
    // Only delivery is skipped without a sink; the caller still updates the shown state.
    if (!m_pTextInputSink)
    {
        return;
    }
    switch (notification)
    {
    case kKeyboardWillShow:
        m_pTextInputSink->keyboardWillShow(begin, end, m_fKeyboardDuration);
        break;
    case kKeyboardDidShow:
        m_pTextInputSink->keyboardDidShow(begin, end, m_fKeyboardDuration);
        break;
    case kKeyboardWillHide:
        m_pTextInputSink->keyboardWillHide(begin, end, m_fKeyboardDuration);
        break;
    case kKeyboardDidHide:
        m_pTextInputSink->keyboardDidHide(begin, end, m_fKeyboardDuration);
        break;
    }
}

NS_CC_END
