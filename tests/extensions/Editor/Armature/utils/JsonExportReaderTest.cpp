/*
 * Feeds JSON export files to the data reader and checks the records it registers with the shared
 * armature manager. Most tests build a file around one armature, bone and movement, read it
 * through the fixture, and look the result up by name. The format version decides how frames are
 * timed and whether skews are unwrapped, and it carries over from one file to the next, so the
 * order of reads matters. The reader also remembers the paths it has seen, which is why several
 * tests remove records or clear that list before reading again.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "../ArmatureTestKit.h"
#include "Editor/Armature/datas/CCAnimationData.h"
#include "Editor/Armature/datas/CCArmatureData.h"
#include "Editor/Armature/datas/CCArmatureDisplayData.h"
#include "Editor/Armature/datas/CCBoneData.h"
#include "Editor/Armature/datas/CCContourData.h"
#include "Editor/Armature/datas/CCContourVertex2.h"
#include "Editor/Armature/datas/CCFrameData.h"
#include "Editor/Armature/datas/CCMovementBoneData.h"
#include "Editor/Armature/datas/CCMovementData.h"
#include "Editor/Armature/datas/CCParticleDisplayData.h"
#include "Editor/Armature/datas/CCSpriteDisplayData.h"
#include "Editor/Armature/datas/CCTextureData.h"
#include "Editor/Armature/utils/CCDataReaderHelper.h"
#include "LogCapture.h"

using namespace engine2d;
using namespace engine2d::extension;
using armaturekit::frame;
using armaturekit::manager;
using armaturekit::track;

namespace {

// An export file of one armature "hero" with one bone "body" (at the given version, or
// none when empty) and one movement "run" whose body track holds the given frames.
std::string heroFile(const std::string& version, const std::string& frames)
{
    // The version goes in unquoted and so is read as a number. An empty one drops the key
    // altogether, which differs from stating a version of 0.
    const std::string versionKey = version.empty() ? "" : "\"version\": " + version + ", ";
    return "{\"armature_data\": [{\"name\": \"hero\", " + versionKey
           + "\"bone_data\": [{\"name\": \"body\"}]}],"
             "\"animation_data\": [{\"name\": \"hero\", \"mov_data\": [{\"name\": \"run\", \"mov_bone_data\": "
             "[{\"name\": \"body\", \"frame_data\": ["
           + frames + "]}]}]}]}";
}

// Uses EXPECT because a gtest ASSERT can only be used in a function returning void. A missing
// armature is recorded as a failure and then yields null, so callers still have to check the bone
// before using it.
CCBoneData* bone(const std::string& armature, const std::string& name)
{
    CCArmatureData* armatureData = manager()->getArmatureData(armature.c_str());
    EXPECT_NE(nullptr, armatureData);
    return armatureData ? armatureData->getBoneData(name.c_str()) : nullptr;
}

class JsonExportReader : public armaturekit::ArmatureTest
{
};

// At version 0.2 a frame starts where the one before it ends: durations 2, 3 and 5 give starts 0,
// 2 and 5, and a track length of 10. A fourth frame, absent from the file, closes the track at 10.
TEST_F(JsonExportReader, BeforeFrameIndicesFramesFollowEachOtherAndATrackIsClosed)
{
    readFile("hero.ExportJson",
             heroFile("0.2", "{\"dr\": 2}, {\"dr\": 3, \"x\": 4}, {\"dr\": 5, \"dI\": 1, \"twE\": 3, \"evt\": \"hit\"}"));
    CCMovementBoneData* body = track("hero", "run", "body");
    ASSERT_NE(nullptr, body);
    ASSERT_EQ(4u, body->frameList.count());
    EXPECT_EQ(0, body->getFrameData(0)->startFrame);
    EXPECT_EQ(2, body->getFrameData(1)->startFrame);
    EXPECT_EQ(5, body->getFrameData(2)->startFrame);
    EXPECT_FLOAT_EQ(10.0f, body->duration);

    // The closing frame repeats the last frame's duration, display index and easing, but its event
    // name stays empty although the last frame has "hit".
    CCFrameData* closing = body->getFrameData(3);
    EXPECT_EQ(10, closing->startFrame);
    EXPECT_EQ(5, closing->duration);
    EXPECT_EQ(1, closing->displayIndex);
    EXPECT_EQ(3, closing->easingId);
    EXPECT_EQ("", closing->eventName);
}

// From version 0.3 on, the start comes from "fi" and no closing frame is added, so three frames
// stay three.
TEST_F(JsonExportReader, FromFrameIndicesFramesKeepThemAndTheTrackStaysOpen)
{
    readFile("hero.ExportJson", heroFile("0.3", "{\"fi\": 0, \"dr\": 7}, {\"fi\": 2}, {\"fi\": 5}"));
    CCMovementBoneData* body = track("hero", "run", "body");
    ASSERT_NE(nullptr, body);
    ASSERT_EQ(3u, body->frameList.count());
    EXPECT_EQ(2, body->getFrameData(1)->startFrame);
    EXPECT_EQ(5, body->getFrameData(2)->startFrame);
    // The file says "dr" 7, but durations are not taken from files with frame indices: the frame
    // keeps its default of 1 and the track length stays 0.
    EXPECT_EQ(1, body->getFrameData(0)->duration);
    EXPECT_FLOAT_EQ(0.0f, body->duration);
    EXPECT_FLOAT_EQ(0.3f, manager()->getArmatureData("hero")->dataVersion);
}

struct UnwrapCase
{
    const char* name;
    const char* version;
    // Expected skewX of the first frame; the test data mirrors the two axes, so skewY is expected
    // to be its negative.
    float firstSkew;
};

// gtest finds this overload by argument-dependent lookup and prints the case's name in place of
// its raw bytes.
void PrintTo(const UnwrapCase& testCase, std::ostream* os)
{
    *os << testCase.name;
}

// ArmatureTest takes no parameter itself, so WithParamInterface is mixed in to supply GetParam.
class JsonSkewUnwrap : public armaturekit::ArmatureTest, public ::testing::WithParamInterface<UnwrapCase>
{
};

TEST_P(JsonSkewUnwrap, EarlyVersionsMakeSkewsContinuous)
{
    // skewX goes from 3 to -3, a jump of 6 radians and more than half a turn. Unwrapping moves the
    // earlier frame by a full turn to about -3.283, which leaves a step of about 0.283. skewY runs
    // the opposite way and shifts by the opposite sign.
    readFile("hero.ExportJson", heroFile(GetParam().version, "{\"kX\": 3.0, \"kY\": -3.0}, {\"kX\": -3.0, \"kY\": 3.0}"));
    CCFrameData* first = frame("hero", "run", "body", 0);
    ASSERT_NE(nullptr, first);
    EXPECT_NEAR(GetParam().firstSkew, first->skewX, 1e-4);
    EXPECT_NEAR(-GetParam().firstSkew, first->skewY, 1e-4);
}

// Version 0.2 lies below the limit and expects 3 minus a full turn; version 1.0 expects the stored
// 3. The names become part of the test names, so gtest requires them to be unique and free of
// spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Versions, JsonSkewUnwrap,
                         ::testing::Values(UnwrapCase{"Version02Unwraps", "0.2", 3.0f - 6.2831855f},
                                           UnwrapCase{"Version10KeepsSkews", "1.0", 3.0f}),
                         [](const ::testing::TestParamInfo<UnwrapCase>& info) { return std::string(info.param.name); });

// A colour counts only when it is a list holding an object. The body's list gives alpha alone,
// while the root's bare object is ignored.
TEST_F(JsonExportReader, ANodeReadsItsTransformAndAPartialColour)
{
    readFile("hero.ExportJson",
             "{\"armature_data\": [{\"name\": \"hero\", \"version\": 0.3, \"bone_data\": [{\"name\": \"body\", "
             "\"parent\": \"root\", \"x\": 1.5, \"y\": -2, \"z\": 3, \"kX\": 0.25, \"kY\": 0.5, \"cX\": 2, "
             "\"cY\": 0.5, \"color\": [{\"a\": 128}]}, {\"name\": \"root\", \"color\": {\"a\": 1}}]}]}");
    CCBoneData* body = bone("hero", "body");
    ASSERT_NE(nullptr, body);
    EXPECT_EQ("root", body->parentName);
    EXPECT_FLOAT_EQ(1.5f, body->x);
    EXPECT_FLOAT_EQ(-2.0f, body->y);
    EXPECT_EQ(3, body->zOrder);
    EXPECT_FLOAT_EQ(0.25f, body->skewX);
    EXPECT_FLOAT_EQ(0.5f, body->skewY);
    EXPECT_FLOAT_EQ(2.0f, body->scaleX);
    EXPECT_FLOAT_EQ(0.5f, body->scaleY);
    EXPECT_TRUE(body->usesColour);
    EXPECT_EQ(128, body->a);
    // Channels the colour object leaves out stay at full, so a file that gives only alpha does not
    // turn the bone black.
    EXPECT_EQ(255, body->r);

    CCBoneData* root = bone("hero", "root");
    ASSERT_NE(nullptr, root);
    EXPECT_FALSE(root->usesColour);
    EXPECT_EQ("", root->parentName);
}

// The list has six entries, but the trailing 5 is no object and is dropped, which leaves five
// displays. An entry without a type becomes a sprite.
TEST_F(JsonExportReader, DisplaysAreMadeByTheirType)
{
    readFile("anim/hero.ExportJson",
             "{\"armature_data\": [{\"name\": \"hero\", \"bone_data\": [{\"name\": \"body\", \"display_data\": ["
             "{\"name\": \"plain.png\"},"
             "{\"displayType\": 0, \"name\": \"skinned.png\", \"skin_data\": [{\"x\": 3, \"cY\": 2, \"kX\": 0.5, "
             "\"z\": 9}]},"
             "{\"displayType\": 1, \"name\": \"sword\"},"
             "{\"displayType\": 2, \"plist\": \"fx/fire.plist\"},"
             "{\"displayType\": 7, \"name\": \"odd\"}, 5]}]}]}");
    CCBoneData* body = bone("hero", "body");
    ASSERT_NE(nullptr, body);
    ASSERT_EQ(5u, body->displays.count());

    // dynamic_cast checks the class that was really created; a display of another class gives null
    // and the assert below stops the test before it is used.
    CCSpriteDisplayData* plain = dynamic_cast<CCSpriteDisplayData*>(body->displays.objectAtIndex(0));
    ASSERT_NE(nullptr, plain);
    EXPECT_EQ("plain.png", plain->displayName);
    // Without "skin_data" the skin must be the identity: scale 1 and position 0.
    EXPECT_FLOAT_EQ(1.0f, plain->skinData.scaleX);
    EXPECT_FLOAT_EQ(0.0f, plain->skinData.x);

    CCSpriteDisplayData* skinned = dynamic_cast<CCSpriteDisplayData*>(body->displays.objectAtIndex(1));
    ASSERT_NE(nullptr, skinned);
    EXPECT_FLOAT_EQ(3.0f, skinned->skinData.x);
    EXPECT_FLOAT_EQ(2.0f, skinned->skinData.scaleY);
    EXPECT_FLOAT_EQ(0.5f, skinned->skinData.skewX);
    // The skin in the file has "z" 9, but a skin's depth is not read and stays 0.
    EXPECT_EQ(0, skinned->skinData.zOrder);

    CCArmatureDisplayData* sword = dynamic_cast<CCArmatureDisplayData*>(body->displays.objectAtIndex(2));
    ASSERT_NE(nullptr, sword);
    EXPECT_EQ("sword", sword->displayName);

    CCParticleDisplayData* fire = dynamic_cast<CCParticleDisplayData*>(body->displays.objectAtIndex(3));
    ASSERT_NE(nullptr, fire);
    // A particle's plist path is taken relative to the directory of the export file, so
    // "fx/fire.plist" named in anim/ becomes anim/fx/fire.plist.
    EXPECT_EQ(dir.pathOf("anim/fx/fire.plist"), fire->plist);

    // An unknown type such as 7 still makes a sprite display and keeps its number, but its name is
    // not read.
    CCSpriteDisplayData* odd = dynamic_cast<CCSpriteDisplayData*>(body->displays.objectAtIndex(4));
    ASSERT_NE(nullptr, odd);
    EXPECT_EQ(7, odd->displayType);
    EXPECT_EQ("", odd->displayName);
}

// Movement names keep the order of the file: "run" comes before "idle", which sorting would turn
// round.
TEST_F(JsonExportReader, MovementsKeepTheirSettingsAndOrder)
{
    readFile("hero.ExportJson",
             "{\"animation_data\": [{\"name\": \"hero\", \"mov_data\": ["
             "{\"name\": \"run\", \"dr\": 12, \"sc\": 1.5, \"to\": 2, \"drTW\": 8, \"lp\": false, \"twE\": 4, "
             "\"mov_bone_data\": [{\"name\": \"body\", \"dl\": 0.5, \"frame_data\": [{\"tweenFrame\": false, "
             "\"bd\": 2}]}]},"
             "{\"name\": \"idle\"}]}]}");
    CCAnimationData* hero = manager()->getAnimationData("hero");
    ASSERT_NE(nullptr, hero);
    ASSERT_EQ(2u, hero->movementNames.size());
    EXPECT_EQ("run", hero->movementNames[0]);
    EXPECT_EQ("idle", hero->movementNames[1]);

    CCMovementData* run = hero->getMovement("run");
    EXPECT_EQ(12, run->duration);
    EXPECT_FLOAT_EQ(1.5f, run->scale);
    EXPECT_EQ(2, run->transitionFrames);
    EXPECT_EQ(8, run->tweenFrames);
    EXPECT_FALSE(run->loop);
    EXPECT_EQ(4, run->easingId);
    // "idle" has no "lp" key, so this pins the default: a movement loops unless the file says
    // otherwise.
    EXPECT_TRUE(hero->getMovement("idle")->loop);

    CCMovementBoneData* body = run->getMovementBoneData("body");
    EXPECT_FLOAT_EQ(0.5f, body->delay);
    // The track states no scale of its own and gets 1; the movement's 1.5 is not passed down to
    // it.
    EXPECT_FLOAT_EQ(1.0f, body->scale);
    EXPECT_FALSE(body->getFrameData(0)->isTweened);
    EXPECT_EQ(2, body->getFrameData(0)->blendType);
}

// Pivots are stored as given, with no division by the size: 0.25 stays 0.25. Contour vertices end
// up in the opposite order from the file, with their coordinates unchanged.
TEST_F(JsonExportReader, SubTexturesKeepPivotsAsStoredAndReverseContours)
{
    readFile("hero.ExportJson",
             "{\"texture_data\": [{\"name\": \"body\", \"width\": 10, \"height\": 20, \"pX\": 0.25, \"pY\": 0.75, "
             "\"contour_data\": [{\"vertex\": [{\"x\": 0, \"y\": 0}, {\"x\": 10, \"y\": 0}, {\"x\": 10, \"y\": 10}]}]},"
             "{\"name\": \"arm\"}]}");
    CCTextureData* body = manager()->getTextureData("body");
    ASSERT_NE(nullptr, body);
    EXPECT_FLOAT_EQ(10.0f, body->width);
    EXPECT_FLOAT_EQ(20.0f, body->height);
    EXPECT_FLOAT_EQ(0.25f, body->pivotX);
    EXPECT_FLOAT_EQ(0.75f, body->pivotY);
    ASSERT_EQ(1u, body->contours.count());
    CCArray& vertices = static_cast<CCContourData*>(body->contours.objectAtIndex(0))->vertexList;
    ASSERT_EQ(3u, vertices.count());
    // The file lists (0, 0), (10, 0), (10, 10), so the last vertex is expected first.
    const float expected[3][2] = {{10, 10}, {10, 0}, {0, 0}};
    for (unsigned int i = 0; i < 3; ++i)
    {
        CCContourVertex2* vertex = static_cast<CCContourVertex2*>(vertices.objectAtIndex(i));
        EXPECT_FLOAT_EQ(expected[i][0], vertex->x) << i;
        EXPECT_FLOAT_EQ(expected[i][1], vertex->y) << i;
    }

    // A sub-texture without pivot keys gets 0, not the centre.
    CCTextureData* arm = manager()->getTextureData("arm");
    ASSERT_NE(nullptr, arm);
    EXPECT_FLOAT_EQ(0.0f, arm->pivotX);
    EXPECT_FLOAT_EQ(0.0f, arm->pivotY);
}

// A missing version counts as 0.1, so "hero" is read in the early way: durations 2 and 3 add up to
// 5.
TEST_F(JsonExportReader, AnArmatureWithoutVersionSetsTheVersionForWhatFollows)
{
    readFile("old.ExportJson", heroFile("", "{\"dr\": 2}, {\"dr\": 3}"));
    EXPECT_FLOAT_EQ(0.1f, manager()->getArmatureData("hero")->dataVersion);
    ASSERT_NE(nullptr, track("hero", "run", "body"));
    EXPECT_FLOAT_EQ(5.0f, track("hero", "run", "body")->duration);

    // A file of animations alone is read under the version the last armature left.
    readFile("more.ExportJson",
             "{\"animation_data\": [{\"name\": \"hero\", \"mov_data\": [{\"name\": \"jump\", \"mov_bone_data\": "
             "[{\"name\": \"body\", \"frame_data\": [{\"dr\": 4, \"fi\": 9}]}]}]}]}");
    // Under the carried-over 0.1 the index 9 is ignored: the frame starts at 0, lasts 4, and a
    // closing frame makes the count 2.
    CCMovementBoneData* jump = track("hero", "jump", "body");
    ASSERT_NE(nullptr, jump);
    EXPECT_FLOAT_EQ(4.0f, jump->duration);
    EXPECT_EQ(0, jump->getFrameData(0)->startFrame);
    EXPECT_EQ(2u, jump->frameList.count());

    // Reading an armature at 0.3 switches the reader over, so the next file of animations alone
    // has its index 9 honoured. That file's "fx" has no armature, and its animation is registered
    // nonetheless.
    readFile("new.ExportJson", heroFile("0.3", "{\"dr\": 4, \"fi\": 9}"));
    readFile("later.ExportJson",
             "{\"animation_data\": [{\"name\": \"fx\", \"mov_data\": [{\"name\": \"play\", \"mov_bone_data\": "
             "[{\"name\": \"glow\", \"frame_data\": [{\"fi\": 9}]}]}]}]}");
    EXPECT_EQ(9, frame("fx", "play", "glow", 0)->startFrame);
}

TEST_F(JsonExportReader, APathIsReadOnceUntilTheListIsCleared)
{
    const std::string path = readFile("hero.ExportJson", heroFile("0.3", "{\"fi\": 0}"));
    // Removing the record does not forget the path, so the read that follows does nothing and
    // "hero" stays missing.
    manager()->removeArmatureData("hero");
    CCDataReaderHelper::sharedDataReaderHelper()->addDataFromFile(path.c_str());
    EXPECT_EQ(nullptr, manager()->getArmatureData("hero"));

    // The same path with another spelling of its extension is another entry, and read as nothing.
    const std::string lower = dir.writeFile("hero.exportjson", heroFile("0.3", "{\"fi\": 0}"));
    CCDataReaderHelper::sharedDataReaderHelper()->addDataFromFile(lower.c_str());
    EXPECT_EQ(nullptr, manager()->getArmatureData("hero"));

    // Clearing empties the list of paths already seen, after which the unchanged first file is
    // read in full.
    CCDataReaderHelper::clear();
    CCDataReaderHelper::sharedDataReaderHelper()->addDataFromFile(path.c_str());
    EXPECT_NE(nullptr, manager()->getArmatureData("hero"));
}

// The second "hero" takes the place of the whole first one; their bones are not merged, so bone
// "a" is gone.
TEST_F(JsonExportReader, ALaterFileReplacesRecordsOfTheSameName)
{
    readFile("a.json", "{\"armature_data\": [{\"name\": \"hero\", \"bone_data\": [{\"name\": \"a\"}]}]}");
    readFile("b.json", "{\"armature_data\": [{\"name\": \"hero\", \"bone_data\": [{\"name\": \"b\"}]}]}");
    EXPECT_EQ(nullptr, bone("hero", "a"));
    EXPECT_NE(nullptr, bone("hero", "b"));
}

// Each level of the file mixes broken entries with one good one: entries of the wrong type, and
// objects whose name is missing or empty. The good one must survive at every level.
TEST_F(JsonExportReader, BadRecordsAreLoggedAndSkippedWhileTheRestIsRead)
{
    testkit::LogCapture log;
    readFile("hero.ExportJson",
             "{\"armature_data\": [7, {\"bone_data\": []}, {\"name\": \"hero\", \"version\": 0.3, \"bone_data\": "
             "[{\"name\": \"\"}, [1], {\"name\": \"body\"}]}],"
             "\"animation_data\": [{\"name\": \"hero\", \"mov_data\": [{\"mov_bone_data\": []}, {\"name\": \"run\", "
             "\"mov_bone_data\": [{\"frame_data\": []}, {\"name\": \"body\", \"frame_data\": [\"x\", {\"fi\": 1}]}]}]}],"
             "\"texture_data\": [{\"width\": 3}, {\"name\": \"body\", \"width\": 1e300, \"height\": \"2\"}]}");
    CCArmatureData* hero = manager()->getArmatureData("hero");
    ASSERT_NE(nullptr, hero);
    // Of the three bone entries, one has an empty name and one is an array, so "body" alone
    // remains.
    EXPECT_EQ(1u, hero->bonesByName.count());
    EXPECT_EQ(1u, manager()->getAnimationData("hero")->movementNames.size());
    CCMovementBoneData* body = track("hero", "run", "body");
    ASSERT_NE(nullptr, body);
    // The text "x" in the frame list is passed over and does not leave an empty frame behind.
    ASSERT_EQ(1u, body->frameList.count());
    EXPECT_EQ(1, body->getFrameData(0)->startFrame);
    // Text is not converted into a number: the height "2" reads as 0. The width of 1e300 is too
    // large for a float, yet the record is still registered.
    EXPECT_FLOAT_EQ(0.0f, manager()->getTextureData("body")->height);
    EXPECT_TRUE(log.contains("Engine2d: CCDataReaderHelper: skipped an unnamed armature"));
    EXPECT_TRUE(log.contains("Engine2d: CCDataReaderHelper: skipped an unnamed bone"));
    EXPECT_TRUE(log.contains("Engine2d: CCDataReaderHelper: skipped an unnamed movement"));
    EXPECT_TRUE(log.contains("Engine2d: CCDataReaderHelper: skipped an unnamed track"));
}

struct UnreadableCase
{
    const char* name;
    const char* content;
};

void PrintTo(const UnreadableCase& testCase, std::ostream* os)
{
    *os << testCase.name;
}

class JsonUnreadableFile : public armaturekit::ArmatureTest, public ::testing::WithParamInterface<UnreadableCase>
{
};

// The path joins the list even when its content cannot be used. The second read therefore ignores
// the valid file that has since been written under the same name.
TEST_P(JsonUnreadableFile, RegistersNothingAndStaysInTheList)
{
    const std::string path = readFile("hero.ExportJson", GetParam().content);
    EXPECT_EQ(nullptr, manager()->getArmatureData("hero"));
    dir.writeFile("hero.ExportJson", heroFile("0.3", "{\"fi\": 0}"));
    CCDataReaderHelper::sharedDataReaderHelper()->addDataFromFile(path.c_str());
    EXPECT_EQ(nullptr, manager()->getArmatureData("hero"));
}

// "AnArray" is valid JSON and contains a "hero", but its root is a list where the reader needs an
// object.
INSTANTIATE_TEST_SUITE_P(Contents, JsonUnreadableFile,
                         ::testing::Values(UnreadableCase{"Empty", ""}, UnreadableCase{"NotJson", "armature_data"},
                                           UnreadableCase{"AnArray", "[{\"name\": \"hero\"}]"}),
                         [](const ::testing::TestParamInfo<UnreadableCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(JsonExportReader, AMissingFileIsNotReadAgainUntilCleared)
{
    const std::string path = dir.pathOf("late.ExportJson");
    {
        // The inner scope limits the log capture to the read that fails; the later reads run
        // without it.
        testkit::LogCapture log;
        CCDataReaderHelper::sharedDataReaderHelper()->addDataFromFile(path.c_str());
    }
    // The file now exists, but the failed attempt already put its path in the list, so the next
    // read skips it.
    dir.writeFile("late.ExportJson", heroFile("0.3", "{\"fi\": 0}"));
    CCDataReaderHelper::sharedDataReaderHelper()->addDataFromFile(path.c_str());
    EXPECT_EQ(nullptr, manager()->getArmatureData("hero"));
    // The manager's removeAll also clears the reader's list of paths, so the same path is now
    // opened and read.
    manager()->removeAll();
    CCDataReaderHelper::sharedDataReaderHelper()->addDataFromFile(path.c_str());
    EXPECT_NE(nullptr, manager()->getArmatureData("hero"));
}

} // namespace
