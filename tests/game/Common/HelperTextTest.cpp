/*
 * Checks the parts of Helper that yield text, sprites and animations: time strings, splitting,
 * character counts, item frames, bill numbers, digit images and armature playback. Plain text
 * rules run from parameter tables. The sprite and armature tests need a headless GL context and
 * write their images or exported JSON into a temporary resource tree before calling Helper. Shared
 * managers outlive a single test, so the fixtures purge them in TearDown to keep one test's
 * resources out of the next.
 */
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Common/Helper.h"
#include "Common/ResManager.h"
#include "EngineReset.h"
#include "Editor/Armature/CCArmature.h"
#include "Editor/Armature/animation/CCArmatureAnimation.h"
#include "Editor/Armature/utils/CCArmatureDataManager.h"
#include "Editor/GUI/UIWidget.h"
#include "Game/Record/PlayerRecord.h"
#include "HeadlessGL.h"
#include "ImageFixtures.h"
#include "ResourceTreeFixture.h"
#include "SpriteTestKit.h"
#include "CCConfiguration.h"
#include "sprite_nodes/CCSprite.h"

using engine2d::CCPoint;
using engine2d::CCSprite;

namespace {

void expectPoint(float x, float y, const CCPoint& point)
{
    EXPECT_FLOAT_EQ(x, point.x);
    EXPECT_FLOAT_EQ(y, point.y);
}

// Writes a file under the directory, making its folders.
void writeUnder(const testkit::TempDir& dir, const std::string& name, const imagefixtures::Bytes& bytes)
{
    const std::filesystem::path path = std::filesystem::path(dir.path()) / name;
    // An ofstream-style write does not make folders, so the parents of a path such as res/anim
    // must exist first.
    std::filesystem::create_directories(path.parent_path());
    imagefixtures::writeFile(path.string(), bytes);
}

struct TimeCase
{
    const char* name;
    int seconds;
    // Counts the terminator too: a size of 5 leaves four characters, which cuts 01:02:05 to 01:0,
    // and a size of 1 leaves room for the terminator alone.
    size_t size;
    const char* text;
};

void PrintTo(const TimeCase& value, std::ostream* out)
{
    *out << value.name;
}

class TimeStringTest : public ::testing::TestWithParam<TimeCase>
{
};

TEST_P(TimeStringTest, WritesHoursMinutesAndSecondsWithinTheBuffer)
{
    char text[32];
    // Filling with x makes a missing or misplaced terminator visible, because the comparison would
    // then run on into the x bytes. Cut text still returns 1, the same as text that fits.
    std::memset(text, 'x', sizeof(text));
    EXPECT_EQ(1, Helper::getTimeString(GetParam().seconds, text, GetParam().size));
    EXPECT_STREQ(GetParam().text, text);
}

INSTANTIATE_TEST_SUITE_P(Texts, TimeStringTest,
                         ::testing::Values(TimeCase{"OneHourTwoMinutesFive", 3725, 32, "01:02:05"},
                                           TimeCase{"Zero", 0, 32, "00:00:00"},
                                           TimeCase{"HoursPastTwoDigits", 360000, 32, "100:00:00"},
                                           TimeCase{"CutToTheBuffer", 3725, 5, "01:0"},
                                           TimeCase{"OneByteBufferHoldsTheEndOnly", 3725, 1, ""}),
                         [](const ::testing::TestParamInfo<TimeCase>& info) { return info.param.name; });

TEST(TimeValueTest, SplitsIntoTheThreeParts)
{
    // Start values that no part of the result can equal show that each output is written. 360125
    // is 100 x 3600 + 2 x 60 + 5, and the hours are not wrapped at a day.
    int hours = -1;
    int minutes = -1;
    int seconds = -1;
    EXPECT_EQ(1, Helper::getTimeValue(360125, hours, minutes, seconds));
    EXPECT_EQ(100, hours);
    EXPECT_EQ(2, minutes);
    EXPECT_EQ(5, seconds);
}

struct SplitCase
{
    const char* name;
    const char* source;
    const char* separator;
    std::vector<std::string> pieces;
};

void PrintTo(const SplitCase& value, std::ostream* out)
{
    *out << value.name;
}

class SplitTest : public ::testing::TestWithParam<SplitCase>
{
};

// The return value must equal the number of pieces stored. For a,,b, the empty piece between the
// two commas is kept, while the empty rest after the last comma is dropped. An empty separator,
// which could otherwise match without moving forward, gives the source as one piece, or none when
// the source is empty too.
TEST_P(SplitTest, KeepsEmptyPiecesButNoEmptyRest)
{
    std::vector<std::string> pieces;
    EXPECT_EQ(static_cast<int>(GetParam().pieces.size()),
              Helper::str_split(GetParam().source, GetParam().separator, pieces));
    EXPECT_EQ(GetParam().pieces, pieces);
}

INSTANTIATE_TEST_SUITE_P(
    Pieces, SplitTest,
    ::testing::Values(SplitCase{"EmptyPieceInsideAndTrailingSeparator", "a,,b,", ",", {"a", "", "b"}},
                      SplitCase{"LeadingSeparator", ",a", ",", {"", "a"}},
                      SplitCase{"EmptySource", "", ",", {}},
                      SplitCase{"NoSeparator", "abc", ";", {"abc"}},
                      SplitCase{"LongSeparator", "a::b::", "::", {"a", "b"}},
                      SplitCase{"EmptySeparatorGivesTheSource", "a,b", "", {"a,b"}},
                      SplitCase{"EmptySeparatorAndSource", "", "", {}}),
    [](const ::testing::TestParamInfo<SplitCase>& info) { return info.param.name; });

TEST(CharCountTest, CountsCharactersNotBytes)
{
    EXPECT_EQ(0, Helper::_calcCharCount(""));
    EXPECT_EQ(0, Helper::_calcCharCount(nullptr));
    // Three two-byte UTF-8 characters and one ASCII letter: seven bytes, four characters. The line
    // below has two characters of three bytes each. A null pointer counts as empty.
    EXPECT_EQ(4, Helper::_calcCharCount("\xc3\xa9\xc3\xa9\xc3\xa9x"));
    EXPECT_EQ(2, Helper::_calcCharCount("\xe8\xbf\xb7\xe4\xbd\xa0"));
}

struct FrameCase
{
    int grade;
    const char* path;
};

class ItemFrameTest : public ::testing::TestWithParam<FrameCase>
{
protected:
    // The frame lookup can leave the shared ResManager behind, so it is destroyed after each case.
    void TearDown() override { ResManager::destroy(); }
};

TEST_P(ItemFrameTest, GradesPickTheirBandsFrame)
{
    EXPECT_STREQ(GetParam().path, Helper::getItemBgByStar(GetParam().grade));
}

// The figures fit bands of five grades: 7 + (grade - 1) / 5 gives 7 for grade 5, 8 for grade 6 and
// 11 for grade 25. Grades outside 1 to 25 fall back to the first frame.
INSTANTIATE_TEST_SUITE_P(Grades, ItemFrameTest,
                         ::testing::Values(FrameCase{5, "res/S_wk7.png"}, FrameCase{6, "res/S_wk8.png"},
                                           FrameCase{25, "res/S_wk11.png"}, FrameCase{0, "res/S_wk7.png"},
                                           FrameCase{26, "res/S_wk7.png"}, FrameCase{-3, "res/S_wk7.png"}),
                         [](const ::testing::TestParamInfo<FrameCase>& info) {
                             // A test name may not contain a minus sign, so -3 becomes
                             // GradeMinus3.
                             return "Grade" + std::string(info.param.grade < 0 ? "Minus" : "") +
                                    std::to_string(std::abs(info.param.grade));
                         });

TEST(BillNumberTest, AThousandNumbersInOneRunAllDifferAndAreDigests)
{
    PlayerRecord::GetSingletonPtr()->setID("1001");
    std::set<std::string> numbers;
    // regex_match tests the whole string, so a number must be exactly 32 lower-case hexadecimal
    // digits.
    const std::regex digest("[0-9a-f]{32}");
    for (int i = 0; i < 1000; ++i)
    {
        const std::string number = Helper::haima_create_order();
        EXPECT_TRUE(std::regex_match(number, digest)) << number;
        numbers.insert(number);
    }
    // A set drops duplicates, so 1000 entries after 1000 insertions means that no number came
    // twice, even within one fast loop and for one player id.
    EXPECT_EQ(1000u, numbers.size());
    delete PlayerRecord::m_ptr;
}

// Digit images whose widths tell them apart: digit d is 4 + d wide.
class DigitImageTest : public ResourceTreeFixture
{
protected:
    void SetUp() override
    {
        ResourceTreeFixture::SetUp();
        REQUIRE_HEADLESS_GL(gl);
        engine2d::CCConfiguration::sharedConfiguration()->gatherGPUInfo();
        for (int digit = 0; digit < 10; ++digit)
        {
            imagefixtures::PngFile png;
            png.width = 4 + digit;
            png.height = 8;
            // Four samples for each pixel, all 255, so the image is opaque white; the tests look
            // at size and position, not colour.
            png.samples.assign(png.width * png.height * 4, 255);
            // File numbers run against the digits: 0 is ZJM42 and 9 is ZJM33. Swapped images would
            // show up as wrong widths.
            writeUnder(resources, "res/ZJM" + std::to_string(42 - digit) + ".png", png.bytes());
        }
    }

    void TearDown() override
    {
        // The singletons go first and the base fixture last, the reverse of SetUp.
        spritekit::purgeSpriteSingletons();
        ResManager::destroy();
        ResourceTreeFixture::TearDown();
    }

    testkit::HeadlessGL gl;
};

TEST_F(DigitImageTest, OneDigitIsTheRootAloneAtTheOrigin)
{
    int width = -1;
    CCSprite* root = Helper::GetImgbyNum(7, 2.0f, &width);
    ASSERT_NE(nullptr, root);
    // Digit 7 is 4 + 7 = 11 wide. The reported width is 0 because it covers the digits left of the
    // units, and there are none here.
    EXPECT_EQ(11, root->getContentSize().width);
    EXPECT_EQ(0u, root->getChildrenCount());
    expectPoint(0, 0, root->getPosition());
    EXPECT_EQ(2.0f, root->getScale());
    EXPECT_EQ(0, width);
}

TEST_F(DigitImageTest, HigherDigitsSitLeftOfTheUnitsAndTheWholeIsCentred)
{
    int width = -1;
    CCSprite* root = Helper::GetImgbyNum(120, 0.5f, &width);
    ASSERT_NE(nullptr, root);
    EXPECT_EQ(4, root->getContentSize().width);
    ASSERT_EQ(2u, root->getChildrenCount());
    // Children are added from the tens upwards, so index 0 is the 2 and index 1 is the 1; the
    // units digit 0 is the root itself.
    CCSprite* tens = static_cast<CCSprite*>(root->getChildren()->objectAtIndex(0));
    CCSprite* hundreds = static_cast<CCSprite*>(root->getChildren()->objectAtIndex(1));
    EXPECT_EQ(6, tens->getContentSize().width);
    // Each digit stands its own width plus a gap of 2 further left: the tens at -(6 + 2) = -8, the
    // hundreds at -8 - (5 + 2) = -15. The anchor at the lower left corner is what makes these
    // positions left edges.
    expectPoint(-8, 0, tens->getPosition());
    EXPECT_EQ(5, hundreds->getContentSize().width);
    expectPoint(-15, 0, hundreds->getPosition());
    expectPoint(0, 0, hundreds->getAnchorPoint());
    // The 15 units left of the root, scaled by 0.5, are 7.5, cut to 7 in the int. The root moves
    // right by half of the uncut 7.5, which is 3.75, to centre the whole number.
    EXPECT_EQ(7, width);
    expectPoint(3.75f, 0, root->getPosition());
}

TEST_F(DigitImageTest, NoWidthPointerIsFine)
{
    EXPECT_NE(nullptr, Helper::GetImgbyNum(45, 1.0f, nullptr));
}

class PlayAnimationTest : public ResourceTreeFixture
{
protected:
    // Armature data is purged before the sprite singletons and ResManager, and the resource tree
    // goes last.
    void TearDown() override
    {
        engine2d::extension::CCArmatureDataManager::purge();
        spritekit::purgeSpriteSingletons();
        ResManager::destroy();
        ResourceTreeFixture::TearDown();
    }

    testkit::HeadlessGL gl;
};

TEST_F(PlayAnimationTest, WithoutAParentNothingIsMade)
{
    EXPECT_EQ(nullptr, Helper::playAnimation(nullptr, "hero", "hero", 1, 0, true, false, CCPoint(0, 0)));
}

TEST_F(PlayAnimationTest, CountZeroRegistersNothingAndStillPlaysTheNamedArmature)
{
    ASSERT_TRUE(gl.ready());
    const std::string exported =
        "{\"armature_data\": [{\"name\": \"hero\", \"version\": 0.3, \"bone_data\": [{\"name\": \"body\"}]}],"
        "\"animation_data\": [{\"name\": \"hero\", \"mov_data\": [{\"name\": \"idle\", \"dr\": 10, "
        "\"mov_bone_data\": [{\"name\": \"body\", \"frame_data\": [{\"fi\": 0}, {\"fi\": 10}]}]},"
        "{\"name\": \"walk\", \"dr\": 10, "
        "\"mov_bone_data\": [{\"name\": \"body\", \"frame_data\": [{\"fi\": 0}, {\"fi\": 10}]}]}]}]}";
    writeUnder(resources, "res/anim/hero.ExportJson", imagefixtures::Bytes(exported.begin(), exported.end()));
    // Registered by the test itself, because a count of 0 makes playAnimation skip its own file
    // loading; the name missing would otherwise point to files that do not exist.
    engine2d::extension::CCArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(
        "res/anim/hero.ExportJson");
    engine2d::extension::UIWidget* parent = engine2d::extension::UIWidget::create();
    engine2d::extension::CCArmature* armature =
        Helper::playAnimation(parent, "missing", "hero", 0, 1, true, true, CCPoint(5, 6));
    ASSERT_NE(nullptr, armature);
    EXPECT_EQ("walk", armature->getAnimation()->getCurrentMovementID());
    expectPoint(5, 6, armature->getPosition());
    EXPECT_EQ(-1.0f, armature->getScaleX());
    // The armature hangs under the widget's renderer node, not under the widget itself.
    EXPECT_EQ(parent->getRenderer(), armature->getParent());
}

TEST_F(PlayAnimationTest, LoopedMovementsGoRoundWhileOthersComplete)
{
    ASSERT_TRUE(gl.ready());
    // The movement's own lp flag is false, so if the looped armature keeps going, it is the
    // argument to playAnimation that decides.
    const std::string exported =
        "{\"armature_data\": [{\"name\": \"hero\", \"version\": 0.3, \"bone_data\": [{\"name\": \"body\"}]}],"
        "\"animation_data\": [{\"name\": \"hero\", \"mov_data\": [{\"name\": \"idle\", \"dr\": 10, \"lp\": false, "
        "\"mov_bone_data\": [{\"name\": \"body\", \"frame_data\": [{\"fi\": 0}, {\"fi\": 10}]}]}]}]}";
    writeUnder(resources, "res/anim/hero.ExportJson", imagefixtures::Bytes(exported.begin(), exported.end()));
    engine2d::extension::CCArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(
        "res/anim/hero.ExportJson");
    engine2d::extension::UIWidget* parent = engine2d::extension::UIWidget::create();
    engine2d::extension::CCArmature* looped = Helper::playAnimation(parent, "missing", "hero", 0, 0, true, false,
                                                                    CCPoint(0, 0));
    engine2d::extension::CCArmature* once = Helper::playAnimation(parent, "missing", "hero", 0, 0, false, false,
                                                                  CCPoint(0, 0));
    ASSERT_NE(nullptr, looped);
    ASSERT_NE(nullptr, once);
    // Three times the movement's ten frames.
    for (int frame = 0; frame < 30; ++frame)
    {
        // Both armatures get the same steps, so the loop argument is the one difference between
        // them. After 30 steps the looped one must still be playing and not complete, while the
        // other has finished.
        looped->update(1.0f / 60.0f);
        once->update(1.0f / 60.0f);
    }
    EXPECT_TRUE(looped->getAnimation()->getIsPlaying());
    EXPECT_FALSE(looped->getAnimation()->getIsComplete());
    EXPECT_TRUE(once->getAnimation()->getIsComplete());
}

} // namespace
