#ifndef GAME_COMMON_LOCALCLOCK_H
#define GAME_COMMON_LOCALCLOCK_H

#include <ctime>
#include <functional>

// The local wall-clock time the screens show countdowns from. Tests put a fixed time in.
class LocalClock
{
public:
    typedef std::function<std::tm()> Source;

    static std::tm now();
    // An empty source restores the system's local time.
    static void setSource(Source source);

private:
    static Source& source();
};

#endif
