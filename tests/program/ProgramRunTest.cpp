#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ChildProcess.h"
#include "ScopedSetting.h"
#include "TempDir.h"

namespace {

const char kStartLine[] = "Engine2d: running ";
const char kPngSignature[] = "\x89PNG\r\n\x1a\n";
const char kJpegSignature[] = "\xFF\xD8\xFF";
const std::vector<std::string> kSmallSurface = {"--size", "64x32"};
const std::vector<std::string> kDisplayVariables = {"DISPLAY", "WAYLAND_DISPLAY"};

bool startsWith(const std::string& text, const std::string& start)
{
    return text.compare(0, start.size(), start) == 0;
}

std::vector<std::string> concat(std::vector<std::string> first, const std::vector<std::string>& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// The string table the first scene reads, empty: enough of a resource root to start.
const char kEmptyStringTable[] = {0, 0, 0, 0};

class ProgramRun : public ::testing::Test
{
protected:
    // A resource root holding only an empty string table.
    std::string startableResources(const std::string& name = "resources") const
    {
        dir.writeFile(name + "/res/CH_string.res", std::string(kEmptyStringTable, sizeof(kEmptyStringTable)));
        return dir.pathOf(name);
    }

    // A headless run of a small surface keeping its settings in the test's directory.
    std::vector<std::string> headless(const std::vector<std::string>& more) const
    {
        return concat(concat({"--headless", "--writable", dir.pathOf("writable"), "--resources", startableResources()},
                             kSmallSurface),
                      more);
    }

    testkit::TempDir dir;
};

// More frames than a stopped run draws before its signal arrives.
const char kFarFrameLimit[] = "1000000";

struct StopCase
{
    const char* name;
    const char* signalName;
    int signalNumber;
    std::vector<std::string> frameLimit;
};

void PrintTo(const StopCase& c, std::ostream* os)
{
    *os << c.name;
}

class StoppedRun : public ProgramRun, public ::testing::WithParamInterface<StopCase> {};

// A run told to stop, before its frame limit or without one, finishes the frame, keeps
// the last frame as the screenshot, says how many frames it drew and exits normally.
TEST_P(StoppedRun, EndsCleanlyWithItsScreenshotAndSummary)
{
    const std::string shot = dir.pathOf("stopped.png");
    programtest::ChildProcess game(headless(concat({"--screenshot", shot}, GetParam().frameLimit)));
    ASSERT_TRUE(game.started());
    ASSERT_TRUE(game.waitForLine(kStartLine)) << game.output();
    game.sendSignal(GetParam().signalNumber);
    EXPECT_EQ(0, game.finish()) << game.output();
    const std::string& output = game.output();
    EXPECT_NE(std::string::npos, output.find(std::string("Engine2d: stopped by ") + GetParam().signalName + "\n")) << output;
    EXPECT_NE(std::string::npos, output.find(" drawn\n")) << output;
    EXPECT_NE(std::string::npos, output.find("Engine2d: screenshot written to " + shot + "\n")) << output;
    EXPECT_TRUE(startsWith(dir.readFile("stopped.png"), kPngSignature));
}

INSTANTIATE_TEST_SUITE_P(Signals, StoppedRun,
                         ::testing::Values(StopCase{"SIGINT", "SIGINT", SIGINT, {}},
                                           StopCase{"SIGTERM", "SIGTERM", SIGTERM, {}},
                                           StopCase{"SIGINTBeforeTheFrameLimit", "SIGINT", SIGINT,
                                                    {"--frames", kFarFrameLimit}},
                                           StopCase{"SIGTERMBeforeTheFrameLimit", "SIGTERM", SIGTERM,
                                                    {"--frames", kFarFrameLimit}}),
                         [](const ::testing::TestParamInfo<StopCase>& info) { return std::string(info.param.name); });

// One line says how the run is set up; the last says what it did.
TEST_F(ProgramRun, LogsItsSetUpAndItsFrameCount)
{
    const std::string resources = startableResources("own-resources");
    programtest::ChildProcess game(headless({"--frames", "1", "--scale", "1.5", "--resources", resources,
                                             "--screenshot", dir.pathOf("one.png")}));
    ASSERT_EQ(0, game.finish()) << game.output();
    const std::string& output = game.output();
    EXPECT_NE(std::string::npos,
              output.find("Engine2d: running headless; surface 64x32 pixels at scale 1.5; resources " + resources
                          + "/; writable " + dir.pathOf("writable") + "/; screenshot " + dir.pathOf("one.png") + "\n"))
        << output;
    EXPECT_NE(std::string::npos, output.find("Engine2d: 1 frame drawn\n")) << output;
    EXPECT_EQ(std::string::npos, output.find("Engine2d: engine2d:")) << output;
    EXPECT_EQ(std::string::npos, output.find("Engine2d: \n")) << output;
}

TEST_F(ProgramRun, RunsHeadlessWithoutADisplay)
{
    programtest::ChildProcess game(
        concat({"--frames", "2", "--writable", dir.pathOf("writable"), "--resources", startableResources()}, kSmallSurface),
        kDisplayVariables);
    ASSERT_EQ(0, game.finish()) << game.output();
    EXPECT_NE(std::string::npos, game.output().find("Engine2d: running headless (no display); ")) << game.output();
    EXPECT_NE(std::string::npos, game.output().find("Engine2d: 2 frames drawn\n")) << game.output();
}

// A save killed in an earlier run left its temporary file beside the settings; the next
// start removes it before anything is written, and keeps what is no temporary.
TEST_F(ProgramRun, StartRemovesTemporariesThatKilledWritesLeft)
{
    const pid_t killedWriter = fork();
    if (killedWriter == 0)
    {
        _exit(0);
    }
    waitpid(killedWriter, nullptr, 0);
    const std::string leftover = "UserDefault.xml.tmp-" + std::to_string(killedWriter) + "-0";
    dir.writeFile("writable/" + leftover, "torn");
    dir.writeFile("writable/keep.txt", "kept");

    programtest::ChildProcess game(headless({"--frames", "1"}));
    ASSERT_EQ(0, game.finish()) << game.output();

    EXPECT_FALSE(dir.exists("writable/" + leftover));
    EXPECT_EQ("kept", dir.readFile("writable/keep.txt"));
}

struct ScreenshotCase
{
    const char* name;
    const char* file;
    const char* signature;
};

void PrintTo(const ScreenshotCase& c, std::ostream* os)
{
    *os << c.name;
}

class ScreenshotRun : public ProgramRun, public ::testing::WithParamInterface<ScreenshotCase> {};

TEST_P(ScreenshotRun, IsWrittenInTheFormatItsNameSays)
{
    programtest::ChildProcess game(headless({"--frames", "1", "--screenshot", dir.pathOf(GetParam().file)}));
    ASSERT_EQ(0, game.finish()) << game.output();
    EXPECT_TRUE(startsWith(dir.readFile(GetParam().file), GetParam().signature));
}

INSTANTIATE_TEST_SUITE_P(Names, ScreenshotRun,
                         ::testing::Values(ScreenshotCase{"Png", "shot.png", kPngSignature},
                                           ScreenshotCase{"UpperCasePng", "shot.PNG", kPngSignature},
                                           ScreenshotCase{"Jpg", "shot.jpg", kJpegSignature},
                                           ScreenshotCase{"Jpeg", "shot.jpeg", kJpegSignature}),
                         [](const ::testing::TestParamInfo<ScreenshotCase>& info) {
                             return std::string(info.param.name);
                         });

// Locations that cannot serve are refused before any surface opens, with status 1 and a
// line naming what is missing.
TEST_F(ProgramRun, RefusesLocationsThatCannotServe)
{
    const std::string file = dir.writeFile("plain-file", "x");
    struct Case
    {
        std::vector<std::string> arguments;
        std::string line;
    };
    const std::string empty = dir.makeDir("empty");
    // A folder of the game's files, but not a resource root: its table lies outside "res".
    dir.writeFile("wrong/CH_string.res", std::string(kEmptyStringTable, sizeof(kEmptyStringTable)));
    // A resource root whose table says it holds more entries than it has bytes for.
    dir.writeFile("damaged/res/CH_string.res", std::string("\x7f\x00\x00\x00garbage", 11));
    const std::string writable = dir.makeDir("writable");
    const Case cases[] = {
        {{"--resources", dir.pathOf("missing")},
         "Engine2d: the resource root " + dir.pathOf("missing") + "/ is not a directory\n"},
        {{"--resources", file}, "Engine2d: the resource root " + file + "/ is not a directory\n"},
        {{"--writable", file + "/settings"},
         "Engine2d: the writable directory " + file + "/settings/ cannot be written\n"},
        {{"--resources", empty, "--writable", writable, "--frames", "3"},
         "Engine2d: the resource root " + empty + "/ has no res/CH_string.res; the program cannot start\n"},
        {{"--resources", dir.pathOf("wrong"), "--writable", writable, "--frames", "3"},
         "Engine2d: the resource root " + dir.pathOf("wrong") + "/ has no res/CH_string.res; the program cannot start\n"},
        {{"--resources", dir.pathOf("damaged"), "--writable", writable, "--frames", "3"},
         "Engine2d: the resource root " + dir.pathOf("damaged") +
             "/ has a damaged res/CH_string.res; the program cannot start\n"},
    };
    for (const Case& c : cases)
    {
        programtest::ChildProcess game(concat({"--headless"}, c.arguments));
        EXPECT_EQ(1, game.finish()) << c.line;
        EXPECT_EQ(c.line, game.output());
    }
}

} // namespace

namespace {

// Every shell singleton ends once, users before what they use, after the last frame.
TEST_F(ProgramRun, ShutsTheShellDownInOrderAfterTheLastFrame)
{
    programtest::ChildProcess game(headless({"--frames", "2"}));
    ASSERT_EQ(0, game.finish()) << game.output();
    const std::string& output = game.output();
    const std::vector<std::string> order = {
        "2 frames drawn", "running scene", "reply hook", "welfare script hook", "fight animations", "platform answers", "VideoPlayerManager", "GuideLayer",
        "ShareLayerManager", "InAppPurchaseManager", "PaymentQueue", "StorePlatform", "DataContainer", "ResManager",
        "SceneMgr", "handbook_record", "PlayerRecord", "GameEnable", "StringManager", "CDataManager",
        "MessageCenter", "Client", "protobuf", "pskill_data", "gift_bag_data", "item_to_buy_data", "Lua state",
        "script engine manager", "AnimationHelper", "PlayMusicMgr", "CCArmatureDataManager"};
    size_t at = 0;
    for (const std::string& step : order)
    {
        const std::string line = step == order.front() ? "Engine2d: " + step + "\n" : "Engine2d: shutdown: " + step + "\n";
        const size_t found = output.find(line, at);
        ASSERT_NE(std::string::npos, found) << line << output;
        at = found + line.size();
    }
}

// The launch configures the store platform and analytics from settings and logs no key.
TEST_F(ProgramRun, LaunchSetsTheStorePlatformUpWithoutLoggingItsKeys)
{
    const std::string key = "0123456789abcdef0123456789abcdef";
    testkit::ScopedSetting storeKey("GAME_PP_APP_KEY", key);
    testkit::ScopedSetting analyticsKey("GAME_ANALYTICS_KEY", key.substr(0, 24));
    programtest::ChildProcess game(headless({"--frames", "3"}));
    ASSERT_EQ(0, game.finish()) << game.output();
    const std::string& output = game.output();
    EXPECT_EQ(std::string::npos, output.find(key.substr(0, 24))) << output;
    EXPECT_NE(std::string::npos, output.find("Engine2d: store platform: setRechargeAmount 6\n")) << output;
    EXPECT_NE(std::string::npos, output.find("Engine2d: analytics: setAppVersion 1.0.0\n")) << output;
    EXPECT_NE(std::string::npos, output.find("Engine2d: store platform: update checked 1, newer version 0, forced 0\n"))
        << output;
}

// The log is written for the reader of this build: in English.
TEST_F(ProgramRun, WritesItsLogInEnglish)
{
    programtest::ChildProcess game(headless({"--frames", "3"}));
    ASSERT_EQ(0, game.finish()) << game.output();
    std::istringstream lines(game.output());
    for (std::string line; std::getline(lines, line);)
    {
        EXPECT_TRUE(std::all_of(line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
            << line;
    }
}

} // namespace
