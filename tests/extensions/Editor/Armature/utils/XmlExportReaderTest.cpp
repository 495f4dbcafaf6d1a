/*
 * Feeds XML export files to the data reader and checks the armatures, animations and sub-textures
 * it registers. A helper supplies a fixed skeleton with a parent and a child bone, and each test
 * adds its own tracks and atlas entries. Unlike plain lookups, many expected values are derived:
 * degrees become radians, y changes sign, child frames become relative to their parent, and pivots
 * become fractions of the size. Tracks are matched against the bones of a registered armature, so
 * armatures have to be known before their animations are read.
 */
#include <gtest/gtest.h>

#include <cmath>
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
#include "Editor/Armature/datas/CCSpriteDisplayData.h"
#include "Editor/Armature/datas/CCTextureData.h"
#include "LogCapture.h"

using namespace engine2d;
using namespace engine2d::extension;
using armaturekit::frame;
using armaturekit::manager;
using armaturekit::track;

namespace {

// Loose enough for expected angles written to four decimals, such as 1.5708 for a quarter turn.
const float kTolerance = 1e-4f;

// A file whose root states the version (none when empty), with the armature "hero" of a
// bone "body" and its child "arm", and the movement "run" holding the given tracks.
std::string heroFile(const std::string& version, const std::string& tracks, const std::string& atlas = "")
{
    // Tracks and atlas entries go in as raw markup, so callers pass whole elements. The fixed part
    // contains odd values on purpose for the tests to look at: "isArmature" set to "x" and an
    // easing of "NaN".
    const std::string versionAttribute = version.empty() ? "" : " version=\"" + version + "\"";
    return "<skeleton" + versionAttribute
           + "><armatures><armature name=\"hero\"><b name=\"body\" z=\"1\"><d name=\"body.png\"/>"
             "<d name=\"sword\" isArmature=\"1\"/><d name=\"shield\" isArmature=\"x\"/></b>"
             "<b name=\"arm\" parent=\"body\"/></armature></armatures>"
             "<animations><animation name=\"hero\"><mov name=\"run\" dr=\"10\" to=\"2\" drTW=\"8\" lp=\"0\" "
             "twE=\"NaN\">"
           + tracks + "</mov></animation></animations><TextureAtlas>" + atlas + "</TextureAtlas></skeleton>";
}

class XmlExportReader : public armaturekit::ArmatureTest
{
};

TEST_F(XmlExportReader, TheRootVersionChoosesThePositionNamesAndCarriesOver)
{
    // Both spellings of each position carry different values, so the result shows which one was
    // read: x is 1 or 2, and the pivot is 25/100 or 50/100.
    const std::string body = "<b name=\"body\"><f x=\"1\" engine2d_x=\"2\"/></b>";
    const std::string atlas = "<SubTexture name=\"t\" pX=\"25\" engine2d_pX=\"50\" pY=\"0\" engine2d_pY=\"0\" "
                              "width=\"100\" height=\"100\"/>";
    readFile("old.xml", heroFile("1.0", body, atlas));
    EXPECT_FLOAT_EQ(1.0f, frame("hero", "run", "body", 0)->x);
    EXPECT_FLOAT_EQ(0.25f, manager()->getTextureData("t")->pivotX);

    // With no version on the root, the 1.0 of the file before stays in force and the plain names
    // are used again.
    readFile("unstated.xml", heroFile("", body, atlas));
    EXPECT_FLOAT_EQ(1.0f, frame("hero", "run", "body", 0)->x);

    readFile("new.xml", heroFile("2.0", body, atlas));
    EXPECT_FLOAT_EQ(2.0f, frame("hero", "run", "body", 0)->x);
    EXPECT_FLOAT_EQ(0.5f, manager()->getTextureData("t")->pivotX);
}

TEST_F(XmlExportReader, ArmaturesHoldBonesWithDisplaysAndNoBindTransform)
{
    readFile("hero.xml", heroFile("2.0", ""));
    CCArmatureData* hero = manager()->getArmatureData("hero");
    ASSERT_NE(nullptr, hero);
    // The root says 2.0, yet the armature itself records 0.1: the root version picks the attribute
    // names and is not copied into the armature.
    EXPECT_FLOAT_EQ(0.1f, hero->dataVersion);
    CCBoneData* body = hero->getBoneData("body");
    ASSERT_NE(nullptr, body);
    EXPECT_EQ(1, body->zOrder);
    EXPECT_FLOAT_EQ(1.0f, body->scaleX);
    ASSERT_EQ(3u, body->displays.count());
    EXPECT_EQ("body.png", static_cast<CCSpriteDisplayData*>(body->displays.objectAtIndex(0))->displayName);
    EXPECT_EQ(1, static_cast<CCDisplayData*>(body->displays.objectAtIndex(1))->displayType);
    EXPECT_EQ("sword", static_cast<CCArmatureDisplayData*>(body->displays.objectAtIndex(1))->displayName);
    // "isArmature" is read as a number, so "x" counts as 0 and the display is an ordinary sprite.
    EXPECT_EQ(0, static_cast<CCDisplayData*>(body->displays.objectAtIndex(2))->displayType);
    EXPECT_EQ("body", hero->getBoneData("arm")->parentName);
}

// The two skews get different signs: 90 degrees becomes +1.5708 for skewX but -1.5708 for skewY.
// In the same way y turns from 10 into -10, while x stays 3.
TEST_F(XmlExportReader, FramesTurnDegreesIntoRadiansAndYUpwards)
{
    readFile("hero.xml",
             heroFile("1.0", "<b name=\"body\" sc=\"2\"><f x=\"3\" y=\"10\" kX=\"90\" kY=\"90\" cX=\"2\" z=\"4\" "
                             "dr=\"3\" dI=\"1\" bd=\"2\" twE=\"NaN\" mov=\"swing\" evt=\"hit\" sd=\"s\" sdE=\"e\"/>"
                             "<f twE=\"x\"/></b>"));
    CCMovementData* run = manager()->getAnimationData("hero")->getMovement("run");
    EXPECT_EQ(10, run->duration);
    EXPECT_EQ(2, run->transitionFrames);
    EXPECT_EQ(8, run->tweenFrames);
    EXPECT_FALSE(run->loop);
    // An easing of "NaN" is stored as 10000, for movements and frames alike.
    EXPECT_EQ(10000, run->easingId);

    CCMovementBoneData* body = track("hero", "run", "body");
    ASSERT_NE(nullptr, body);
    EXPECT_FLOAT_EQ(2.0f, body->scale);
    CCFrameData* first = body->getFrameData(0);
    EXPECT_FLOAT_EQ(3.0f, first->x);
    EXPECT_FLOAT_EQ(-10.0f, first->y);
    EXPECT_NEAR(1.5708f, first->skewX, kTolerance);
    EXPECT_NEAR(-1.5708f, first->skewY, kTolerance);
    EXPECT_FLOAT_EQ(2.0f, first->scaleX);
    EXPECT_EQ(4, first->zOrder);
    EXPECT_EQ(3, first->duration);
    EXPECT_EQ(1, first->displayIndex);
    EXPECT_EQ(2, first->blendType);
    EXPECT_EQ(10000, first->easingId);
    EXPECT_EQ("swing", first->movementName);
    EXPECT_EQ("hit", first->eventName);
    EXPECT_EQ("s", first->soundName);
    EXPECT_EQ("e", first->soundEffectName);
    EXPECT_TRUE(first->isTweened);
    // Text other than "NaN", here "x", is read as easing 0.
    EXPECT_EQ(0, body->getFrameData(1)->easingId);
    // Frames have no index in this format; the second starts at 3 because the first lasts 3.
    EXPECT_EQ(3, body->getFrameData(1)->startFrame);
}

struct ColourCase
{
    const char* name;
    // Attributes placed as they are in the colorTransform element; those left out test the
    // defaults.
    const char* attributes;
    int alpha;
};

void PrintTo(const ColourCase& testCase, std::ostream* os)
{
    *os << testCase.name;
}

class XmlColourTransform : public armaturekit::ArmatureTest, public ::testing::WithParamInterface<ColourCase>
{
};

// For "aM" 50 without an offset, 50 * 2.55 + 100 = 227.5, which is cut to 227: a missing offset
// counts as 100. With "a" 255 alone the missing percentage counts as 0.
TEST_P(XmlColourTransform, ChannelsArePercentTimesTwoPointFiveFivePlusOffsetTruncated)
{
    readFile("hero.xml", heroFile("2.0", std::string("<b name=\"body\"><f><colorTransform ") + GetParam().attributes
                                             + "/></f></b>"));
    CCFrameData* first = frame("hero", "run", "body", 0);
    ASSERT_NE(nullptr, first);
    EXPECT_TRUE(first->usesColour);
    EXPECT_EQ(GetParam().alpha, first->a);
    // No case mentions red, so it shows both defaults at once: 0 percent plus an offset of 100.
    EXPECT_EQ(100, first->r);
}

// In the first case 100 * 2.55 comes out slightly under 255 in floating point, and truncation
// makes it 254. Rounding instead would break this expectation.
INSTANTIATE_TEST_SUITE_P(Cases, XmlColourTransform,
                         ::testing::Values(ColourCase{"FullPercentFallsJustShort", "a=\"0\" aM=\"100\"", 254},
                                           ColourCase{"HalfPercentOverAbsentOffset", "aM=\"50\"", 227},
                                           ColourCase{"OffsetAlone", "a=\"255\"", 255}),
                         [](const ::testing::TestParamInfo<ColourCase>& info) { return std::string(info.param.name); });

struct DelayCase
{
    const char* name;
    const char* delay;
    float expected;
};

void PrintTo(const DelayCase& testCase, std::ostream* os)
{
    *os << testCase.name;
}

class XmlTrackDelay : public armaturekit::ArmatureTest, public ::testing::WithParamInterface<DelayCase>
{
};

// One is subtracted only from a delay above zero: 1.5 becomes 0.5 and 0.5 becomes -0.5, while 0
// and -0.2 stay as they are.
TEST_P(XmlTrackDelay, PositiveDelaysLoseOneFrame)
{
    readFile("hero.xml", heroFile("2.0", std::string("<b name=\"body\" dl=\"") + GetParam().delay + "\"><f/></b>"));
    ASSERT_NE(nullptr, track("hero", "run", "body"));
    EXPECT_NEAR(GetParam().expected, track("hero", "run", "body")->delay, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Cases, XmlTrackDelay,
                         ::testing::Values(DelayCase{"OneAndAHalf", "1.5", 0.5f}, DelayCase{"AHalf", "0.5", -0.5f},
                                           DelayCase{"Zero", "0", 0.0f}, DelayCase{"Negative", "-0.2", -0.2f}),
                         [](const ::testing::TestParamInfo<DelayCase>& info) { return std::string(info.param.name); });

// The child's track comes before its parent's in the file and is still converted, so the result
// does not depend on the order of tracks.
TEST_F(XmlExportReader, ChildFramesAreConvertedAgainstTheParentFrameInForce)
{
    readFile("hero.xml", heroFile("1.0", "<b name=\"arm\"><f x=\"150\" dr=\"5\"/><f x=\"150\" dr=\"5\"/></b>"
                                         "<b name=\"body\"><f x=\"100\" dr=\"4\"/><f x=\"200\" dr=\"6\"/></b>"));
    CCMovementBoneData* arm = track("hero", "run", "arm");
    ASSERT_NE(nullptr, arm);
    ASSERT_EQ(3u, arm->frameList.count());
    // At frame 0 the parent stands at 100, so 150 becomes 50. The child's second frame starts at
    // 5, when the parent frame that began at 4 with x 200 applies, so 150 becomes -50.
    EXPECT_NEAR(50.0f, arm->getFrameData(0)->x, kTolerance);
    EXPECT_NEAR(-50.0f, arm->getFrameData(1)->x, kTolerance);
    EXPECT_EQ(5, arm->getFrameData(1)->startFrame);
    EXPECT_FLOAT_EQ(10.0f, arm->duration);
    // The parent's own frames stay in the armature's space.
    EXPECT_FLOAT_EQ(200.0f, frame("hero", "run", "body", 1)->x);
}

// The root version is 2.0, yet tracks are closed and skews unwrapped; XML files do not drop these
// steps at later versions as JSON files do.
TEST_F(XmlExportReader, EveryTrackEndsWithAClosingFrameAndContinuousSkews)
{
    readFile("hero.xml", heroFile("2.0", "<b name=\"body\"><f kX=\"170\" dr=\"2\"/><f kX=\"-170\" dr=\"3\"/></b>"
                                         "<b name=\"arm\"><f dr=\"4\" dI=\"2\"/></b>"));
    CCMovementBoneData* body = track("hero", "run", "body");
    ASSERT_NE(nullptr, body);
    ASSERT_EQ(3u, body->frameList.count());
    // From 170 to -170 degrees is a jump of 340, so the first frame moves to -190 and a step of 20
    // remains. The factor is pi / 180.
    EXPECT_NEAR((170.0f - 360.0f) * 0.017453292f, body->getFrameData(0)->skewX, kTolerance);
    // The durations 2 and 3 put the closing frame at 5.
    EXPECT_EQ(5, body->getFrameData(2)->startFrame);

    CCMovementBoneData* arm = track("hero", "run", "arm");
    ASSERT_NE(nullptr, arm);
    ASSERT_EQ(2u, arm->frameList.count());
    EXPECT_EQ(4, arm->getFrameData(1)->startFrame);
    // The closing frame repeats the display index of the last real frame.
    EXPECT_EQ(2, arm->getFrameData(1)->displayIndex);
}

TEST_F(XmlExportReader, SubTexturesStoreOnlyTheirPivotAndFlippedContours)
{
    readFile("hero.xml",
             heroFile("1.0", "",
                      "<SubTexture name=\"body\" pX=\"50\" pY=\"30\" width=\"100\" height=\"120\"><con>"
                      "<con_vt x=\"1\" y=\"2\"/><con_vt y=\"-4\"/></con></SubTexture>"
                      "<SubTexture name=\"flat\" pX=\"5\" pY=\"5\" width=\"10\" height=\"0\"/>"
                      "<SubTexture name=\"bare\"/>"));
    CCTextureData* body = manager()->getTextureData("body");
    ASSERT_NE(nullptr, body);
    EXPECT_FLOAT_EQ(0.5f, body->pivotX);
    EXPECT_FLOAT_EQ(0.75f, body->pivotY);
    EXPECT_FLOAT_EQ(0.0f, body->width);
    EXPECT_FLOAT_EQ(0.0f, body->height);
    ASSERT_EQ(1u, body->contours.count());
    CCArray& vertices = static_cast<CCContourData*>(body->contours.objectAtIndex(0))->vertexList;
    ASSERT_EQ(2u, vertices.count());
    // Vertices keep the order of the file, unlike in the JSON format. Only the sign of y changes,
    // and a missing x counts as 0.
    EXPECT_FLOAT_EQ(1.0f, static_cast<CCContourVertex2*>(vertices.objectAtIndex(0))->x);
    EXPECT_FLOAT_EQ(-2.0f, static_cast<CCContourVertex2*>(vertices.objectAtIndex(0))->y);
    EXPECT_FLOAT_EQ(0.0f, static_cast<CCContourVertex2*>(vertices.objectAtIndex(1))->x);
    EXPECT_FLOAT_EQ(4.0f, static_cast<CCContourVertex2*>(vertices.objectAtIndex(1))->y);

    // Without a usable size the pivot stays centred rather than becoming infinite.
    for (const char* name : {"flat", "bare"})
    {
        ASSERT_NE(nullptr, manager()->getTextureData(name)) << name;
        EXPECT_FLOAT_EQ(0.5f, manager()->getTextureData(name)->pivotY) << name;
    }
}

// Combines entries that have no name with entries whose armature or bone is unknown. Each is left
// out by itself, and the usable "run" with its "body" track remains.
TEST_F(XmlExportReader, UnusableTracksAndAnimationsAreSkipped)
{
    testkit::LogCapture log;
    readFile("hero.xml",
             "<skeleton version=\"2.0\"><armatures><armature name=\"hero\"><b name=\"body\"/><b/></armature>"
             "</armatures><animations><animation name=\"ghost\"><mov name=\"float\"/></animation>"
             "<animation name=\"hero\"><mov name=\"run\"><b name=\"body\"><f dr=\"2\"/></b>"
             "<b name=\"body\"><f dr=\"7\"/></b><b name=\"tail\"><f/></b></mov><mov/></animation></animations>"
             "<TextureAtlas><SubTexture/></TextureAtlas></skeleton>");
    EXPECT_EQ(1u, manager()->getArmatureData("hero")->bonesByName.count());
    // Here an animation needs a registered armature of the same name; the JSON reader accepts one
    // without it.
    EXPECT_EQ(nullptr, manager()->getAnimationData("ghost"));
    CCMovementData* run = manager()->getAnimationData("hero")->getMovement("run");
    ASSERT_NE(nullptr, run);
    EXPECT_EQ(1u, run->boneTracks.count());
    // When two tracks name the same bone the first one wins, so the length is 2 and not 7.
    EXPECT_FLOAT_EQ(2.0f, run->getMovementBoneData("body")->duration);
    EXPECT_EQ(1u, manager()->getAnimationData("hero")->movementNames.size());
    EXPECT_TRUE(log.contains("Engine2d: CCDataReaderHelper: skipped the animation of ghost, whose armature is not "
                             "registered"));
    EXPECT_TRUE(log.contains("Engine2d: CCDataReaderHelper: skipped the track of tail, a bone hero lacks"));
    EXPECT_TRUE(log.contains("Engine2d: CCDataReaderHelper: skipped an unnamed sub-texture"));
}

struct RootlessCase
{
    const char* name;
    const char* content;
};

void PrintTo(const RootlessCase& testCase, std::ostream* os)
{
    *os << testCase.name;
}

class XmlWithoutRoot : public armaturekit::ArmatureTest, public ::testing::WithParamInterface<RootlessCase>
{
};

// A document without a root element leads to an assert message in the log, not to an abort, and
// the test goes on to find nothing registered.
TEST_P(XmlWithoutRoot, IsReportedAndTheProgramGoesOn)
{
    testkit::LogCapture log;
    readFile("hero.xml", GetParam().content);
    EXPECT_TRUE(log.contains("Engine2d: Assert failed: XML error  or  XML is empty."));
    EXPECT_EQ(nullptr, manager()->getArmatureData("hero"));
}

// An XML declaration alone parses to a document that still has no element, so it is treated like
// empty content.
INSTANTIATE_TEST_SUITE_P(Contents, XmlWithoutRoot,
                         ::testing::Values(RootlessCase{"Empty", ""}, RootlessCase{"TextOnly", "armatures"},
                                           RootlessCase{"Declaration", "<?xml version=\"1.0\"?>"}),
                         [](const ::testing::TestParamInfo<RootlessCase>& info) { return std::string(info.param.name); });

} // namespace
