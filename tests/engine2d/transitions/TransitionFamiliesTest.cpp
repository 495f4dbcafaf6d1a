/*
 * Runs each transition class from a running scene A to a new scene B and checks what the player
 * would see and what the scenes are told. The shared fixture owns a headless GL context, a
 * fixed-step clock and a log that the scenes write into, so time moves only when a test calls for
 * a frame. One parameterised test takes every row of a table through the whole hand-over. The
 * remaining tests stop at the start or the midpoint to read pixels, positions or draw order. A has
 * to be running before a transition is made, because that is when its out scene is chosen.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "CCDirector.h"
#include "DirectorWindow.h"
#include "EngineReset.h"
#include "FixedStepClock.h"
#include "HeadlessGL.h"
#include "RecordingScene.h"
#include "layers_scenes_transitions_nodes/CCLayerColor.h"
#include "layers_scenes_transitions_nodes/CCTransitionCrossFade.h"
#include "layers_scenes_transitions_nodes/CCTransitionFade.h"
#include "layers_scenes_transitions_nodes/CCTransitionPageTurn.h"
#include "layers_scenes_transitions_nodes/CCTransitionFlipAngular.h"
#include "layers_scenes_transitions_nodes/CCTransitionFlipX.h"
#include "layers_scenes_transitions_nodes/CCTransitionFlipY.h"
#include "layers_scenes_transitions_nodes/CCTransitionJumpZoom.h"
#include "layers_scenes_transitions_nodes/CCTransitionMoveInB.h"
#include "layers_scenes_transitions_nodes/CCTransitionMoveInL.h"
#include "layers_scenes_transitions_nodes/CCTransitionMoveInR.h"
#include "layers_scenes_transitions_nodes/CCTransitionMoveInT.h"
#include "layers_scenes_transitions_nodes/CCTransitionProgressRadialCCW.h"
#include "layers_scenes_transitions_nodes/CCTransitionProgressRadialCW.h"
#include "layers_scenes_transitions_nodes/CCTransitionProgressHorizontal.h"
#include "layers_scenes_transitions_nodes/CCTransitionProgressVertical.h"
#include "layers_scenes_transitions_nodes/CCTransitionProgressOutIn.h"
#include "layers_scenes_transitions_nodes/CCTransitionProgressInOut.h"
#include "layers_scenes_transitions_nodes/CCTransitionRotoZoom.h"
#include "layers_scenes_transitions_nodes/CCTransitionShrinkGrow.h"
#include "layers_scenes_transitions_nodes/CCTransitionSlideInB.h"
#include "layers_scenes_transitions_nodes/CCTransitionSlideInL.h"
#include "layers_scenes_transitions_nodes/CCTransitionSlideInR.h"
#include "layers_scenes_transitions_nodes/CCTransitionSlideInT.h"
#include "layers_scenes_transitions_nodes/CCTransitionTileGrid.h"
#include "layers_scenes_transitions_nodes/CCTransitionTurnOffTiles.h"
#include "layers_scenes_transitions_nodes/CCTransitionFadeTR.h"
#include "layers_scenes_transitions_nodes/CCTransitionFadeBL.h"
#include "layers_scenes_transitions_nodes/CCTransitionFadeUp.h"
#include "layers_scenes_transitions_nodes/CCTransitionFadeDown.h"
#include "layers_scenes_transitions_nodes/CCTransitionSplitCols.h"
#include "layers_scenes_transitions_nodes/CCTransitionSplitRows.h"
#include "layers_scenes_transitions_nodes/CCTransitionZoomFlipAngular.h"
#include "layers_scenes_transitions_nodes/CCTransitionZoomFlipX.h"
#include "layers_scenes_transitions_nodes/CCTransitionZoomFlipY.h"
#include "platform/linux/CCDirectorCaller.h"
#include "touch_dispatcher/CCTouchDispatcher.h"

using namespace engine2d;

namespace {

using Log = std::vector<std::string>;

// Half a second makes an even number of frames, so the midpoint falls on a whole frame, the
// fifteenth step. A change here needs the same change in kActionFrames.
constexpr float kDuration = 0.5f;
constexpr int kActionFrames = 30; // kDuration at 60 frames a second

// One row of the table: a label and a factory that hides the extra arguments some classes take, so
// that a single test body can drive them all.
struct Family
{
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores, as GoogleTest requires.
    const char* name;
    // Receives the in scene only. Call it once the out scene is running.
    std::function<CCTransitionScene*(CCScene*)> make;
};

// A new row is enough to get a new test. PageTurn has two rows because its flag swaps which scene
// turns, and the classes that take an orientation are covered with one value each.
const Family kFamilies[] = {
    {"Fade", [](CCScene* s) { return CCTransitionFade::create(kDuration, s, ccc3(255, 0, 0)); }},
    {"RotoZoom", [](CCScene* s) { return CCTransitionRotoZoom::create(kDuration, s); }},
    {"JumpZoom", [](CCScene* s) { return CCTransitionJumpZoom::create(kDuration, s); }},
    {"MoveInL", [](CCScene* s) { return CCTransitionMoveInL::create(kDuration, s); }},
    {"MoveInR", [](CCScene* s) { return CCTransitionMoveInR::create(kDuration, s); }},
    {"MoveInT", [](CCScene* s) { return CCTransitionMoveInT::create(kDuration, s); }},
    {"MoveInB", [](CCScene* s) { return CCTransitionMoveInB::create(kDuration, s); }},
    {"SlideInL", [](CCScene* s) { return CCTransitionSlideInL::create(kDuration, s); }},
    {"SlideInR", [](CCScene* s) { return CCTransitionSlideInR::create(kDuration, s); }},
    {"SlideInT", [](CCScene* s) { return CCTransitionSlideInT::create(kDuration, s); }},
    {"SlideInB", [](CCScene* s) { return CCTransitionSlideInB::create(kDuration, s); }},
    {"ShrinkGrow", [](CCScene* s) { return CCTransitionShrinkGrow::create(kDuration, s); }},
    {"FlipX", [](CCScene* s) { return CCTransitionFlipX::create(kDuration, s, kCCTransitionOrientationRightOver); }},
    {"FlipY", [](CCScene* s) { return CCTransitionFlipY::create(kDuration, s, kCCTransitionOrientationUpOver); }},
    {"FlipAngular",
     [](CCScene* s) { return CCTransitionFlipAngular::create(kDuration, s, kCCTransitionOrientationLeftOver); }},
    {"ZoomFlipX",
     [](CCScene* s) { return CCTransitionZoomFlipX::create(kDuration, s, kCCTransitionOrientationLeftOver); }},
    {"ZoomFlipY",
     [](CCScene* s) { return CCTransitionZoomFlipY::create(kDuration, s, kCCTransitionOrientationDownOver); }},
    {"ZoomFlipAngular",
     [](CCScene* s) { return CCTransitionZoomFlipAngular::create(kDuration, s, kCCTransitionOrientationRightOver); }},
    {"ProgressRadialCCW", [](CCScene* s) { return CCTransitionProgressRadialCCW::create(kDuration, s); }},
    {"ProgressRadialCW", [](CCScene* s) { return CCTransitionProgressRadialCW::create(kDuration, s); }},
    {"ProgressHorizontal", [](CCScene* s) { return CCTransitionProgressHorizontal::create(kDuration, s); }},
    {"ProgressVertical", [](CCScene* s) { return CCTransitionProgressVertical::create(kDuration, s); }},
    {"ProgressOutIn", [](CCScene* s) { return CCTransitionProgressOutIn::create(kDuration, s); }},
    {"ProgressInOut", [](CCScene* s) { return CCTransitionProgressInOut::create(kDuration, s); }},
    {"CrossFade", [](CCScene* s) { return CCTransitionCrossFade::create(kDuration, s); }},
    {"PageTurn", [](CCScene* s) { return CCTransitionPageTurn::create(kDuration, s, false); }},
    {"PageTurnBack", [](CCScene* s) { return CCTransitionPageTurn::create(kDuration, s, true); }},
    {"TurnOffTiles", [](CCScene* s) { return CCTransitionTurnOffTiles::create(kDuration, s); }},
    {"FadeTR", [](CCScene* s) { return CCTransitionFadeTR::create(kDuration, s); }},
    {"FadeBL", [](CCScene* s) { return CCTransitionFadeBL::create(kDuration, s); }},
    {"FadeUp", [](CCScene* s) { return CCTransitionFadeUp::create(kDuration, s); }},
    {"FadeDown", [](CCScene* s) { return CCTransitionFadeDown::create(kDuration, s); }},
    {"SplitCols", [](CCScene* s) { return CCTransitionSplitCols::create(kDuration, s); }},
    {"SplitRows", [](CCScene* s) { return CCTransitionSplitRows::create(kDuration, s); }},
};

// Holds the engine set-up common to the table test and the motion tests. Tests build scenes that
// keep a pointer to the log, so the purge in TearDown has to come while the fixture's members are
// still alive.
class TransitionStage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        REQUIRE_HEADLESS_GL(gl);
        director = CCDirector::sharedDirector();
    }
    void TearDown() override
    {
        // GoogleTest calls TearDown even when SetUp stopped early. Without a context the director
        // was never fetched, so there is no engine to take down.
        if (gl.ready())
        {
            testkit::purgeEngine();
            CCDirectorCaller::destroy();
        }
    }

    // The clock moves before the loop runs, so the loop sees one full step of elapsed time. Scene
    // changes asked for since the last frame take effect in here as well.
    void frame()
    {
        clock.step();
        director->mainLoop();
    }

    // Runs the scene first and shows the window after, so no frame driver is started:
    // the test steps the frames itself.
    void start(CCScene* scene)
    {
        director->runWithScene(scene);
        testkit::showDirectorOn(kSide, kSide);
        frame();
    }

    // The actions start in the frame that installs the transition and take their first
    // step, of no time, in the next; one more half duration lands on the midpoint.
    void stepToMidpoint()
    {
        // The bound is inclusive: 16 frames, of which the first adds no time and the other 15 add
        // 15/60 = 0.25 s, half of kDuration. Call it right after the frame that installs the
        // transition.
        for (int n = 0; n <= kActionFrames / 2; ++n)
        {
            frame();
        }
    }

    bool dispatching() const { return director->getTouchDispatcher()->isDispatchEvents(); }

    // The GL surface and the director's window share this side, so a point in the scene and a
    // pixel read back have the same coordinates.
    static constexpr int kSide = 64;
    testkit::HeadlessGL gl{kSide, kSide};
    testkit::FixedStepClock clock;
    CCDirector* director = nullptr;
    Log log;
};

// The parameter interface is mixed in separately because TransitionStage is already a Test;
// TestWithParam would bring in a second Test base.
class TransitionFamiliesTest : public TransitionStage, public ::testing::WithParamInterface<Family>
{
};

TEST_P(TransitionFamiliesTest, RunsToCompletionWithTouchesOffUntilTheInSceneArrives)
{
    RecordingScene* a = RecordingScene::create("A", &log);
    start(a);
    // Drops A's own entrance, so the exact comparisons below see only calls caused by the
    // transition.
    log.clear();

    RecordingScene* b = RecordingScene::create("B", &log);
    CCTransitionScene* transition = GetParam().make(b);
    ASSERT_NE(nullptr, transition);
    director->replaceScene(transition);
    // Installs the transition. A is told that its exit starts and B enters in this same frame, but
    // A has not exited yet.
    frame();
    EXPECT_EQ((Log{"A.exitStart", "B.enter"}), log);
    log.clear();

    int frames = 0;
    // The cap of 40 frames turns a transition that never ends into a failed check instead of an
    // endless loop.
    while (director->getRunningScene() != b && frames < kActionFrames + 10)
    {
        // Checked before each frame, so every frame that begins with the transition still running
        // is covered, and the one that brings in B is not.
        EXPECT_FALSE(dispatching()) << "frame " << frames;
        frame();
        ++frames;
    }
    EXPECT_EQ(b, director->getRunningScene());
    // The lower bound catches a transition that cuts its actions short. The three extra frames
    // above it leave room for the actions' first step of no time and for the hand-over, which
    // happens on a later pass than the finish.
    EXPECT_GE(frames, kActionFrames);
    EXPECT_LE(frames, kActionFrames + 3);
    // A hears of its exit before B hears that its entrance is done, and is cleaned up last because
    // it was replaced, not pushed. The comparison is exact because these scenes are made without
    // the flag that also logs draws.
    EXPECT_EQ((Log{"A.exit", "B.enterDone", "A.cleanup"}), log);
    EXPECT_TRUE(dispatching());
    // The families move, scale, turn or hide the scenes while they run. Whatever they did, B must
    // end up visible, at the origin, at full size and unturned.
    EXPECT_TRUE(b->isVisible());
    EXPECT_TRUE(b->getPosition().equals(CCPointZero));
    EXPECT_FLOAT_EQ(1.0f, b->getScale());
    EXPECT_FLOAT_EQ(0.0f, b->getRotation());
}

using TransitionMotionTest = TransitionStage;

// A is pure blue, B pure green and the fade pure red, so one pixel at the centre tells which of
// the three is showing.
TEST_F(TransitionMotionTest, FadeCoversTheScreenInItsColourAtTheMidpointAndClearsByTheEnd)
{
    RecordingScene* a = RecordingScene::create("A", &log);
    a->addChild(CCLayerColor::create(ccc4(0, 0, 255, 255), kSide, kSide));
    start(a);
    RecordingScene* b = RecordingScene::create("B", &log);
    b->addChild(CCLayerColor::create(ccc4(0, 255, 0, 255), kSide, kSide));
    director->replaceScene(CCTransitionFade::create(kDuration, b, ccc3(255, 0, 0)));
    frame();
    const testkit::RGBA atStart = gl.pixel(kSide / 2, kSide / 2);
    // Only blue is checked, and loosely, so a trace of the fade colour in this first frame would
    // not fail the test.
    EXPECT_GT(atStart.b, 200) << "the out scene shows first";
    stepToMidpoint();
    const testkit::RGBA mid = gl.pixel(kSide / 2, kSide / 2);
    // Red must be within 25 of full and the other channels within 25 of none, which leaves neither
    // scene showing through in more than a trace.
    EXPECT_GT(mid.r, 230);
    EXPECT_LT(mid.g, 25);
    EXPECT_LT(mid.b, 25);
    // The 15 frames of the second half plus three for the hand-over.
    for (int n = 0; n < kActionFrames / 2 + 3; ++n)
    {
        frame();
    }
    EXPECT_EQ(b, director->getRunningScene());
    // Exact, unlike the midpoint: no tint of the fade may be left once B runs by itself.
    EXPECT_EQ((testkit::RGBA{0, 255, 0, 255}), gl.pixel(kSide / 2, kSide / 2));
}

// A is blue and B green, so the colour on each side of the window tells whether the snapshot or
// the live scene is drawn there.
TEST_F(TransitionMotionTest, ProgressShowsHalfTheOutSceneSnapshotAtTheMidpointOverTheLiveInScene)
{
    RecordingScene* a = RecordingScene::create("A", &log);
    a->addChild(CCLayerColor::create(ccc4(0, 0, 255, 255), kSide, kSide));
    start(a);
    RecordingScene* b = RecordingScene::create("B", &log);
    b->addChild(CCLayerColor::create(ccc4(0, 255, 0, 255), kSide, kSide));
    CCTransitionScene* transition = CCTransitionProgressHorizontal::create(kDuration, b);
    transition->retain(); // looked at after the director lets go of it
    director->replaceScene(transition);
    frame();
    EXPECT_FALSE(a->isVisible()) << "only the snapshot of the out scene shows";
    stepToMidpoint();
    // The bar grows from the right edge: half the window still shows the out scene's
    // snapshot, the other half the live in scene.
    const testkit::RGBA left = gl.pixel(kSide / 8, kSide / 2);
    // The samples are at x = 8 and x = 56, well away from the edge of the bar at x = 32, so
    // rounding of that edge cannot change the result.
    const testkit::RGBA right = gl.pixel(kSide - kSide / 8, kSide / 2);
    EXPECT_EQ((testkit::RGBA{0, 255, 0, 255}), left);
    EXPECT_EQ((testkit::RGBA{0, 0, 255, 255}), right);
    for (int n = 0; n < kActionFrames / 2 + 3; ++n)
    {
        frame();
    }
    EXPECT_EQ(b, director->getRunningScene());
    // The director has dropped the transition by now, so this read relies on the retain above, and
    // the release has to stay after it.
    EXPECT_EQ(nullptr, transition->getChildByTag(0xC001));
    transition->release();
}

// The rows are fixed at 12 and the columns follow from the window's shape: 12 * 640 / 960 = 8, 12
// * 960 / 640 = 18, and 12 for a square.
TEST_F(TransitionMotionTest, TileGridIsTwelveHighAndSquareAcross)
{
    struct Case { int width; int height; float columns; };
    for (const Case& c : {Case{640, 960, 8}, Case{960, 640, 18}, Case{64, 64, 12}})
    {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        // The grid function takes no arguments and goes by the director's window, so each case has
        // to resize the window before asking.
        testkit::showDirectorOn(c.width, c.height);
        EXPECT_TRUE(transitionTileGrid().equals(CCSize(c.columns, 12)));
    }
}

// Going forward the out scene is the page that turns, so the in scene lies below it; going back
// the in scene is the page and lies on top. Neither transition is run, since the order is known as
// soon as it is created.
TEST_F(TransitionMotionTest, PageTurnDrawsTheTurningPageOnTop)
{
    start(RecordingScene::create("A", &log));
    EXPECT_FALSE(CCTransitionPageTurn::create(kDuration, RecordingScene::create("B", &log), false)->isInSceneOnTop());
    EXPECT_TRUE(CCTransitionPageTurn::create(kDuration, RecordingScene::create("B", &log), true)->isInSceneOnTop());
}

// B starts one window width to the left, at x = -64, and at the midpoint has about 29% of the way
// left, near x = -18.7. A must not move at all.
TEST_F(TransitionMotionTest, MoveInBringsOnlyTheInSceneFromItsSide)
{
    RecordingScene* a = RecordingScene::create("A", &log);
    start(a);
    RecordingScene* b = RecordingScene::create("B", &log);
    director->replaceScene(CCTransitionMoveInL::create(kDuration, b));
    frame();
    EXPECT_FLOAT_EQ(-kSide, b->getPosition().x);
    stepToMidpoint();
    // Eased out at rate 2, half the time covers sqrt(1/2) of the way.
    EXPECT_NEAR(-kSide * (1.0f - std::sqrt(0.5f)), b->getPosition().x, 0.01f);
    EXPECT_TRUE(a->getPosition().equals(CCPointZero));
}

// Both scenes travel 63.5 points. With the same easing as the move-in, at the midpoint A is near x
// = 44.9 and B near x = -18.6.
TEST_F(TransitionMotionTest, SlideInMovesBothScenesByTheWindowLessHalfAPoint)
{
    RecordingScene* a = RecordingScene::create("A", &log);
    a->retain(); // looked at after the hand-over lets go of it
    start(a);
    RecordingScene* b = RecordingScene::create("B", &log);
    CCTransitionScene* transition = CCTransitionSlideInL::create(kDuration, b);
    // The scenes lie 63.5 points apart but are 64 wide, so they overlap by half a point, and the
    // draw order decides that the out scene shows there.
    EXPECT_FALSE(transition->isInSceneOnTop());
    director->replaceScene(transition);
    frame();
    EXPECT_FLOAT_EQ(-(kSide - 0.5f), b->getPosition().x);
    stepToMidpoint();
    EXPECT_NEAR((kSide - 0.5f) * std::sqrt(0.5f), a->getPosition().x, 0.01f);
    // The distance between the scenes stays the same on the way, so no gap opens between them.
    EXPECT_NEAR(kSide - 0.5f, a->getPosition().x - b->getPosition().x, 0.01f);
    a->release();
}

// Without the name function GoogleTest would number the cases, and a failure would not say which
// class it belongs to.
INSTANTIATE_TEST_SUITE_P(EveryClass, TransitionFamiliesTest, ::testing::ValuesIn(kFamilies),
                         [](const ::testing::TestParamInfo<Family>& info) { return std::string(info.param.name); });

} // namespace
