/*
 * Reads the time of day through a replaceable function pointer, which starts as the system clock
 * and is never null.
 */
#include "platform/CCTime.h"

#include <sys/time.h>

NS_CC_BEGIN

namespace {

bool readSystemClock(cc_timeval* now)
{
    struct timeval tv;
    if (gettimeofday(&tv, nullptr) != 0)
    {
        return false;
    }
    now->tv_sec = tv.tv_sec;
    now->tv_usec = tv.tv_usec;
    return true;
}

CCTime::TimeSource s_timeSource = readSystemClock;

} // namespace

int CCTime::gettimeofdayEngine2d(cc_timeval* tp, void* tzp)
{
    CC_UNUSED_PARAM(tzp);
    // With a null tp the source is not asked and the call counts as a success.
    if (!tp)
    {
        return 0;
    }
    return s_timeSource(tp) ? 0 : -1;
}

void CCTime::setTimeSource(TimeSource source)
{
    s_timeSource = source ? source : readSystemClock;
}

NS_CC_END
