/*
 * Starts a program in its own process group with its standard output and error joined in one pipe,
 * so a test can wait for a line, send a signal and collect the exit code. Both constructors go
 * through spawn, and waitForLine and finish gather the output through readMore. A positive m_pid
 * means a child still has to be waited for, and a positive m_group means the destructor must kill
 * the group.
 */
#include "ChildProcess.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

extern char** environ;

namespace programtest {

namespace {

const std::size_t kReadChunk = 4096;
// The test runner's own leak-check options name its suppressions; the child gets the same.
const char kLsanVariable[] = "LSAN_OPTIONS";
const char kAsanVariable[] = "ASAN_OPTIONS";
// Matched suppressions would be listed on the child's output.
const char kQuietSuppressions[] = ":print_suppressions=0";

bool isNamed(const char* variable, const std::string& name)
{
    // The equals sign has to follow directly, so the name "LSAN" does not match
    // "LSAN_OPTIONS=...".
    return std::strncmp(variable, name.c_str(), name.size()) == 0 && variable[name.size()] == '=';
}

std::vector<std::string> childEnvironment(std::vector<std::string> removedVariables, ChildProcess::LeakCheck leakCheck)
{
    // The inherited values are left out because new ones are appended below; otherwise each name
    // would appear twice.
    removedVariables.push_back(kLsanVariable);
    removedVariables.push_back(kAsanVariable);
    std::vector<std::string> variables;
    for (char** variable = environ; *variable; ++variable)
    {
        bool removed = false;
        for (const std::string& name : removedVariables)
        {
            removed = removed || isNamed(*variable, name);
        }
        if (!removed)
        {
            variables.push_back(*variable);
        }
    }
    variables.push_back(std::string(kLsanVariable) + "=" + GAME_LSAN_OPTIONS + kQuietSuppressions);
    variables.push_back(std::string(kAsanVariable) + "=detect_leaks="
                        + (leakCheck == ChildProcess::kCheckLeaks ? "1" : "0"));
    return variables;
}

std::vector<char*> pointersTo(std::vector<std::string>& texts)
{
    std::vector<char*> pointers;
    for (std::string& text : texts)
    {
        // Points into the strings themselves, so the vector must stay alive and unchanged while
        // the pointers are in use.
        pointers.push_back(&text[0]);
    }
    // The spawn call finds the end of both arrays by this null.
    pointers.push_back(nullptr);
    return pointers;
}

} // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& arguments,
                           const std::vector<std::string>& removedVariables, LeakCheck leakCheck)
    : m_pid(-1)
    , m_group(-1)
    , m_readEnd(-1)
{
    spawn(GAME_EXECUTABLE, arguments, removedVariables, leakCheck);
}

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                           const std::vector<std::string>& removedVariables)
    : m_pid(-1)
    , m_group(-1)
    , m_readEnd(-1)
{
    spawn(program, arguments, removedVariables, kCheckLeaks);
}

void ChildProcess::spawn(const std::string& program, const std::vector<std::string>& arguments,
                         const std::vector<std::string>& removedVariables, LeakCheck leakCheck)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
    {
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
    // The closes follow both dup2 calls, which still need the write end.
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);

    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    // Ignored signals stay ignored across a program start, so these two are reset for the child to
    // react to sendSignal.
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGTERM);
    sigset_t unblocked;
    sigemptyset(&unblocked);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setsigmask(&attributes, &unblocked);
    // Zero makes the child the leader of a new group whose id is its own pid, which is why m_group
    // is later set from m_pid.
    posix_spawnattr_setpgroup(&attributes, 0);
    // Without these flags the attributes set above are not applied.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETPGROUP);

    std::vector<std::string> argv = {program};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<std::string> environment = childEnvironment(removedVariables, leakCheck);
    std::vector<char*> argvPointers = pointersTo(argv);
    std::vector<char*> environmentPointers = pointersTo(environment);
    if (posix_spawn(&m_pid, program.c_str(), &actions, &attributes, argvPointers.data(),
                    environmentPointers.data()) != 0)
    {
        m_pid = -1;
    }
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must give up its write end, or reading would never reach the end of the output.
    close(pipeEnds[1]);
    m_readEnd = pipeEnds[0];
    m_group = m_pid;
}

ChildProcess::~ChildProcess()
{
    if (m_group > 0)
    {
        // A negative pid addresses the whole group, including processes the child started. It
        // comes before the wait, which could otherwise block on a running child.
        kill(-m_group, SIGKILL);
    }
    if (m_pid > 0)
    {
        waitpid(m_pid, nullptr, 0);
    }
    if (m_readEnd >= 0)
    {
        close(m_readEnd);
    }
}

bool ChildProcess::readMore()
{
    char buffer[kReadChunk];
    ssize_t count = 0;
    do
    {
        // A read interrupted by a signal is repeated. End of output and other errors both return
        // false.
        count = read(m_readEnd, buffer, sizeof(buffer));
    } while (count < 0 && errno == EINTR);
    if (count <= 0)
    {
        return false;
    }
    m_output.append(buffer, static_cast<std::size_t>(count));
    return true;
}

bool ChildProcess::waitForLine(const std::string& text)
{
    while (true)
    {
        const std::size_t found = m_output.find(text);
        // The newline must follow the text, so a half-received line keeps the loop reading. The
        // search covers all output so far, so a line that arrived earlier matches at once.
        if (found != std::string::npos && m_output.find('\n', found) != std::string::npos)
        {
            return true;
        }
        if (!readMore())
        {
            return false;
        }
    }
}

void ChildProcess::sendSignal(int signalNumber)
{
    // After the child is collected m_pid is -1, and kill with -1 would signal every process it may
    // reach.
    if (m_pid > 0)
    {
        kill(m_pid, signalNumber);
    }
}

int ChildProcess::finish()
{
    if (m_pid <= 0)
    {
        return -1;
    }
    // Draining comes before waiting, because a child blocked on a full pipe would never exit.
    while (readMore())
    {
    }
    // Nothing of the group holds the output open any more.
    m_group = -1;
    return waitForExit();
}

int ChildProcess::waitForExit()
{
    if (m_pid <= 0)
    {
        return -1;
    }
    int status = 0;
    waitpid(m_pid, &status, 0);
    // Keeps the destructor from waiting again for a child already collected.
    m_pid = -1;
    // An exit code of 3 returns 3, while a child ended by a signal gives -1, the same as one that
    // never started.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace programtest
