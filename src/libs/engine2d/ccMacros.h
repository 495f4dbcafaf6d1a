#ifndef ENGINE2D_CCMACROS_H
#define ENGINE2D_CCMACROS_H

#include "platform/CCCommon.h"

NS_CC_BEGIN

// Offers the message to the installed script engine; true when the engine took care of it.
bool cc_assert_script_compatible(const char* msg);

// The failure path of every engine assertion: the message goes to the script engine,
// otherwise it is logged as "Assert failed: %s"; then the program stops.
[[noreturn]] void ccAssertFailed(const char* condition, const char* msg,
                                 const char* function, const char* file, int line);

// Reports a fault found in outside input (a damaged file, a bad description) the way an
// assertion is reported, but does not stop: the caller refuses or skips what it could not read.
void ccReportContentFault(const char* msg);

// What happens after a failed assertion has been reported. The default aborts the
// process; the test kit installs a handler that throws so a test can observe the failure.
// The handler must not return.
typedef void (*CCAssertStopHandler)(const char* condition, const char* msg,
                                    const char* function, const char* file, int line);
void ccSetAssertStopHandler(CCAssertStopHandler handler);

NS_CC_END

#define CCAssert(cond, msg)                                                                  \
    do {                                                                                     \
        if (!(cond)) {                                                                       \
            ::engine2d::ccAssertFailed(#cond, (msg), __FUNCTION__, __FILE__, __LINE__);      \
        }                                                                                    \
    } while (0)

// Points and pixels: pixels = points x the director's content scale factor, read at each
// conversion. The caller includes "CCDirector.h".
#define CC_CONTENT_SCALE_FACTOR() ::engine2d::CCDirector::sharedDirector()->getContentScaleFactor()

#define CC_RECT_PIXELS_TO_POINTS(pixels)                                                     \
    ::engine2d::CCRect((pixels).origin.x / CC_CONTENT_SCALE_FACTOR(),                        \
                       (pixels).origin.y / CC_CONTENT_SCALE_FACTOR(),                        \
                       (pixels).size.width / CC_CONTENT_SCALE_FACTOR(),                      \
                       (pixels).size.height / CC_CONTENT_SCALE_FACTOR())
#define CC_RECT_POINTS_TO_PIXELS(points)                                                     \
    ::engine2d::CCRect((points).origin.x * CC_CONTENT_SCALE_FACTOR(),                        \
                       (points).origin.y * CC_CONTENT_SCALE_FACTOR(),                        \
                       (points).size.width * CC_CONTENT_SCALE_FACTOR(),                      \
                       (points).size.height * CC_CONTENT_SCALE_FACTOR())
#define CC_POINT_PIXELS_TO_POINTS(pixels)                                                    \
    ::engine2d::CCPoint((pixels).x / CC_CONTENT_SCALE_FACTOR(), (pixels).y / CC_CONTENT_SCALE_FACTOR())
#define CC_POINT_POINTS_TO_PIXELS(points)                                                    \
    ::engine2d::CCPoint((points).x * CC_CONTENT_SCALE_FACTOR(), (points).y * CC_CONTENT_SCALE_FACTOR())
#define CC_SIZE_PIXELS_TO_POINTS(pixels)                                                     \
    ::engine2d::CCSize((pixels).width / CC_CONTENT_SCALE_FACTOR(), (pixels).height / CC_CONTENT_SCALE_FACTOR())
#define CC_SIZE_POINTS_TO_PIXELS(points)                                                     \
    ::engine2d::CCSize((points).width * CC_CONTENT_SCALE_FACTOR(), (points).height * CC_CONTENT_SCALE_FACTOR())

// What every drawing node does first: asks for its GL server state, makes its program
// current and uploads the built-in uniforms. Used inside a CCNode member function; the
// caller includes "shaders/CCGLProgram.h" and "shaders/ccGLStateCache.h".
#define CC_NODE_DRAW_SETUP()                                                                 \
    do {                                                                                     \
        ::engine2d::ccGLEnable(m_eGLServerState);                                            \
        CCAssert(getShaderProgram(), "No shader program set for this node");                 \
        getShaderProgram()->use();                                                           \
        getShaderProgram()->setUniformsForBuiltins();                                        \
    } while (0)

#endif
