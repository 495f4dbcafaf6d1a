/*
 * Swaps in a handler that only records the signal's number in a variable shared by the file, which
 * received() reads; the destructor puts back the actions the constructor saved.
 */
#include "StopSignals.h"

namespace {

// A type that a signal handler may write; a later signal replaces an earlier one.
volatile sig_atomic_t s_received = 0;

void noteSignal(int signalNumber)
{
    s_received = signalNumber;
}

void install(int signalNumber, struct sigaction* previous)
{
    struct sigaction action = {};
    action.sa_handler = noteSignal;
    sigemptyset(&action.sa_mask);
    sigaction(signalNumber, &action, previous);
}

} // namespace

StopSignals::StopSignals()
{
    // Cleared before the handlers go in, so a signal that arrives straight after installation is
    // not wiped out.
    s_received = 0;
    install(SIGINT, &m_previousInterrupt);
    install(SIGTERM, &m_previousTerminate);
}

StopSignals::~StopSignals()
{
    sigaction(SIGINT, &m_previousInterrupt, nullptr);
    sigaction(SIGTERM, &m_previousTerminate, nullptr);
}

int StopSignals::received() const
{
    return s_received;
}

const char* StopSignals::nameOf(int signalNumber)
{
    return signalNumber == SIGINT ? "SIGINT" : "SIGTERM";
}
