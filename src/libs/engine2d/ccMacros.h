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

#endif
