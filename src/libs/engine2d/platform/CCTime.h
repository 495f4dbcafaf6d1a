#ifndef ENGINE2D_PLATFORM_CCTIME_H
#define ENGINE2D_PLATFORM_CCTIME_H

#include "platform/CCPlatformMacros.h"

NS_CC_BEGIN

// Seconds and microseconds, as the platform's time-of-day structure.
struct cc_timeval
{
    long tv_sec;
    long tv_usec;
};

// The time of day the director measures its frames with. The source can be replaced, so
// that a frame driver or a test decides how much time passes between frames.
class CCTime
{
public:
    // Fills the time; false when no time can be read.
    typedef bool (*TimeSource)(cc_timeval* now);

    // Fills tp with the current time when tp is not null. Returns 0, or -1 when the source
    // could not read the time. The second argument is ignored.
    static int gettimeofdayEngine2d(cc_timeval* tp, void* tzp);

    // Null restores the system clock.
    static void setTimeSource(TimeSource source);
};

NS_CC_END

#endif
