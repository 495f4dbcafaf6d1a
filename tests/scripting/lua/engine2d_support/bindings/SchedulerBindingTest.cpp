// Script functions scheduled through the bindings, stepped by the director with the fixed
// clock; the time scale; the free-standing script timer.

#include "ScriptSceneTest.h"

#include <cmath>

#include "CCScheduler.h"
#include "CCTimer.h"
#include "actions/CCMoveBy.h"
#include "base_nodes/CCNode.h"

using namespace engine2d;
using testkit::Args;
using testkit::LuaCase;
using testkit::fails;
using testkit::returns;

namespace {

// The director treats a longer gap as a stall, so frames of 0.4 s go to the scheduler itself.
const float kLongFrame = 0.4f;
// At half time scale this frame becomes 0.2 * 0.5 = 0.1 s, the figure the time scale test expects.
const double kLongestDirectorFrame = 0.2;

// Script results arrive as text. std::stod throws when the text does not start with a number, so a
// nil result fails the test instead of reading as zero.
double number(const std::string& text)
{
    return std::stod(text);
}

class SchedulerBindingTest : public testkit::ScriptSceneTest
{
protected:
    void TearDown() override
    {
        // The time scale test leaves the scheduler at 0.5, so it goes back to 1 while the director
        // is still in use, before the base class tears down.
        director->getScheduler()->setTimeScale(1.0f);
        testkit::ScriptSceneTest::TearDown();
    }

    // Schedules "record" and returns the entry id.
    int schedule(const std::string& interval)
    {
        // The interval is pasted in as Lua source, and the last argument, false, means not paused.
        // at(0) throws if the chunk returned nothing.
        return std::stoi(runChunk("return scheduler:scheduleScriptFunc(record, " + interval + ", false)").at(0));
    }
};

// The first update only starts the entry's clock, so one frame gives no call and the next three
// give one each, with the frame's own length as argument.
TEST_F(SchedulerBindingTest, IntervalZeroCallsFromTheSecondUpdate)
{
    schedule("0");
    frame();
    EXPECT_EQ(0, callCount());
    frames(3);
    ASSERT_EQ(3, callCount());
    for (int call = 1; call <= 3; ++call)
    {
        EXPECT_NEAR(testkit::FixedStepClock::kFrame, number(argsOf(call).at(0)), 1e-6);
    }
}

TEST_F(SchedulerBindingTest, IntervalOneWithLongFramesCallsOnTheFourthThenEveryThird)
{
    schedule("1");
    std::vector<int> calledOn;
    for (int update = 1; update <= 10; ++update)
    {
        const int before = callCount();
        director->getScheduler()->update(kLongFrame);
        if (callCount() > before)
        {
            calledOn.push_back(update);
        }
    }
    EXPECT_EQ((std::vector<int>{4, 7, 10}), calledOn);
    // The function gets the time that really passed, 3 * 0.4, not the interval it asked for.
    EXPECT_NEAR(1.2, number(argsOf(1).at(0)), 1e-5);
}

TEST_F(SchedulerBindingTest, EntryUnscheduledInsideItsOwnFunctionIsNotCalledAgain)
{
    // The global id is set before the function first runs, since calls come only from later
    // updates. Left scheduled, the entry would be called five times in the six frames.
    EXPECT_EQ(0, engine()->executeString("id = scheduler:scheduleScriptFunc(function(dt) record(dt) "
                                         "scheduler:unscheduleScriptEntry(id) end, 0, false)"));
    frames(6);
    EXPECT_EQ(1, callCount());
}

TEST_F(SchedulerBindingTest, PausedEntryIsNeverCalled)
{
    EXPECT_EQ(0, engine()->executeString("scheduler:scheduleScriptFunc(record, 0, true)"));
    frames(4);
    EXPECT_EQ(0, callCount());
}

// The first entry is removed before any frame, so it never gets a call. Removing it again, or
// removing an id that was not handed out, must raise no script error.
TEST_F(SchedulerBindingTest, IdsRiseAndUnschedulingTwiceIsHarmless)
{
    const int first = schedule("0");
    const int second = schedule("0");
    EXPECT_GT(second, first);
    EXPECT_EQ(0, engine()->executeString(("scheduler:unscheduleScriptEntry(" + std::to_string(first)
                                          + ") scheduler:unscheduleScriptEntry(" + std::to_string(first)
                                          + ") scheduler:unscheduleScriptEntry(99999)")
                                             .c_str()));
    frames(3);
    // Only the second entry runs: it starts its clock, then is called twice.
    EXPECT_EQ(2, callCount());
    // An id is never handed out again.
    EXPECT_GT(schedule("0"), second);
}

// A node that remembers the delta time of its updates.
class UpdateProbe : public CCNode
{
public:
    // The new probe is autoreleased, so the caller does not own it; adding it to the scene is what
    // keeps it alive over the frames.
    static UpdateProbe* create()
    {
        UpdateProbe* probe = new UpdateProbe();
        probe->init();
        probe->autorelease();
        return probe;
    }
    void update(float dt) override { lastDelta = dt; }
    float lastDelta = 0.0f;
};

TEST_F(SchedulerBindingTest, TimeScaleOfOneHalfHalvesEveryDeltaTime)
{
    UpdateProbe* probe = UpdateProbe::create();
    scene->addChild(probe);
    probe->scheduleUpdate();
    CCNode* mover = CCNode::create();
    scene->addChild(mover);
    mover->runAction(CCMoveBy::create(1.0f, CCPoint(100, 0)));
    schedule("0");
    // A first frame at full speed starts the clock of the script entry and of the move, so that
    // the next frame is the first one measured.
    frame(kLongestDirectorFrame);

    EXPECT_EQ((Args{"0.5"}), runChunk("scheduler:setTimeScale(0.5) return scheduler:getTimeScale()"));
    const float before = mover->getPosition().x;
    frame(kLongestDirectorFrame);
    EXPECT_NEAR(0.1, number(argsOf(1).at(0)), 1e-6);
    EXPECT_NEAR(0.1f, probe->lastDelta, 1e-6f);
    // The move covers 100 points in 1 s, so a scaled 0.1 s moves the node by 10.
    EXPECT_NEAR(10.0f, mover->getPosition().x - before, 1e-3f);
}

// Of the two updates of 0.1 s the first only starts the clock, so n is 0 and the later count is 1.
TEST_F(SchedulerBindingTest, TimerWithIntervalZeroCallsOnItsSecondUpdate)
{
    EXPECT_EQ((Args{"0", "0", "1", "0.25"}),
              runChunk("local t = CCTimer:timerWithScriptHandler(record, 0) local i = t:getInterval() t:update(0.1) "
                       "local n = #calls t:update(0.1) t:setInterval(0.25) return i, n, #calls, t:getInterval()"));
    EXPECT_NEAR(0.1, number(argsOf(1).at(0)), 1e-6);
}

// A timer's function stays referenced after the timer is gone: only closing the state lets
// it go.
TEST_F(SchedulerBindingTest, TimerKeepsItsFunctionAfterItIsFreed)
{
    // The script's retain is the reference that the release below gives back.
    EXPECT_EQ(0, engine()->executeString("timer = CCTimer:timerWithScriptHandler(function() end, 1) timer:retain()"));
    CCTimer* timer = global<CCTimer>("timer");
    const int handler = timer->getScriptHandler();
    EXPECT_TRUE(handlerAlive(handler));
    timer->release();
    frame();
    // On a freed timer pcall gives false, and "false and 1 or nil" is nil; a call that still
    // worked would give 1.
    EXPECT_EQ(Args{"nil"}, runChunk("return pcall(timer.getInterval, timer) and 1 or nil"));
    EXPECT_TRUE(handlerAlive(handler));
}

class SchedulerBindingCaseTest : public testkit::ScriptSceneTest, public ::testing::WithParamInterface<LuaCase>
{
};

TEST_P(SchedulerBindingCaseTest, RunsAsTheTableSays)
{
    expectCase(GetParam());
}

// Each entry holds a test name, a script and either the expected error text or the expected
// results. A paused flag left out is an error while an explicit nil is accepted. Calling with a
// dot and nil as first argument puts nil in the place of self.
const LuaCase kSchedulerCases[] = {
    fails("schedule_without_the_paused_flag", "scheduler:scheduleScriptFunc(record, 1)",
          "error in function 'scheduleScriptFunc'."),
    fails("schedule_a_nil_function", "scheduler:scheduleScriptFunc(nil, 1, false)",
          "error in function 'scheduleScriptFunc'."),
    returns("nil_paused_flag_counts_as_false",
            "local id = scheduler:scheduleScriptFunc(record, 1, nil) scheduler:unscheduleScriptEntry(id) "
            "return type(id)",
            {"number"}),
    fails("unschedule_without_an_id", "scheduler:unscheduleScriptEntry()", "error in function 'unscheduleScriptEntry'."),
    fails("time_scale_on_nil", "CCScheduler.setTimeScale(nil, 1)", "invalid 'self' in function 'setTimeScale'"),
    fails("timer_without_a_function", "CCTimer:timerWithScriptHandler(1, 1)",
          "error in function 'timerWithScriptHandler'."),
    returns("timer_is_pushed_by_its_class", "return CCTimer:timerWithScriptHandler(record, 2)", {"CCTimer"}),
};
INSTANTIATE_TEST_SUITE_P(Scheduler, SchedulerBindingCaseTest, ::testing::ValuesIn(kSchedulerCases),
                         testkit::luaCaseName);

} // namespace
