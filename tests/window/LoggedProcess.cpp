#include "LoggedProcess.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

namespace windowtest {

namespace {

[[noreturn]] void execInChild(const std::string& program, const std::vector<std::string>& arguments,
                              const std::vector<std::string>& settings, const std::string& logPath)
{
    setpgid(0, 0);
    // A test killed by its time limit leaves no display, stand-in or game behind.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    // A background job of a shell starts with SIGINT ignored; the child gets the default.
    signal(SIGINT, SIG_DFL);
    signal(SIGTERM, SIG_DFL);
    const int log = open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (log >= 0)
    {
        dup2(log, STDOUT_FILENO);
        dup2(log, STDERR_FILENO);
        close(log);
    }
    for (const std::string& setting : settings)
    {
        putenv(const_cast<char*>(setting.c_str()));
    }
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments)
    {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
}

} // namespace

LoggedProcess::LoggedProcess(const std::string& program, const std::vector<std::string>& arguments,
                             const std::vector<std::string>& settings, const std::string& logPath)
    : m_pid(-1), m_status(-1)
{
    const pid_t pid = fork();
    if (pid == 0)
    {
        execInChild(program, arguments, settings, logPath);
    }
    if (pid > 0)
    {
        // Set on both sides, so that a stop right after the start reaches the whole group.
        setpgid(pid, pid);
    }
    m_pid = pid;
}

LoggedProcess::~LoggedProcess()
{
    stop();
}

bool LoggedProcess::running()
{
    if (m_pid <= 0)
    {
        return false;
    }
    int status = 0;
    if (waitpid(m_pid, &status, WNOHANG) == m_pid)
    {
        m_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        m_pid = -1;
        return false;
    }
    return true;
}

int LoggedProcess::stop()
{
    if (m_pid <= 0)
    {
        return m_status;
    }
    kill(-m_pid, SIGTERM);
    int status = 0;
    if (waitpid(m_pid, &status, 0) == m_pid)
    {
        m_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    m_pid = -1;
    return m_status;
}

} // namespace windowtest
