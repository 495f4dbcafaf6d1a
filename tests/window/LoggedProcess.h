#ifndef TESTS_WINDOW_LOGGEDPROCESS_H
#define TESTS_WINDOW_LOGGEDPROCESS_H

#include <sys/types.h>

#include <string>
#include <vector>

namespace windowtest {

// A program run as a child in a process group of its own, its standard output and error
// written to a log file, so that a long run never waits on a full pipe. Stopped with
// SIGTERM (the group) when the object goes.
class LoggedProcess
{
public:
    // The child gets the test's environment with the settings ("NAME=value") added.
    LoggedProcess(const std::string& program, const std::vector<std::string>& arguments,
                  const std::vector<std::string>& settings, const std::string& logPath);
    ~LoggedProcess();
    LoggedProcess(const LoggedProcess&) = delete;
    LoggedProcess& operator=(const LoggedProcess&) = delete;

    bool started() const { return m_pid > 0; }
    bool running();
    // SIGTERM to the group; waits for the child. Its exit status, or -1 when it did not
    // exit normally.
    int stop();

private:
    pid_t m_pid;
    int m_status;
};

} // namespace windowtest

#endif
