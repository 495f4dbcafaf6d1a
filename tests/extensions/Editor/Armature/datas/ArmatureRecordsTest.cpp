/*
 * Checks the plain records that hold armature data: how two states are subtracted, how a frame is
 * copied, and how lists and maps of records answer lookups and hold references. The subtraction
 * cases fill a start and a target state, call subtract on a third record and read the result
 * there, since the call writes into the object it is called on. Its last argument limits skew
 * differences to half a turn. The later cases add records and compare pointers and reference
 * counts to show who owns them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "Editor/Armature/datas/CCAnimationData.h"
#include "Editor/Armature/datas/CCArmatureDisplayData.h"
#include "Editor/Armature/datas/CCBaseData.h"
#include "Editor/Armature/datas/CCContourData.h"
#include "Editor/Armature/datas/CCContourVertex2.h"
#include "Editor/Armature/datas/CCFrameData.h"
#include "Editor/Armature/datas/CCMovementBoneData.h"
#include "Editor/Armature/datas/CCMovementData.h"
#include "Editor/Armature/datas/CCParticleDisplayData.h"
#include "Editor/Armature/datas/CCSpriteDisplayData.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

void setSkews(CCBaseData& node, float skewX, float skewY)
{
    node.skewX = skewX;
    node.skewY = skewY;
}

TEST(BaseDataSubtract, WithoutColourZeroesTheChannelsWhateverTheyWere)
{
    CCBaseData from;
    CCBaseData to;
    CCBaseData difference;
    from.x = 1.0f;
    to.x = 4.0f;
    // Scales default to 1, so a target scaleY of 3 gives 3 - 1 = 2, while the untouched scaleX
    // gives 1 - 1 = 0.
    to.scaleY = 3.0f;
    // A value set beforehand shows that subtract leaves zOrder alone; a computed difference of two
    // default records would be 0.
    difference.zOrder = 7;
    difference.subtract(&from, &to, false);
    EXPECT_FLOAT_EQ(3.0f, difference.x);
    EXPECT_FLOAT_EQ(2.0f, difference.scaleY);
    EXPECT_FLOAT_EQ(0.0f, difference.scaleX);
    EXPECT_EQ(7, difference.zOrder);
    EXPECT_FALSE(difference.usesColour);
    EXPECT_EQ(0, difference.a);
    EXPECT_EQ(0, difference.r);
}

TEST(BaseDataSubtract, WithColourKeepsNegativeChannelsAndGetColorTakesTheLowByte)
{
    CCBaseData from;
    CCBaseData to;
    CCBaseData difference;
    // The flag on one of the two states is enough to have the channels subtracted. Alpha defaults
    // to 255, so the result is 0 - 255 = -255, and its low byte is -255 + 256 = 1.
    to.usesColour = true;
    to.a = 0;
    difference.subtract(&from, &to, false);
    EXPECT_TRUE(difference.usesColour);
    EXPECT_EQ(-255, difference.a);
    EXPECT_EQ(0, difference.r);
    EXPECT_EQ(1, difference.getColor().a);
}

// Skew X changes by the difference and skew Y by its opposite.
struct SkewCase
{
    const char* name;
    float difference;
    bool limit;
    float expectedX;
    float expectedY;
};

void PrintTo(const SkewCase& skewCase, std::ostream* os)
{
    *os << skewCase.name;
}

class BaseDataSkewLimit : public ::testing::TestWithParam<SkewCase>
{
};

TEST_P(BaseDataSkewLimit, BringsTheDifferenceTowardsHalfATurn)
{
    CCBaseData from;
    CCBaseData to;
    CCBaseData difference;
    // The two skews are limited one by one: for PiStays they go in as pi and -pi, and both come
    // out as pi.
    setSkews(to, GetParam().difference, -GetParam().difference);
    difference.subtract(&from, &to, GetParam().limit);
    EXPECT_NEAR(GetParam().expectedX, difference.skewX, 1e-5);
    EXPECT_NEAR(GetParam().expectedY, difference.skewY, 1e-5);
}

// The float nearest pi lies just above it: the first test wraps it and the second, on the
// result, turns it back, while minus that float ends as plus it.
const float kFloatPi = static_cast<float>(M_PI);
// 3.2 exceeds pi, so one full turn comes off: 3.2 - 6.2831855 = -3.0831855, and the opposite skew
// ends at +3.0831855.
const float kWrapped = 3.2f - 6.2831855f;

INSTANTIATE_TEST_SUITE_P(Cases, BaseDataSkewLimit,
                         ::testing::Values(SkewCase{"PiStays", kFloatPi, true, kFloatPi, kFloatPi},
                                           SkewCase{"OverPiWraps", 3.2f, true, kWrapped, -kWrapped},
                                           SkewCase{"OverPiWithoutLimitStays", 3.2f, false, 3.2f, -3.2f}),
                         [](const ::testing::TestParamInfo<SkewCase>& info) { return std::string(info.param.name); });

TEST(BaseDataSubtract, ExtraTurnOfTheTargetTurnsTheSkews)
{
    CCBaseData from;
    CCBaseData to;
    CCBaseData difference;
    // The skews of both states are equal, so the whole result comes from the extra turn: added to
    // X, taken from Y.
    to.extraTurn = 0.5f;
    difference.subtract(&from, &to, true);
    EXPECT_FLOAT_EQ(0.5f, difference.skewX);
    EXPECT_FLOAT_EQ(-0.5f, difference.skewY);
}

TEST(FrameDataCopy, TakesTimingFromFramesButNeverStartOrNames)
{
    CCFrameData source;
    source.x = 5.0f;
    source.duration = 4;
    source.displayIndex = 2;
    source.easingId = 3;
    source.blendType = 1;
    source.isTweened = false;
    source.startFrame = 9;
    source.eventName = "hit";

    CCFrameData target;
    target.startFrame = 1;
    target.eventName = "mine";
    target.copy(&source);
    EXPECT_FLOAT_EQ(5.0f, target.x);
    EXPECT_EQ(4, target.duration);
    EXPECT_EQ(2, target.displayIndex);
    EXPECT_EQ(3, target.easingId);
    EXPECT_EQ(1, target.blendType);
    EXPECT_FALSE(target.isTweened);
    EXPECT_EQ(1, target.startFrame);
    EXPECT_EQ("mine", target.eventName);

    CCBaseData plain;
    plain.y = 2.0f;
    // A source that is not a frame supplies base values alone, so the duration of 4 from the
    // earlier copy must survive.
    target.copy(&plain);
    EXPECT_FLOAT_EQ(2.0f, target.y);
    EXPECT_EQ(4, target.duration);
}

TEST(DisplayData, EachKindSetsItsType)
{
    EXPECT_EQ(0, CCSpriteDisplayData().displayType);
    EXPECT_EQ(1, CCArmatureDisplayData().displayType);
    EXPECT_EQ(2, CCParticleDisplayData().displayType);
    EXPECT_FLOAT_EQ(1.0f, CCSpriteDisplayData().skinData.scaleX);
}

TEST(AnimationData, ASecondMovementOfOneNameReplacesItButIsListedTwice)
{
    CCAnimationData* animation = new CCAnimationData();
    CCMovementData* first = new CCMovementData();
    CCMovementData* second = new CCMovementData();
    first->name = second->name = "run";
    animation->addMovement(first);
    animation->addMovement(second);
    EXPECT_EQ(second, animation->getMovement("run"));
    EXPECT_EQ(nullptr, animation->getMovement("Run"));
    // The name list grows with each add, so its size can exceed the number of distinct movements.
    EXPECT_EQ(2u, animation->movementNames.size());
    // Replacing the entry gave up the animation's reference to the first movement; the one left is
    // the test's own.
    EXPECT_EQ(1u, first->retainCount());
    first->release();
    second->release();
    animation->release();
}

TEST(MovementBoneData, FrameOutsideTheListIsNull)
{
    CCMovementBoneData track;
    CCFrameData* frame = new CCFrameData();
    track.addFrameData(frame);
    // From here the track holds the remaining reference, which keeps the pointer valid for the
    // comparison below.
    frame->release();
    EXPECT_EQ(frame, track.getFrameData(0));
    EXPECT_EQ(nullptr, track.getFrameData(1));
    EXPECT_EQ(nullptr, track.getFrameData(-1));
}

TEST(ContourData, AddedVerticesBelongToTheListAlone)
{
    CCContourData contour;
    contour.init();
    CCPoint point(3.0f, 4.0f);
    contour.addVertex(&point);
    // A fatal check, because the element at index 0 is dereferenced next.
    ASSERT_EQ(1u, contour.vertexList.count());
    CCContourVertex2* vertex = static_cast<CCContourVertex2*>(contour.vertexList.objectAtIndex(0));
    EXPECT_FLOAT_EQ(3.0f, vertex->x);
    EXPECT_FLOAT_EQ(4.0f, vertex->y);
    // No reference waits in the autorelease pool: the loader thread adds vertices too.
    EXPECT_EQ(1u, vertex->retainCount());
}

} // namespace
