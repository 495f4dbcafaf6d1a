/*
 * Drives one armature, "walker", through its movements and checks the clock, the poses and the
 * events that come out. The export text is assembled by helpers, and the fixture builds the
 * armature and attaches a recorder before anything is played, so the first START is caught too.
 * Each case then plays a movement, advances by frames and compares the body's tween x with the key
 * frames. When there is no transition, the first update only enters the clip at time 0, so n
 * frames of advance reach played time n - 1.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "../ArmatureRuntimeKit.h"
#include "Editor/Armature/CCArmature.h"
#include "Editor/Armature/CCBone.h"
#include "Editor/Armature/animation/CCArmatureAnimation.h"
#include "Editor/Armature/datas/CCFrameData.h"
#include "Editor/Armature/display/CCDisplayManager.h"
#include "LogCapture.h"

using namespace engine2d;
using namespace engine2d::extension;
using armaturekit::EventRecorder;
using armaturekit::spriteDisplay;

namespace {

// Any extra text must begin with a comma, since it is appended right after the x value.
std::string frame(int index, float x, const std::string& extra = "")
{
    return "{\"fi\": " + std::to_string(index) + ", \"x\": " + std::to_string(x) + extra + "}";
}

// The body's track is always present. Settings and further tracks are spliced in as they are, so
// each must be empty or bring its own leading comma.
std::string movement(const std::string& name, int duration, const std::string& settings, const std::string& frames,
                     const std::string& otherTracks = "")
{
    return "{\"name\": \"" + name + "\", \"dr\": " + std::to_string(duration) + settings
           + ", \"mov_bone_data\": [{\"name\": \"body\", \"frame_data\": [" + frames + "]}" + otherTracks + "]}";
}

// "walker": a body and an arm, each with one sprite display, and the movements below.
std::string walkerExport()
{
    // The x value climbs to 10 at frame 10 and falls back to 0 at frame 20, so the same x occurs
    // twice in a pass, such as 5 at frames 5 and 15.
    const std::string there = frame(0, 0) + "," + frame(10, 10) + "," + frame(20, 0);
    const std::string events = frame(0, 0, ", \"evt\": \"e0\"") + "," + frame(10, 0, ", \"evt\": \"e10\"") + ","
                               + frame(20, 0, ", \"evt\": \"e20\"") + "," + frame(30, 0, ", \"evt\": \"e30\"");
    const std::string armTrack = ",{\"name\": \"arm\", \"frame_data\": [" + frame(0, 0) + "]}";
    // The order of the movements matters to callers that play by number: "walk" is 0 and "solo" is
    // 5. "solo" is the one movement without a track for the arm.
    return "{\"armature_data\": [{\"name\": \"walker\", \"version\": 0.3, \"bone_data\": ["
           "{\"name\": \"body\", \"display_data\": [" + spriteDisplay("dot.png") + "]},"
           "{\"name\": \"arm\", \"display_data\": [" + spriteDisplay("dot.png") + "]}]}],"
           "\"animation_data\": [{\"name\": \"walker\", \"mov_data\": ["
           + movement("walk", 20, ", \"lp\": true", there, armTrack) + ","
           + movement("once", 30, ", \"lp\": false", frame(0, 0) + "," + frame(30, 30), armTrack) + ","
           + movement("jump", 10, ", \"lp\": false", frame(0, 100) + "," + frame(10, 110), armTrack) + ","
           + movement("slow", 20, ", \"lp\": true, \"sc\": 0.5", there, armTrack) + ","
           + movement("events", 30, ", \"lp\": false", events, armTrack) + ","
           + movement("solo", 20, ", \"lp\": true", there) + "]}]}";
}

class ArmatureAnimation : public armaturekit::ArmatureRuntimeTest
{
protected:
    CCArmature* buildWalker()
    {
        loadSheet("dots", {{"dot.png", 0, 0, 1, 1}});
        readExport("walker.ExportJson", walkerExport());
        CCArmature* armature = build("walker");
        // After a failed build the recorder stays null, so a test must assert on the armature
        // before it touches the recorder.
        if (armature)
        {
            recorder = EventRecorder::create();
            recorder->listenTo(armature->getAnimation());
        }
        return armature;
    }

    // Reads the tween offset, not the world position. The value can therefore be compared directly
    // with the x of the key frames.
    static float bodyX(CCArmature* armature)
    {
        return armature->getBone("body")->getTweenData()->x;
    }

    EventRecorder* recorder = nullptr;
};

TEST_F(ArmatureAnimation, PlayByIndexTakesTheMovementsOwnSettings)
{
    CCArmature* armature = buildWalker();
    ASSERT_NE(nullptr, armature);
    CCArmatureAnimation* animation = armature->getAnimation();
    // Each -1 leaves that setting to the movement, which is why the raw duration comes out as the
    // 20 frames of "walk" and the loop type as a looping one.
    animation->playByIndex(0, -1, -1, -1, 10000);
    EXPECT_EQ("walk", animation->getCurrentMovementID());
    EXPECT_EQ(20, animation->getRawDuration());
    EXPECT_EQ(ANIMATION_TO_LOOP_FRONT, animation->getLoopType());
    EXPECT_TRUE(animation->getIsPlaying());

    // Without a transition the first update enters the clip at once.
    advance(armature, 1);
    EXPECT_EQ(ANIMATION_LOOP_FRONT, animation->getLoopType());
    ASSERT_EQ(1u, recorder->movements.size());
    EXPECT_EQ(START, recorder->movements[0]);
    EXPECT_EQ("walk", recorder->movementNames[0]);
}

// Movement names and numbers come from the exported file: one it lacks is refused with a
// line naming the animation, and the movement playing goes on.
TEST_F(ArmatureAnimation, AMovementTheFileLacksIsRefusedAndTheCurrentOneGoesOn)
{
    CCArmature* armature = buildWalker();
    ASSERT_NE(nullptr, armature);
    CCArmatureAnimation* animation = armature->getAnimation();
    animation->play("walk");
    // Capturing starts after the valid play, so the log holds only what the three refused calls
    // write.
    testkit::LogCapture log;
    animation->play("fly");
    // The file has six movements, numbered 0 to 5, so 6 is the first number past the end.
    animation->playByIndex(6);
    animation->playByIndex(-1);
    EXPECT_TRUE(log.contains("Engine2d: armature animation: walker has no movement fly"));
    EXPECT_TRUE(log.contains("Engine2d: armature animation: walker has no movement number 6"));
    EXPECT_TRUE(log.contains("Engine2d: armature animation: walker has no movement number -1"));
    EXPECT_EQ("walk", animation->getCurrentMovementID());
    EXPECT_TRUE(animation->getIsPlaying());
}

TEST_F(ArmatureAnimation, ShowsTheRightFrameAtChosenTimesAndLoops)
{
    CCArmature* armature = buildWalker();
    ASSERT_NE(nullptr, armature);
    armature->getAnimation()->play("walk");
    advance(armature, 1);
    // Played time is now 5 on the way up. Ten more frames reach 15 on the way down, where x is
    // again 5, and four more reach 19, where x is 1.
    advance(armature, 5);
    EXPECT_FLOAT_EQ(5.0f, bodyX(armature));
    advance(armature, 10);
    EXPECT_FLOAT_EQ(5.0f, bodyX(armature));
    advance(armature, 4);
    EXPECT_FLOAT_EQ(1.0f, bodyX(armature));
    EXPECT_EQ(1u, recorder->movements.size());
    // Frame 20 ends the pass. Only now does the second event arrive, after the START from the
    // first update.
    advance(armature, 1);
    EXPECT_FLOAT_EQ(0.0f, bodyX(armature));
    ASSERT_EQ(2u, recorder->movements.size());
    EXPECT_EQ(LOOP_COMPLETE, recorder->movements[1]);
    // The next pass starts over.
    advance(armature, 3);
    EXPECT_FLOAT_EQ(3.0f, bodyX(armature));
    // 3 + 17 = 20 frames finish the second pass exactly, which gives one further LOOP_COMPLETE.
    advance(armature, 17);
    ASSERT_EQ(3u, recorder->movements.size());
    EXPECT_EQ(LOOP_COMPLETE, recorder->movements[2]);
}

TEST_F(ArmatureAnimation, AClipPlayedOnceStartsAfterItsTransitionAndCompletes)
{
    CCArmature* armature = buildWalker();
    ASSERT_NE(nullptr, armature);
    // The first number is the transition of 10 frames. START waits for its end, so nine frames
    // raise nothing and the tenth does.
    armature->getAnimation()->play("once", 10, 30, 0, 10000);
    advance(armature, 9);
    EXPECT_TRUE(recorder->movements.empty());
    advance(armature, 1);
    ASSERT_EQ(1u, recorder->movements.size());
    EXPECT_EQ(START, recorder->movements[0]);
    // The clip's 30 frames count from the end of the transition: 29 leave it running and the next
    // one completes it.
    advance(armature, 29);
    EXPECT_EQ(1u, recorder->movements.size());
    advance(armature, 1);
    ASSERT_EQ(2u, recorder->movements.size());
    EXPECT_EQ(COMPLETE, recorder->movements[1]);
    EXPECT_TRUE(armature->getAnimation()->getIsComplete());
    EXPECT_FALSE(armature->getAnimation()->getIsPlaying());

    // The last pose stays.
    EXPECT_FLOAT_EQ(30.0f, bodyX(armature));
    advance(armature, 10);
    EXPECT_FLOAT_EQ(30.0f, bodyX(armature));
    EXPECT_EQ(2u, recorder->movements.size());
}

TEST_F(ArmatureAnimation, ANewMovementBlendsFromTheCurrentPoseAlongASineCurve)
{
    CCArmature* armature = buildWalker();
    ASSERT_NE(nullptr, armature);
    armature->getAnimation()->play("walk");
    advance(armature, 6);
    ASSERT_FLOAT_EQ(5.0f, bodyX(armature));

    // The transition starts from the pose on screen, x = 5, and heads for the first key frame of
    // "jump" at x = 100. Calling play alone must not move the bone.
    armature->getAnimation()->play("jump", 10);
    EXPECT_FLOAT_EQ(5.0f, bodyX(armature));
    advance(armature, 5);
    // Half of the transition lies at sin(pi / 4), about 0.707, of the 95 units to go, so x is
    // about 72.18 and not the 52.5 of a straight line.
    const float halfWay = 5.0f + 95.0f * static_cast<float>(std::sin(0.5 * 3.141592653589793 / 2.0));
    EXPECT_NEAR(halfWay, bodyX(armature), 1e-3);
    advance(armature, 5);
    EXPECT_NEAR(100.0f, bodyX(armature), 1e-3);
}

TEST_F(ArmatureAnimation, FrameEventsAreRaisedForEveryKeyFramePassed)
{
    CCArmature* armature = buildWalker();
    ASSERT_NE(nullptr, armature);
    armature->getAnimation()->play("events", 0);
    advance(armature, 3);
    ASSERT_EQ(1u, recorder->frames.size());
    EXPECT_EQ("body", recorder->frames[0].bone);
    EXPECT_EQ("e0", recorder->frames[0].name);
    EXPECT_EQ(0, recorder->frames[0].originFrame);

    // One update of 23 frames jumps from played time 2 to 25.
    armature->update(23 * frameTime());
    ASSERT_EQ(3u, recorder->frames.size());
    EXPECT_EQ("e10", recorder->frames[1].name);
    EXPECT_EQ(10, recorder->frames[1].originFrame);
    EXPECT_EQ(25, recorder->frames[1].currentFrame);
    EXPECT_EQ("e20", recorder->frames[2].name);
    EXPECT_EQ(20, recorder->frames[2].originFrame);
}

// The expected x equals the frames played after entry times both scales: 3 * 1 = 3 for "Normal", 3
// * 2 = 6 for "Double" and 3 * 2 * 0.5 = 3 for the half scale movement.
struct SpeedCase
{
    const char* name;
    const char* movement;
    float speedScale;
    float x;
};

// GoogleTest finds this overload by the argument's type and prints the case name in place of the
// raw bytes of the struct.
void PrintTo(const SpeedCase& c, std::ostream* os)
{
    *os << c.name;
}

class ArmatureAnimationSpeed : public ArmatureAnimation, public ::testing::WithParamInterface<SpeedCase>
{
};

TEST_P(ArmatureAnimationSpeed, TheClockRunsAtSpeedTimesMovementScale)
{
    CCArmature* armature = buildWalker();
    ASSERT_NE(nullptr, armature);
    armature->getAnimation()->setSpeedScale(GetParam().speedScale);
    armature->getAnimation()->play(GetParam().movement);
    advance(armature, 1);
    advance(armature, 3);
    EXPECT_FLOAT_EQ(GetParam().x, bodyX(armature));
}

INSTANTIATE_TEST_SUITE_P(Scales, ArmatureAnimationSpeed,
                         ::testing::Values(SpeedCase{"Normal", "walk", 1.0f, 3.0f},
                                           SpeedCase{"Double", "walk", 2.0f, 6.0f},
                                           SpeedCase{"DoubleOnAHalfScaleMovement", "slow", 2.0f, 3.0f}),
                         [](const ::testing::TestParamInfo<SpeedCase>& info) { return std::string(info.param.name); });

TEST_F(ArmatureAnimation, AStepLongerThanASecondChangesNothing)
{
    CCArmature* armature = buildWalker();
    ASSERT_NE(nullptr, armature);
    armature->getAnimation()->play("walk");
    advance(armature, 4);
    const float percent = armature->getAnimation()->getCurrentPercent();
    // The whole step is dropped, not shortened: both x, at 3 after four frames, and the percentage
    // stay as they were.
    armature->update(1.5f);
    EXPECT_FLOAT_EQ(3.0f, bodyX(armature));
    EXPECT_FLOAT_EQ(percent, armature->getAnimation()->getCurrentPercent());
}

TEST_F(ArmatureAnimation, GotoFramePausesAndTheFrameIndexFollowsThePercent)
{
    CCArmature* armature = buildWalker();
    ASSERT_NE(nullptr, armature);
    CCArmatureAnimation* animation = armature->getAnimation();
    animation->play("walk");
    advance(armature, 6);
    animation->gotoFrame(12);
    EXPECT_TRUE(animation->getIsPause());
    EXPECT_FALSE(animation->getIsPlaying());
    // The index is the percentage times the 20 frames of "walk", cut down to a whole number, so
    // the two are checked against each other and not against 12.
    EXPECT_EQ(static_cast<int>(animation->getCurrentPercent() * 20), animation->getCurrentFrameIndex());
    const float x = bodyX(armature);
    advance(armature, 3);
    EXPECT_FLOAT_EQ(x, bodyX(armature));
}

TEST_F(ArmatureAnimation, ABoneWithoutATrackIsHiddenUnlessItIgnoresMovementData)
{
    CCArmature* armature = buildWalker();
    ASSERT_NE(nullptr, armature);
    CCBone* arm = armature->getBone("arm");
    ASSERT_NE(nullptr, arm->getDisplayManager()->getDisplayRenderNode());

    // Hiding happens within play itself, before any update. Only the body has a track in "solo",
    // so a single tween is left in the list.
    armature->getAnimation()->play("solo");
    EXPECT_EQ(nullptr, arm->getDisplayManager()->getDisplayRenderNode());
    EXPECT_EQ(1u, armature->getAnimation()->getTweenList()->count());

    // "walk" has a track for the arm and brings its display back. Without this step the last check
    // would start from an arm that is already hidden.
    armature->getAnimation()->play("walk");
    advance(armature, 1);
    ASSERT_NE(nullptr, arm->getDisplayManager()->getDisplayRenderNode());
    arm->setIgnoreMovementBoneData(true);
    armature->getAnimation()->play("solo");
    EXPECT_NE(nullptr, arm->getDisplayManager()->getDisplayRenderNode());
}

} // namespace
