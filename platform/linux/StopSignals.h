#ifndef PLATFORM_LINUX_STOPSIGNALS_H
#define PLATFORM_LINUX_STOPSIGNALS_H

#include <signal.h>

// While it lives, SIGINT and SIGTERM do not end the process: they are noted, and the
// frame loop stops at the next frame so the run can finish its work (screenshot,
// summary, settings) and exit normally. The previous handlers come back afterwards.
class StopSignals
{
public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // The signal received, or 0.
    int received() const;
    // "SIGINT" or "SIGTERM" for a received signal.
    static const char* nameOf(int signalNumber);

private:
    struct sigaction m_previousInterrupt;
    struct sigaction m_previousTerminate;
};

#endif
