#include "StandInClient.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

namespace {

// The command's standard output; the exit status in `status`.
std::string runCommand(const std::string& command, int& status)
{
    std::string output;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
    {
        status = -1;
        return output;
    }
    char buffer[256];
    size_t n = 0;
    // The read ends only when every writer has closed the pipe, so a process that the command
    // leaves running must not hold on to this output, or the loop would not return.
    while ((n = std::fread(buffer, 1, sizeof(buffer), pipe)) > 0)
    {
        output.append(buffer, n);
    }
    // This is a wait status rather than the bare exit code, so the tests compare it with 0 only.
    status = ::pclose(pipe);
    return output;
}

std::map<std::string, std::string> settingsOf(const std::string& output)
{
    std::map<std::string, std::string> settings;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line))
    {
        // Cut at the first equals sign, so a value may contain more of them; lines without one are
        // ignored.
        const size_t equals = line.find('=');
        if (equals != std::string::npos)
        {
            settings[line.substr(0, equals)] = line.substr(equals + 1);
        }
    }
    return settings;
}

bool processAlive(pid_t pid)
{
    // Signal 0 delivers nothing and only checks the process. Any error but ESRCH, such as missing
    // permission, still means that it exists.
    return ::kill(pid, 0) == 0 || errno != ESRCH;
}

// What the run command does with the stand-in: start it, hand its address to the game's
// settings, stop it by its PID.
TEST(RunCommandStandIn, StartsHandsOverAndStopsByPid)
{
    testkit::TempDir state;
    int status = 0;
    const std::string output = runCommand(std::string("bash ") + STANDIN_SCRIPT + " start " + STANDIN_EXECUTABLE +
                                              " " + state.path() + " --quiet",
                                          status);
    ASSERT_EQ(0, status) << output;
    const std::map<std::string, std::string> settings = settingsOf(output);
    ASSERT_EQ(1u, settings.count("GAME_SERVER_URL")) << output;
    EXPECT_EQ(settings.at("GAME_SERVER_URL"), settings.at("GAME_ACCOUNT_HOST"));
    EXPECT_EQ(settings.at("GAME_SERVER_URL"), settings.at("GAME_RESOURCE_URL"));

    const std::string base = settings.at("GAME_SERVER_URL");
    const std::string prefix = "http://127.0.0.1:";
    ASSERT_EQ(0u, base.find(prefix));
    const int port = std::stoi(base.substr(prefix.size()));
    EXPECT_EQ(101, standintest::sendToAccountHost(port, "GET", "/servers?source=pp").envelope().id());

    const pid_t pid = static_cast<pid_t>(std::stol(state.readFile("standin.pid")));
    ASSERT_TRUE(processAlive(pid));
    runCommand(std::string("bash ") + STANDIN_SCRIPT + " stop " + state.path(), status);
    EXPECT_EQ(0, status);
    EXPECT_FALSE(state.exists("standin.pid"));
    // Status 0 means that no HTTP reply came back from the port after the stop.
    EXPECT_EQ(0, standintest::sendToAccountHost(port, "GET", "/servers").status);
}

TEST(RunCommandStandIn, StopWithoutAStartedStandInDoesNothing)
{
    testkit::TempDir state;
    int status = 0;
    runCommand(std::string("bash ") + STANDIN_SCRIPT + " stop " + state.path(), status);
    EXPECT_EQ(0, status);
}

} // namespace
