/*
 * Returns the installed source's time, or the system's local time while the source is empty, as it
 * is at first.
 */
#include "Common/LocalClock.h"

LocalClock::Source& LocalClock::source()
{
    static Source current;
    return current;
}

std::tm LocalClock::now()
{
    if (source())
    {
        return source()();
    }
    const std::time_t seconds = std::time(nullptr);
    std::tm local{};
    localtime_r(&seconds, &local);
    return local;
}

void LocalClock::setSource(Source source)
{
    LocalClock::source() = std::move(source);
}
