/*
 * Swaps the engine's time source for a function that reads a file-wide count of seconds, which the
 * methods move or make fail. Count and flag are shared statics, so the constructor resets both
 * before it installs the reader; the destructor sets the source to null.
 */
#include "FixedStepClock.h"

#include <cmath>

#include "platform/CCTime.h"

namespace testkit {

namespace {

// Far from zero, so that moving backwards never reaches negative time.
const double kStartSeconds = 1000.0;
const double kMicrosecondsPerSecond = 1000000.0;

double s_seconds = kStartSeconds;
bool s_failing = false;

bool readFixedClock(engine2d::cc_timeval* now)
{
    if (s_failing)
    {
        return false;
    }
    // Splitting one rounded total keeps both fields consistent: 1000 s plus 1/60 s is 1000016667,
    // so 1000 s and 16667 µs.
    const long long micros = std::llround(s_seconds * kMicrosecondsPerSecond);
    now->tv_sec = static_cast<long>(micros / 1000000);
    now->tv_usec = static_cast<long>(micros % 1000000);
    return true;
}

} // namespace

FixedStepClock::FixedStepClock()
{
    s_seconds = kStartSeconds;
    s_failing = false;
    engine2d::CCTime::setTimeSource(readFixedClock);
}

FixedStepClock::~FixedStepClock()
{
    engine2d::CCTime::setTimeSource(nullptr);
}

void FixedStepClock::step()
{
    advance(kFrame);
}

void FixedStepClock::advance(double seconds)
{
    s_seconds += seconds;
}

void FixedStepClock::setFailing(bool failing)
{
    s_failing = failing;
}

double FixedStepClock::now() const
{
    return s_seconds;
}

} // namespace testkit
