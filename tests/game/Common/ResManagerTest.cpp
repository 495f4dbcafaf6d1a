/*
 * Checks how ResManager forms resource paths: the folder and suffix of the builders, the result
 * buffers it reuses in turn, and the limit of 99 characters. A table feeds one parameterised test,
 * and single tests cover the buffer and length rules.
 */
#include <set>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "Common/ResManager.h"
#include "GameShellFixture.h"
#include "LogCapture.h"

namespace {

class ResManagerTest : public GameShellFixture
{
protected:
    ResManager* paths() { return ResManager::GetSingletonPtr(); }
};

struct PathCase
{
    const char* name;
    // A pointer to a member function, so one test body can run whichever builder the row names.
    const char* (ResManager::*builder)(const char*);
    const char* given;
    const char* expected;
};

// Parameters print as their case name.
void PrintTo(const PathCase& c, std::ostream* os)
{
    *os << c.name;
}

const PathCase kPathCases[] = {
    {"Path", &ResManager::GetPath, "hero.bin", "res/hero.bin"},
    {"Image", &ResManager::GetImagePath, "CH_string.res", "res/CH_string.res"},
    {"Script", &ResManager::GetScriptPath, "protobuf", "res/script/protobuf"},
    {"ScriptFolder", &ResManager::GetScriptPath, "", "res/script/"},
    {"Animation", &ResManager::GetAnimationPath, "run.plist", "res/anim/run.plist"},
    {"Sound", &ResManager::GetSoudnPath, "back.mp3", "res/music/back.mp3"},
    {"Layout", &ResManager::GetJsonPath, "Login", "res/CH_Login.ljs"},
    {"Widget", &ResManager::GetUIPath, "btn_close", "btn_close"},
};

class ResManagerPaths : public ResManagerTest, public ::testing::WithParamInterface<PathCase>
{
};

TEST_P(ResManagerPaths, AreFormedUnderTheResourceFolder)
{
    EXPECT_STREQ(GetParam().expected, (paths()->*GetParam().builder)(GetParam().given));
}

// The row's name becomes the end of the test's name, so it must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Builders, ResManagerPaths, ::testing::ValuesIn(kPathCases),
                         [](const ::testing::TestParamInfo<PathCase>& info) { return std::string(info.param.name); });

TEST_F(ResManagerTest, WidgetNamesComeBackUnchanged)
{
    const char* name = "btn_close";
    // Both sides are pointers, so this compares addresses: the caller's own string must come back,
    // not a copy.
    EXPECT_EQ(name, paths()->GetUIPath(name));
}

TEST_F(ResManagerTest, TwelvePathsStayValidAndTheThirteenthReusesTheFirstBuffer)
{
    // A set of pointers orders by address, so its size counts different buffers, not different
    // texts.
    std::set<const char*> buffers;
    const char* first = paths()->GetImagePath("0.png");
    buffers.insert(first);
    for (int i = 1; i < 12; ++i)
    {
        buffers.insert(paths()->GetImagePath((std::to_string(i) + ".png").c_str()));
    }
    EXPECT_EQ(12u, buffers.size());
    EXPECT_STREQ("res/0.png", first);

    // The thirteenth call goes through another builder, which shows that the builders share one
    // ring of buffers.
    EXPECT_EQ(first, paths()->GetAnimationPath("a.plist"));
    EXPECT_STREQ("res/anim/a.plist", first);
}

TEST_F(ResManagerTest, PathOfNinetyNineCharactersFitsAndALongerOneIsRefused)
{
    // "res/" takes 4 characters, so 95 more make exactly 99 and the 96 used below make 100.
    const std::string fits(95, 'x');
    EXPECT_EQ("res/" + fits, paths()->GetPath(fits.c_str()));

    testkit::LogCapture log;
    const std::string tooLong(96, 'x');
    const char* refused = paths()->GetPath(tooLong.c_str());
    EXPECT_STREQ("", refused);
    EXPECT_EQ(std::vector<std::string>{"Engine2d: ResManager: the path of " + tooLong + " is longer than 99 characters, refused"},
              log.lines());
    EXPECT_STREQ("", paths()->GetJsonPath(std::string(1000, 'y').c_str()));
    // A refusal must not spoil the call after it.
    EXPECT_STREQ("res/next.png", paths()->GetImagePath("next.png"));
}

} // namespace
