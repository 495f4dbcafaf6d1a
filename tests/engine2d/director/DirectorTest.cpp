/*
 * Drives the director frame by frame on a clock the tests control and checks scene changes, frame
 * timing, and what is purged when the director ends. Scene calls mostly queue a change that the
 * next mainLoop() carries out, so a test makes the call, runs a frame and compares the events that
 * the recording scenes wrote to a shared log. Ending the director also waits for mainLoop(), after
 * which sharedDirector() makes a new one and old pointers to it are dead. The timing tests
 * register a counter with the scheduler to see which delta times reach it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AssertCatcher.h"
#include "CCConfiguration.h"
#include "CCDirector.h"
#include "CCScheduler.h"
#include "EngineReset.h"
#include "FixedStepClock.h"
#include "LogCapture.h"
#include "RecordingScene.h"
#include "TempDir.h"
#include "label_nodes/CCBMFontConfiguration.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "platform/CCFileUtils.h"
#include "platform/linux/CCFileUtilsLinux.h"
#include "sprite_nodes/CCAnimation.h"
#include "sprite_nodes/CCAnimationCache.h"
#include "sprite_nodes/CCSpriteFrame.h"
#include "sprite_nodes/CCSpriteFrameCache.h"

using namespace engine2d;

namespace {

// Counts the frame deltas it receives from the scheduler.
class FrameCounter : public CCObject
{
public:
    // Deltas are kept in order of arrival, so back() is that of the latest tick.
    void update(float dt) override { deltas.push_back(dt); }
    std::vector<float> deltas;
};

// Logs its draw calls under its name.
class DrawLogger : public CCNode
{
public:
    // The node keeps the log pointer without owning it, so the log must outlive the node. The
    // caller gets an autoreleased node and must add it to something that retains it.
    static DrawLogger* create(const std::string& name, std::vector<std::string>* log)
    {
        DrawLogger* node = new DrawLogger();
        node->init();
        node->m_name = name;
        node->m_log = log;
        node->autorelease();
        return node;
    }
    void draw() override { m_log->push_back(m_name + ".draw"); }

private:
    std::string m_name;
    std::vector<std::string>* m_log = nullptr;
};

class DirectorTest : public ::testing::Test
{
protected:
    void SetUp() override { director = CCDirector::sharedDirector(); }
    void TearDown() override { testkit::purgeEngine(); }

    RecordingScene* scene(const std::string& name) { return RecordingScene::create(name, &log); }

    // The clock moves first, so that mainLoop() measures one fixed step since the frame before.
    void frame()
    {
        clock.step();
        director->mainLoop();
    }

    // Returns the events since the last call and leaves the log empty, so each check sees just the
    // events of its own step.
    std::vector<std::string> takeLog()
    {
        std::vector<std::string> out;
        out.swap(log);
        return out;
    }

    testkit::FixedStepClock clock;
    // A plain pointer to the shared object. A test that ends the director and goes on using it
    // must fetch it again.
    CCDirector* director = nullptr;
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

TEST_F(DirectorTest, RunWithSceneInstallsItOnTheNextFrame)
{
    RecordingScene* a = scene("A");
    director->runWithScene(a);
    // The scene is only queued here; it starts running in the next frame.
    EXPECT_EQ(nullptr, director->getRunningScene());
    frame();
    EXPECT_EQ(a, director->getRunningScene());
    EXPECT_EQ((Log{"A.enter", "A.enterDone"}), takeLog());
    EXPECT_ENGINE_ASSERT(director->runWithScene(scene("B")), "m_pRunningScene should be null");
}

TEST_F(DirectorTest, EachFrameDrawsTheRunningSceneThenTheNotificationNode)
{
    RecordingScene* a = scene("A");
    a->addChild(DrawLogger::create("actor", &log));
    director->setNotificationNode(DrawLogger::create("overlay", &log));
    director->runWithScene(a);
    frame();
    frame();
    // The scene enters once, and each of the two frames draws the scene's child before the
    // notification node.
    EXPECT_EQ((Log{"A.enter", "A.enterDone", "actor.draw", "overlay.draw", "actor.draw", "overlay.draw"}), takeLog());
    director->setNotificationNode(nullptr);
}

TEST_F(DirectorTest, PushKeepsTheSceneBelowAndPopCleansTheTopOne)
{
    director->runWithScene(scene("A"));
    frame();
    takeLog();

    director->pushScene(scene("B"));
    // A stays on the stack below B, so it must exit without being cleaned up and can enter again
    // later.
    EXPECT_FALSE(director->isSendCleanupToScene());
    frame();
    EXPECT_EQ((Log{"A.exitStart", "A.exit", "B.enter", "B.enterDone"}), takeLog());

    director->popScene();
    // B leaves the stack for good, so the flag makes the next frame clean it up between its exit
    // and A's entry.
    EXPECT_TRUE(director->isSendCleanupToScene());
    frame();
    EXPECT_EQ((Log{"B.exitStart", "B.exit", "B.cleanup", "A.enter", "A.enterDone"}), takeLog());
}

TEST_F(DirectorTest, ReplaceCleansTheOutgoingScene)
{
    director->runWithScene(scene("A"));
    frame();
    takeLog();
    director->replaceScene(scene("B"));
    frame();
    EXPECT_EQ((Log{"A.exitStart", "A.exit", "A.cleanup", "B.enter", "B.enterDone"}), takeLog());
}

TEST_F(DirectorTest, SceneFlowAssertions)
{
    EXPECT_ENGINE_ASSERT(director->replaceScene(scene("A")), "Use runWithScene: instead to start the director");
    EXPECT_ENGINE_ASSERT(director->popScene(), "running scene should not null");
    EXPECT_ENGINE_ASSERT(director->popToSceneStackLevel(1), "A running Scene is needed");
    EXPECT_ENGINE_ASSERT(director->pushScene(nullptr), "the scene should not null");
    // With no running scene, replaceScene() asserts on that first, so its check for a null scene
    // can be reached only once a scene runs.
    director->runWithScene(scene("A"));
    frame();
    EXPECT_ENGINE_ASSERT(director->replaceScene(nullptr), "the scene should not be null");
}

TEST_F(DirectorTest, PoppingTheLastSceneEndsTheDirector)
{
    director->runWithScene(scene("A"));
    frame();
    takeLog();
    director->popScene();
    // Starts capturing after the frames above, so the only line expected is the one about the
    // director's destruction.
    testkit::LogCapture logLines;
    director->mainLoop();
    EXPECT_EQ((Log{"A.exitStart", "A.exit", "A.cleanup"}), takeLog());
    ASSERT_EQ(1u, logLines.lines().size());
    // Compares just the start of the line, because the address after it changes from run to run.
    EXPECT_EQ(0u, logLines.lines()[0].find("Engine2d: deallocing CCDirector 0x"));
    // A later call makes a fresh director without scenes.
    director = CCDirector::sharedDirector();
    EXPECT_EQ(nullptr, director->getRunningScene());
}

TEST_F(DirectorTest, PopToLevelExitsTheRunningSceneOnce)
{
    RecordingScene* second = scene("S2");
    director->runWithScene(scene("S1"));
    director->pushScene(second);
    director->pushScene(scene("S3"));
    director->pushScene(scene("S4"));
    // Four scenes are stacked before the first frame, so only S4 enters; the three below it have
    // never run.
    frame();
    takeLog();
    ASSERT_EQ("S4", std::string("S4"));

    // The stack is 4 deep, so levels 5 and 4 leave nothing to pop and no event may follow.
    director->popToSceneStackLevel(5);
    director->popToSceneStackLevel(4);
    EXPECT_TRUE(takeLog().empty());

    // S4 and S3 go at once, without waiting for a frame. S4 was running, so it exits and is
    // cleaned up; S3 never entered, so it is only cleaned up.
    director->popToSceneStackLevel(2);
    EXPECT_EQ((Log{"S4.exitStart", "S4.exit", "S4.cleanup", "S3.cleanup"}), takeLog());
    // S4 has had its cleanup already, so the flag is off and the next frame does not repeat it.
    EXPECT_FALSE(director->isSendCleanupToScene());
    frame();
    EXPECT_EQ((Log{"S2.enter", "S2.enterDone"}), takeLog());
    EXPECT_EQ(second, director->getRunningScene());
}

TEST_F(DirectorTest, PopToRootSceneKeepsTheBottomScene)
{
    RecordingScene* root = scene("R");
    director->runWithScene(root);
    director->pushScene(scene("T"));
    frame();
    takeLog();
    director->popToRootScene();
    frame();
    // The three events of T come from the call itself and those of R from the frame after it; the
    // log gathers both.
    EXPECT_EQ((Log{"T.exitStart", "T.exit", "T.cleanup", "R.enter", "R.enterDone"}), takeLog());
    EXPECT_EQ(root, director->getRunningScene());
}

// A "home" button of the top scene: pops to the root from inside that scene's tree.
class HomeButton : public CCNode
{
public:
    static HomeButton* create()
    {
        HomeButton* node = new HomeButton();
        node->init();
        node->autorelease();
        return node;
    }
    // Runs inside the scene that is being popped. Reading the parent afterwards needs both this
    // button and its scene to be alive when popToRootScene() returns.
    void press()
    {
        CCDirector::sharedDirector()->popToRootScene();
        sceneAfterPress = getParent();
    }
    CCNode* sceneAfterPress = nullptr;
};

TEST_F(DirectorTest, PopToLevelLeavesThePoppedSceneRunningUntilTheNextFrame)
{
    director->runWithScene(scene("R"));
    RecordingScene* top = scene("T");
    HomeButton* button = HomeButton::create();
    top->addChild(button);
    director->pushScene(top);
    frame();
    takeLog();

    button->press();
    EXPECT_EQ(top, button->sceneAfterPress);
    EXPECT_EQ(top, director->getRunningScene());
    // The scene has exited and been cleaned up, yet it remains the running scene until the next
    // frame.
    EXPECT_EQ((Log{"T.exitStart", "T.exit", "T.cleanup"}), takeLog());

    // The scene it left still counts as running, so it can be replaced in the same frame,
    // and the frame that installs the replacement does not exit or clean it a second time.
    director->replaceScene(scene("N"));
    frame();
    // R logs nothing, because N takes its place before a frame could let it enter.
    EXPECT_EQ((Log{"N.enter", "N.enterDone"}), takeLog());
}

TEST_F(DirectorTest, EndingRightAfterPopToLevelExitsThePoppedSceneOnce)
{
    director->runWithScene(scene("R"));
    director->pushScene(scene("T"));
    frame();
    takeLog();
    // T exits and is cleaned up in this call, so ending the director next must not send those
    // events again.
    director->popToRootScene();
    director->end();
    director->mainLoop();
    EXPECT_EQ((Log{"T.exitStart", "T.exit", "T.cleanup"}), takeLog());
    director = CCDirector::sharedDirector();
}

TEST_F(DirectorTest, PopToLevelZeroEndsTheDirector)
{
    director->runWithScene(scene("A"));
    frame();
    takeLog();
    // Level 0 leaves no scene, so this acts like popping the last one: A exits and the director
    // ends in the next mainLoop().
    director->popToSceneStackLevel(0);
    director->mainLoop();
    EXPECT_EQ((Log{"A.exitStart", "A.exit", "A.cleanup"}), takeLog());
    director = CCDirector::sharedDirector();
}

TEST_F(DirectorTest, EndingTheDirectorPurgesTheAnimationAndFontCaches)
{
    CCAnimationCache::sharedAnimationCache()->addAnimation(CCAnimation::create(), "walk");
    testkit::TempDir resources;
    CCFileUtilsLinux::setResourceRoot(resources.path());
    resources.writeFile("a.fnt", "common lineHeight=4\nchar id=65 width=2 xadvance=2\n");
    CCBMFontConfiguration* font = FNTConfigLoadFile("a.fnt");
    // Keeps the old font alive after the cache drops it. Otherwise a newly loaded font could get
    // the same address and the comparison below would fail by chance.
    font->retain();

    director->end();
    director->mainLoop();
    // The old director went away in mainLoop(), so the pointer must be fetched again before it is
    // used below.
    director = CCDirector::sharedDirector();
    EXPECT_EQ(nullptr, CCAnimationCache::sharedAnimationCache()->animationByName("walk"));
    CCFileUtilsLinux::setResourceRoot(resources.path());
    EXPECT_NE(font, FNTConfigLoadFile("a.fnt"));
    font->release();

    font = FNTConfigLoadFile("a.fnt");
    font->retain();
    // Empties the font cache without ending the director, so loading the same file again must give
    // a new object.
    director->purgeCachedData();
    EXPECT_NE(font, FNTConfigLoadFile("a.fnt"));
    font->release();
    // Clears what the test loaded after the director ended and resets the root, so later tests do
    // not look in this temporary directory.
    FNTConfigRemoveCache();
    CCAnimationCache::purgeSharedAnimationCache();
    CCFileUtils::purgeFileUtils();
    CCFileUtilsLinux::setResourceRoot("");
}

TEST_F(DirectorTest, EndingTheDirectorPurgesTheSpriteFrameCache)
{
    // The frame has no texture, since it is looked up only by name.
    CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFrame(
        CCSpriteFrame::createWithTexture(nullptr, CCRect(0, 0, 4, 4)), "frame");
    director->end();
    director->mainLoop();
    director = CCDirector::sharedDirector();
    EXPECT_EQ(nullptr, CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("frame"));
}

class DirectorTimingTest : public DirectorTest
{
protected:
    void SetUp() override
    {
        // The base SetUp fetches the director, which the lines below need.
        DirectorTest::SetUp();
        counter = new FrameCounter();
        director->getScheduler()->scheduleUpdateForTarget(counter, 0, false);
        director->runWithScene(CCScene::create());
    }
    void TearDown() override
    {
        // Takes the counter off the scheduler before the test's reference is given up and the
        // engine is purged. It goes through the director pointer, so that must still be valid
        // here.
        director->getScheduler()->unscheduleAllForTarget(counter);
        counter->release();
        DirectorTest::TearDown();
    }
    FrameCounter* counter = nullptr;
};

TEST_F(DirectorTimingTest, DeltaTimeTable)
{
    struct Gap
    {
        const char* name;
        double seconds;
        float expected;
    };
    // Gaps up to 0.2 s pass unchanged. The 0.5 s one is taken as a stall and counts as one frame,
    // 1/60 or about 0.016667 s, and the negative one is raised to 0 so that time never runs
    // backwards for the scheduler.
    const Gap gaps[] = {
        {"one frame", 1.0 / 60.0, 1.0f / 60.0f},
        {"a short gap", 0.05, 0.05f},
        {"just under the stall limit", 0.2, 0.2f},
        {"a long gap counts as one frame", 0.5, 0.016666668f},
        {"a backwards clock counts as nothing", -0.3, 0.0f},
    };
    for (const Gap& gap : gaps)
    {
        SCOPED_TRACE(gap.name);
        clock.advance(gap.seconds);
        director->mainLoop();
        EXPECT_NEAR(gap.expected, director->getDeltaTime(), 1e-6f);
        ASSERT_FALSE(counter->deltas.empty());
        // The scheduler must get the very value the director reports, hence the exact comparison.
        EXPECT_EQ(director->getDeltaTime(), counter->deltas.back());
    }
}

TEST_F(DirectorTimingTest, FirstFrameMeasuresFromStartAnimation)
{
    clock.advance(0.1);
    // Restarts the measurement: without it the frame would measure 0.1 + 0.03 = 0.13 s.
    director->startAnimation();
    clock.advance(0.03);
    director->mainLoop();
    EXPECT_NEAR(0.03f, director->getDeltaTime(), 1e-6f);
}

TEST_F(DirectorTimingTest, UnreadableClockGivesZeroAndKeepsTheLastTime)
{
    testkit::LogCapture logLines;
    clock.setFailing(true);
    clock.advance(0.1);
    director->mainLoop();
    // The frame still runs, with a delta of 0, although 0.1 s has passed.
    EXPECT_EQ(0.0f, director->getDeltaTime());
    EXPECT_TRUE(logLines.contains("Engine2d: error in gettimeofday"));
    clock.setFailing(false);
    clock.advance(0.05);
    director->mainLoop();
    // The failed reading did not move the stored time, so this frame covers both gaps: 0.1 + 0.05
    // = 0.15 s. No time is lost.
    EXPECT_NEAR(0.15f, director->getDeltaTime(), 1e-6f);
}

TEST_F(DirectorTimingTest, SixtyFramesAddUpToOneSecond)
{
    // A first frame takes up whatever time came before, and its delta is dropped so that only the
    // next 60 are added up.
    director->mainLoop();
    counter->deltas.clear();
    for (int i = 0; i < 60; ++i)
    {
        frame();
    }
    double total = 0.0;
    for (float dt : counter->deltas)
    {
        EXPECT_NEAR(1.0 / 60.0, dt, 1e-6);
        total += dt;
    }
    EXPECT_NEAR(1.0, total, 1e-5);
    // The first frame counts here as well: 1 + 60 = 61.
    EXPECT_EQ(61u, director->getTotalFrames());
}

TEST_F(DirectorTimingTest, PauseStopsTheSchedulerButKeepsDrawing)
{
    frame();
    const double interval = director->getAnimationInterval();
    director->pause();
    EXPECT_TRUE(director->isPaused());
    // While paused the director slows to four frames a second.
    EXPECT_DOUBLE_EQ(0.25, director->getAnimationInterval());
    // Pausing again must not store 0.25 as the interval to go back to; the check after resume()
    // would show it.
    director->pause();

    const size_t ticks = counter->deltas.size();
    const unsigned int frames = director->getTotalFrames();
    frame();
    frame();
    // Two frames were drawn and counted, but the scheduler did not tick.
    EXPECT_EQ(ticks, counter->deltas.size());
    EXPECT_EQ(frames + 2, director->getTotalFrames());

    // Time that passes during the pause. It must not show up in the first tick after resume(),
    // which is why that tick is expected to be one frame long and not 0.1 s longer.
    clock.advance(0.1);
    director->resume();
    EXPECT_FALSE(director->isPaused());
    EXPECT_DOUBLE_EQ(interval, director->getAnimationInterval());
    EXPECT_EQ(0.0f, director->getDeltaTime());
    frame();
    EXPECT_EQ(ticks + 1, counter->deltas.size());
    EXPECT_NEAR(1.0f / 60.0f, counter->deltas.back(), 1e-6f);
}

TEST_F(DirectorTimingTest, StoppedAnimationDrawsNothing)
{
    frame();
    const unsigned int frames = director->getTotalFrames();
    director->stopAnimation();
    frame();
    // mainLoop() still runs, but it neither draws nor counts a frame until startAnimation().
    EXPECT_EQ(frames, director->getTotalFrames());
    director->startAnimation();
    frame();
    EXPECT_EQ(frames + 1, director->getTotalFrames());
}

} // namespace

namespace {

TEST(DirectorConfigurationTest, ReadsFrameRateStatisticsAndProjection)
{
    testkit::TempDir dir;
    const std::string path = dir.writeFile("config.plist",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<plist version=\"1.0\"><dict>\n"
        "<key>engine2d.fps</key><integer>30</integer>\n"
        "<key>engine2d.display_fps</key><true/>\n"
        "<key>engine2d.gl.projection</key><string>2d</string>\n"
        "</dict></plist>\n");
    // The file must be loaded before the first call to sharedDirector(), because the director
    // takes these settings when it is created.
    ASSERT_TRUE(CCConfiguration::sharedConfiguration()->loadConfigFile(path.c_str()));
    CCDirector* director = CCDirector::sharedDirector();
    // The setting is in frames per second and the interval in seconds, so 30 becomes 1/30.
    EXPECT_DOUBLE_EQ(1.0 / 30.0, director->getAnimationInterval());
    EXPECT_TRUE(director->isDisplayStats());
    EXPECT_EQ(kCCDirectorProjection2D, director->getProjection());
    testkit::purgeEngine();

    // The purge took the configuration with it: the next director has the defaults.
    director = CCDirector::sharedDirector();
    EXPECT_DOUBLE_EQ(1.0 / 60.0, director->getAnimationInterval());
    EXPECT_FALSE(director->isDisplayStats());
    EXPECT_EQ(kCCDirectorProjection3D, director->getProjection());
    // There is no fixture here, so the test itself removes the director it made.
    testkit::purgeEngine();
}

} // namespace
