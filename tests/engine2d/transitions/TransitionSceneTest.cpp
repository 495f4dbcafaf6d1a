/*
 * Checks what the transition base class does by itself, without drawing to a window: the order of
 * enter and exit calls, the switching of touches, the reset of both scenes and the choice of the
 * out scene. A small subclass that waits and then finishes supplies an ending where a test needs
 * one. The fixture steps the director frame by frame, and its scenes record their calls in a
 * shared log that the tests compare. Tests that use a running scene start with runA, which clears
 * the log once A is in.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AssertCatcher.h"
#include "CCDirector.h"
#include "EngineReset.h"
#include "FixedStepClock.h"
#include "RecordingScene.h"
#include "actions/CCCallFunc.h"
#include "actions/CCDelayTime.h"
#include "actions/CCSequence.h"
#include "layers_scenes_transitions_nodes/CCTransitionScene.h"
#include "touch_dispatcher/CCTouchDispatcher.h"

using namespace engine2d;

namespace {

using Log = std::vector<std::string>;

// The smallest transition that ends: it waits its duration, then finishes.
class WaitingTransition : public CCTransitionScene
{
public:
    // The new object is handed to the autorelease pool, so a caller that neither retains it nor
    // gives it to the director must not keep the pointer.
    static WaitingTransition* create(float t, CCScene* scene)
    {
        WaitingTransition* transition = new WaitingTransition();
        transition->initWithDuration(t, scene);
        transition->autorelease();
        return transition;
    }
    void onEnter() override
    {
        // Comes first because the base sets up the hand-over the tests look for, B entering and
        // touches going off. This class adds only the wait.
        CCTransitionScene::onEnter();
        // The base has no ending of its own, so without this sequence the transition would keep
        // running until someone called finish.
        runAction(CCSequence::createWithTwoActions(
            CCDelayTime::create(m_fDuration),
            CCCallFunc::create(this, callfunc_selector(CCTransitionScene::finish))));
    }
};

// Needs no GL context because no window is ever shown. The purge after each test gives the next
// one a director with no scenes.
class TransitionSceneTest : public ::testing::Test
{
protected:
    void SetUp() override { director = CCDirector::sharedDirector(); }
    void TearDown() override { testkit::purgeEngine(); }

    // The last argument makes the scene log its draws too, which is why most tests compare
    // lifeCycle() and not the raw log.
    RecordingScene* scene(const std::string& name) { return RecordingScene::create(name, &log, true); }

    void frame()
    {
        clock.step();
        director->mainLoop();
    }

    // Starts A as the running scene and forgets its entrance.
    RecordingScene* runA()
    {
        RecordingScene* a = scene("A");
        director->runWithScene(a);
        frame();
        log.clear();
        return a;
    }

    // Frames until the scene runs; returns how many it took, or -1 past the limit.
    int framesUntilRunning(CCScene* target, int limit)
    {
        // Counts frames already run, so a scene that takes over in the very first frame gives 1.
        // The check follows the frame because switches happen inside it.
        for (int n = 1; n <= limit; ++n)
        {
            frame();
            if (director->getRunningScene() == target)
            {
                return n;
            }
        }
        return -1;
    }

    // Leaves out draw lines, whose number depends on how many frames ran. It matches ".draw"
    // anywhere in a line, so a scene's name must not contain it.
    Log lifeCycle() const
    {
        Log out;
        for (const std::string& line : log)
        {
            if (line.find(".draw") == std::string::npos)
            {
                out.push_back(line);
            }
        }
        return out;
    }

    bool dispatching() const { return director->getTouchDispatcher()->isDispatchEvents(); }

    testkit::FixedStepClock clock;
    CCDirector* director = nullptr;
    Log log;
};

TEST_F(TransitionSceneTest, ReplaceRunsEnterAndExitCallsInOrderWithTouchesOffBetween)
{
    runA();
    RecordingScene* b = scene("B");
    WaitingTransition* transition = WaitingTransition::create(0.5f, b);
    director->replaceScene(transition);
    frame();
    EXPECT_EQ(transition, director->getRunningScene());
    EXPECT_EQ((Log{"A.exitStart", "B.enter"}), lifeCycle());
    EXPECT_FALSE(dispatching());
    log.clear();

    // 30 frames of the delay, one for the hand-over to be scheduled, one for the switch.
    const int frames = framesUntilRunning(b, 40);
    // Allows one frame either side of the 32 worked out above, since adding up 1/60 steps may
    // reach 0.5 s a step early or late.
    EXPECT_GE(frames, 31);
    EXPECT_LE(frames, 33);
    EXPECT_EQ((Log{"A.exit", "B.enterDone", "A.cleanup"}), lifeCycle());
    EXPECT_TRUE(dispatching());
}

TEST_F(TransitionSceneTest, OutSceneIsCleanedOnlyWhenTheDirectorSendsCleanup)
{
    // A replaced scene is gone for good and gets its cleanup; a pushed-over scene stays on the
    // stack to be returned to, so it must not.
    struct Case { const char* name; bool push; bool outCleaned; };
    for (const Case& c : {Case{"replace", false, true}, Case{"push", true, false}})
    {
        SCOPED_TRACE(c.name);
        runA();
        RecordingScene* b = scene("B");
        WaitingTransition* transition = WaitingTransition::create(0.1f, b);
        if (c.push)
        {
            director->pushScene(transition);
        }
        else
        {
            director->replaceScene(transition);
        }
        // 0.1 s is 6 frames, so 20 leaves ample room for the hand-over.
        ASSERT_NE(-1, framesUntilRunning(b, 20));
        const Log calls = lifeCycle();
        EXPECT_EQ(c.outCleaned, std::find(calls.begin(), calls.end(), "A.cleanup") != calls.end());
        // The second case needs an engine without the first one's scenes, and the director is
        // fetched again because the purge ended the old one's use.
        testkit::purgeEngine();
        director = CCDirector::sharedDirector();
        log.clear();
    }
}

// Uses the plain base transition, which does not end by itself, so the test decides when finish is
// called.
TEST_F(TransitionSceneTest, FinishResetsBothScenesAndHandsOverOnALaterPass)
{
    RecordingScene* a = runA();
    a->retain(); // the hand-over lets go of the out scene; keep it to look at
    RecordingScene* b = scene("B");
    CCTransitionScene* transition = CCTransitionScene::create(1.0f, b);
    director->replaceScene(transition);
    frame();
    // Every value differs from the one finish must restore, so a reset that is left out shows up.
    b->setPosition(CCPoint(30.0f, 40.0f));
    b->setScale(0.25f);
    b->setRotation(90.0f);
    b->setVisible(false);
    a->setPosition(CCPoint(-5.0f, 0.0f));

    transition->finish();
    EXPECT_TRUE(b->isVisible());
    EXPECT_FALSE(a->isVisible());
    EXPECT_TRUE(b->getPosition().equals(CCPointZero));
    EXPECT_TRUE(a->getPosition().equals(CCPointZero));
    EXPECT_FLOAT_EQ(1.0f, b->getScale());
    EXPECT_FLOAT_EQ(0.0f, b->getRotation());
    // finish only prepares the hand-over: B is visible and A hidden, but the transition itself
    // runs until a later frame.
    EXPECT_EQ(transition, director->getRunningScene());

    EXPECT_NE(-1, framesUntilRunning(b, 3));
    // A was hidden only for the wait. It is visible again after the switch, so a scene that is
    // shown a second time is not left invisible.
    EXPECT_TRUE(a->isVisible());
    a->release();
}

// draw is called directly, without installing the transition or running a frame, so the log holds
// exactly one draw per scene and can be compared unfiltered.
TEST_F(TransitionSceneTest, DrawsBothScenesInSceneOrder)
{
    runA();
    CCTransitionScene* transition = CCTransitionScene::create(1.0f, scene("B"));
    EXPECT_TRUE(transition->isInSceneOnTop());
    transition->draw();
    EXPECT_EQ((Log{"A.draw", "B.draw"}), log);
}

// The transition is made before any scene runs, so it has to supply an out scene. That one does
// not record, which is why only B's calls appear.
TEST_F(TransitionSceneTest, WithoutARunningSceneTheOutSceneIsANewEmptyScene)
{
    RecordingScene* b = scene("B");
    WaitingTransition* transition = WaitingTransition::create(0.1f, b);
    ASSERT_NE(nullptr, transition->getOutScene());
    EXPECT_EQ(0u, transition->getOutScene()->getChildrenCount());
    director->runWithScene(transition);
    ASSERT_NE(-1, framesUntilRunning(b, 20));
    EXPECT_EQ((Log{"B.enter", "B.enterDone"}), lifeCycle());
    EXPECT_TRUE(dispatching());
}

TEST_F(TransitionSceneTest, RejectsAMissingOrTheRunningScene)
{
    RecordingScene* a = runA();
    // On the stack, so the object the failed check leaves behind is still freed.
    CCTransitionScene withoutScene;
    EXPECT_ENGINE_ASSERT(withoutScene.initWithDuration(1.0f, nullptr), "Argument scene must be non-nil");
    // A second object, so that this check does not start from one whose set-up has already failed.
    CCTransitionScene ontoItself;
    EXPECT_ENGINE_ASSERT(ontoItself.initWithDuration(1.0f, a),
                         "Incoming scene must be different from the outgoing scene");
}

} // namespace
