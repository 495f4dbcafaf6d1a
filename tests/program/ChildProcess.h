#ifndef TESTS_PROGRAM_CHILDPROCESS_H
#define TESTS_PROGRAM_CHILDPROCESS_H

#include <sys/types.h>

#include <string>
#include <vector>

namespace programtest {

// The game executable of this build run as a child, its standard output and error read
// through one pipe. The child starts with the default disposition of SIGINT and SIGTERM,
// whatever the test runner inherited (a background job of a shell ignores SIGINT).
class ChildProcess
{
public:
    enum LeakCheck
    {
        kCheckLeaks,
        // For runs that end before the engine starts: the check at exit costs a second.
        kSkipLeakCheck,
    };

    // The child gets the test's environment less the variables named.
    explicit ChildProcess(const std::vector<std::string>& arguments,
                          const std::vector<std::string>& removedVariables = {}, LeakCheck leakCheck = kCheckLeaks);
    // Another program than the game, found by its path; it and everything it starts form
    // a process group of their own, which goes away with this object.
    ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                 const std::vector<std::string>& removedVariables);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return m_pid > 0; }
    // Reads output until a line holding the text has arrived; false at the end of the output.
    bool waitForLine(const std::string& text);
    void sendSignal(int signalNumber);
    // Reads the rest of the output and waits for the child; its exit status, or -1 when
    // it did not exit normally.
    int finish();
    // Waits for the child alone, whoever else still holds its output open; its exit
    // status, or -1 when it did not exit normally.
    int waitForExit();
    // Everything the child wrote so far.
    const std::string& output() const { return m_output; }

private:
    void spawn(const std::string& program, const std::vector<std::string>& arguments,
               const std::vector<std::string>& removedVariables, LeakCheck leakCheck);
    bool readMore();

    pid_t m_pid;
    pid_t m_group;
    int m_readEnd;
    std::string m_output;
};

} // namespace programtest

#endif
