#include <signal.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ChildProcess.h"
#include "TempDir.h"

namespace {

const char kStartLine[] = "Engine2d: running ";
const char kPngSignature[] = "\x89PNG\r\n\x1a\n";
// More frames than the run draws before its signal arrives.
const char kFarFrameLimit[] = "1000000";
// As many frames as a headless run of the script draws.
const char kHeadlessRunFrames[] = "120";
const char kNothingToDo[] = "#!/usr/bin/env bash\n";

std::string readWhole(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

struct ScriptStopCase
{
    const char* name;
    int signalNumber;
};

void PrintTo(const ScriptStopCase& c, std::ostream* os)
{
    *os << c.name;
}

// The run script in a tree of its own: the checked-in scripts beside this build's game
// and stand-in, with installing and building left out.
class RunScriptTree : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const char* script : {"run.sh", "standin.sh"})
        {
            dir.writeFile(std::string("tree/scripts/") + script, readWhole(std::string(GAME_SCRIPT_DIR "/") + script));
        }
        dir.writeFile("tree/scripts/install-deps.sh", kNothingToDo);
        dir.writeFile("tree/scripts/build.sh", kNothingToDo);
        dir.makeDir("tree/build/release/tools/server");
        std::filesystem::create_symlink(GAME_EXECUTABLE, dir.pathOf("tree/build/release/game"));
        std::filesystem::create_symlink(STANDIN_EXECUTABLE, dir.pathOf("tree/build/release/tools/server/standin"));
        std::filesystem::create_symlink(SAMPLE_RESOURCE_DIR, dir.pathOf("tree/build/release/sample_resources"));
        std::filesystem::create_symlink(UPDATE_KEY_DIR, dir.pathOf("tree/build/release/update_key"));
    }

    std::vector<std::string> arguments(const char* frames) const
    {
        return {dir.pathOf("tree/scripts/run.sh"), "--size", "64x32", "--writable", dir.makeDir("writable"),
                "--frames", frames};
    }

    testkit::TempDir dir;
};

class RunScript : public RunScriptTree, public ::testing::WithParamInterface<ScriptStopCase> {};

// A stop sent to the script alone reaches the game, which keeps its last frame and ends
// normally; the stand-in stops after it and the script ends with the game's status.
TEST_P(RunScript, PassesAStopToTheGameAndWaitsForIt)
{
    programtest::ChildProcess script("/bin/bash", arguments(kFarFrameLimit), {"DISPLAY", "WAYLAND_DISPLAY", "GAME_SERVER"});
    ASSERT_TRUE(script.started());
    ASSERT_TRUE(script.waitForLine(kStartLine)) << script.output();
    script.sendSignal(GetParam().signalNumber);
    EXPECT_EQ(0, script.waitForExit()) << script.output();

    const std::string log = dir.readFile("tree/build/release/game.log");
    EXPECT_NE(std::string::npos, log.find(std::string("Engine2d: stopped by ") + GetParam().name + "\n")) << log;
    EXPECT_NE(std::string::npos, log.find("Engine2d: screenshot written to ")) << log;
    EXPECT_EQ(0u, dir.readFile("tree/build/release/screenshot.png").find(kPngSignature));
    EXPECT_FALSE(dir.exists("tree/build/release/standin/standin.pid"));
}

INSTANTIATE_TEST_SUITE_P(Signals, RunScript,
                         ::testing::Values(ScriptStopCase{"SIGINT", SIGINT}, ScriptStopCase{"SIGTERM", SIGTERM}),
                         [](const ::testing::TestParamInfo<ScriptStopCase>& info) {
                             return std::string(info.param.name);
                         });

// A resource root that lacks the layout of the first shared layer the login screen builds
// (the hero list bar's), or holds a damaged one: the run gets past the update and ends at
// that screen with status 1 and a line naming the file, never an abort.
TEST_F(RunScriptTree, AMissingOrDamagedLayoutEndsTheRunNamingTheFile)
{
    const char* const damagedContents[] = {nullptr, "{\"widgetTree\": [1, 2"};
    for (const char* damaged : damagedContents)
    {
        testkit::TempDir resources;
        // The string table lets the run start; the update brings the rest but that layout.
        resources.writeFile("res/CH_string.res", std::string(4, '\0'));
        if (damaged)
        {
            resources.writeFile("res/CH_MyHeroList.json.ljs", damaged);
        }
        // The run must end by itself once the update is in, however many frames the
        // download takes: a frame limit would race the update's worker.
        std::vector<std::string> args = arguments(kFarFrameLimit);
        args.insert(args.end(), {"--resources", resources.path()});
        programtest::ChildProcess script("/bin/bash", args, {"DISPLAY", "WAYLAND_DISPLAY", "GAME_SERVER"});
        EXPECT_EQ(1, script.finish()) << script.output();
        EXPECT_NE(std::string::npos,
                  script.output().find("Engine2d: res/CH_MyHeroList.json.ljs: the layout could not be read; "
                                       "the program cannot go on\n"))
            << script.output();
        EXPECT_EQ(std::string::npos, script.output().find("Assert")) << script.output();
    }
}

// A normal headless run, on a machine without a sound card or sound server: the game plays
// into OpenAL's null device and says so at most once, none of ALSA's complaints reach the
// log, and no line of the log reads as a fault.
TEST_F(RunScriptTree, ANormalRunLogsNoFault)
{
    programtest::ChildProcess script("/bin/bash", arguments(kHeadlessRunFrames),
                                     {"DISPLAY", "WAYLAND_DISPLAY", "GAME_SERVER", "ALSOFT_DRIVERS",
                                      "XDG_RUNTIME_DIR", "PULSE_SERVER"});
    ASSERT_EQ(0, script.finish()) << script.output();
    const std::string log = dir.readFile("tree/build/release/game.log");
    EXPECT_EQ(std::string::npos, log.find("ALSA")) << log;
    const std::string soundLine = "Engine2d: audio: no sound card or sound server found";
    const size_t first = log.find(soundLine);
    EXPECT_TRUE(first == std::string::npos || log.find(soundLine, first + 1) == std::string::npos) << log;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);)
    {
        EXPECT_EQ(std::string::npos, line.find("error")) << line;
        EXPECT_EQ(std::string::npos, line.find("ERROR")) << line;
    }
}

} // namespace
