/*
 * Drives CCScheduler pass by pass and compares the log of callbacks, with their pass numbers and
 * times, against the expected order. Recorders stand for native targets and a fake script engine
 * for script handlers; both are served by the same update call. Most tests use the scheduler of
 * the shared director, and a few make their own where the director's entries would get in the way.
 * Retain counts show whether the scheduler has let go of a target. A timer's first pass only
 * starts its clock, so the earliest firing is in pass 2, while per-frame updates run from pass 1.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AssertCatcher.h"
#include "CCDirector.h"
#include "CCScheduler.h"
#include "EngineReset.h"
#include "FakeScriptEngine.h"
#include "LogCapture.h"
#include "cocoa/CCPoolManager.h"

using namespace engine2d;
using testkit::FakeScriptEngine;

namespace {

// One callback: the recorder and method as "name.method", the pass it came in and the time it was
// given.
struct Call
{
    std::string who;
    int step;
    float value;
};

// Records every callback with the pass it came in and the time it received.
class Recorder : public CCObject
{
public:
    // The log is borrowed, not owned, and has to outlive the recorder.
    Recorder(std::vector<Call>* log, std::string name) : m_log(log), m_name(std::move(name)) {}

    void tick(float elapsed) { record("tick", elapsed); }
    void tock(float elapsed) { record("tock", elapsed); }
    void update(float dt) override { record("update", dt); }

    // Points at the fixture's pass counter. While it is null, calls are logged with step 0.
    int* currentStep = nullptr;

private:
    void record(const char* what, float value)
    {
        m_log->push_back({m_name + "." + what, currentStep ? *currentStep : 0, value});
    }

    std::vector<Call>* m_log;
    std::string m_name;
};

class SchedulerTest : public ::testing::Test
{
protected:
    void SetUp() override { scheduler = CCDirector::sharedDirector()->getScheduler(); }
    void TearDown() override
    {
        // Unscheduling comes first so that the scheduler gives up its reference while the target
        // still exists; the release then drops the one held by the fixture. The engine is purged
        // last because the scheduler belongs to the director.
        for (Recorder* r : recorders)
        {
            scheduler->unscheduleAllForTarget(r);
            r->release();
        }
        testkit::purgeEngine();
    }

    // The fixture owns the result through the reference from new, and TearDown releases it.
    // Callers must not release it themselves.
    Recorder* makeRecorder(const std::string& name)
    {
        Recorder* r = new Recorder(&calls, name);
        r->currentStep = &step;
        recorders.push_back(r);
        return r;
    }

    void runSteps(int count, float dt)
    {
        for (int i = 0; i < count; ++i)
        {
            // Counted before the update, so the first pass is number 1.
            ++step;
            scheduler->update(dt);
            // Empties the autorelease pool after each pass, so that objects autoreleased in one
            // pass are gone before the next.
            CCPoolManager::sharedPoolManager()->pop();
        }
    }

    std::vector<std::string> names() const
    {
        std::vector<std::string> out;
        for (const Call& c : calls)
        {
            out.push_back(c.who);
        }
        return out;
    }

    CCScheduler* scheduler = nullptr;
    std::vector<Call> calls;
    std::vector<Recorder*> recorders;
    int step = 0;
};

struct TimerCase
{
    const char* name;
    float interval;
    unsigned int repeat;
    float delay;
    float dt;
    int steps;
    // The whole expected log of the case: a firing too many fails it as much as one too few.
    std::vector<std::pair<int, float>> firings;  // pass number, elapsed value
};

TEST_F(SchedulerTest, TimerTable)
{
    // With a delay of 0.5, an interval of 1 and steps of 0.375, pass 1 starts the clock and pass 3
    // reaches 0.75 and fires. The 0.25 beyond the delay is carried over, so pass 5 reaches exactly
    // 1.0. Without a delay the clock restarts from zero: with an interval of 0.3 and steps of 0.2
    // it fires at 0.4 in pass 3 and again at 0.4 in pass 5.
    const std::vector<TimerCase> cases = {
        {"interval 0 fires every step after the first", 0.0f, kCCRepeatForever, 0.0f, 0.1f, 4,
         {{2, 0.1f}, {3, 0.1f}, {4, 0.1f}}},
        {"repeat 0 fires once", 0.0f, 0, 0.0f, 0.1f, 5, {{2, 0.1f}}},
        {"repeat 3 fires four times", 0.25f, 3, 0.0f, 0.25f, 8,
         {{2, 0.25f}, {3, 0.25f}, {4, 0.25f}, {5, 0.25f}}},
        {"delay then interval, forever", 1.0f, kCCRepeatForever, 0.5f, 0.375f, 6, {{3, 0.75f}, {5, 1.0f}}},
        {"delay counts as the first of repeat + 1", 0.25f, 1, 0.5f, 0.25f, 7, {{3, 0.5f}, {4, 0.25f}}},
        {"forever drops the overshoot", 0.3f, kCCRepeatForever, 0.0f, 0.2f, 6, {{3, 0.4f}, {5, 0.4f}}},
    };
    for (const TimerCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        calls.clear();
        step = 0;
        Recorder* r = makeRecorder("r");
        scheduler->scheduleSelector(schedule_selector(Recorder::tick), r, c.interval, c.repeat, c.delay, false);
        runSteps(c.steps, c.dt);
        // Has to stop the test on a mismatch, as the loop below uses one index for both lists.
        ASSERT_EQ(c.firings.size(), calls.size());
        for (size_t i = 0; i < calls.size(); ++i)
        {
            EXPECT_EQ(c.firings[i].first, calls[i].step);
            EXPECT_FLOAT_EQ(c.firings[i].second, calls[i].value);
        }
        // The recorder lives until TearDown, so a timer that runs forever would otherwise go on
        // logging into the next case.
        scheduler->unscheduleAllForTarget(r);
    }
}

TEST_F(SchedulerTest, FinishedTimerReleasesItsTarget)
{
    Recorder* r = makeRecorder("r");
    scheduler->scheduleSelector(schedule_selector(Recorder::tick), r, 0.0f, 0, 0.0f, false);
    // One reference from new and one taken by the scheduler.
    EXPECT_EQ(2u, r->retainCount());
    // Pass 1 starts the clock and pass 2 fires the only call, after which the timer ends and the
    // target is let go.
    runSteps(2, 0.1f);
    EXPECT_EQ(1u, r->retainCount());
}

TEST_F(SchedulerTest, RepeatLimitHoldsOnASchedulerOtherThanTheDirectors)
{
    Recorder* r = makeRecorder("r");
    // The finished timer has to be removed from the scheduler that runs it, not from the
    // director's. A repeat of 1 allows two firings, and six updates leave ample room for a third.
    CCScheduler* own = new CCScheduler();
    own->scheduleSelector(schedule_selector(Recorder::tick), r, 0.0f, 1, 0.0f, false);
    for (int i = 0; i < 6; ++i)
    {
        own->update(0.1f);
    }
    EXPECT_EQ(2u, calls.size());
    EXPECT_EQ(1u, r->retainCount());
    own->release();
}

TEST_F(SchedulerTest, SchedulingTwiceUpdatesOnlyTheInterval)
{
    testkit::LogCapture log;
    Recorder* r = makeRecorder("r");
    scheduler->scheduleSelector(schedule_selector(Recorder::tick), r, 0.5f, 0, 0.0f, false);
    // Of this second call only the interval of 0.25 is taken; its repeat count of 5 is ignored.
    scheduler->scheduleSelector(schedule_selector(Recorder::tick), r, 0.25f, 5, 0.0f, false);
    EXPECT_TRUE(log.contains(
        "Engine2d: CCScheduler#scheduleSelector. Selector already scheduled. Updating interval from: 0.5000 to 0.2500"));
    runSteps(6, 0.25f);
    // The first repeat count (0) still holds: one firing, at the new interval.
    ASSERT_EQ(1u, calls.size());
    // Pass 1 starts the clock and pass 2 reaches 0.25. With the old interval of 0.5 the firing
    // would have come in pass 3.
    EXPECT_EQ(2, calls[0].step);
}

TEST_F(SchedulerTest, MismatchedPausedFlagAsserts)
{
    Recorder* r = makeRecorder("r");
    scheduler->scheduleSelector(schedule_selector(Recorder::tick), r, 0.0f, false);
    // All timers of one target share a paused flag, set by the first of them, so a later one has
    // to pass the same value.
    EXPECT_ENGINE_ASSERT(scheduler->scheduleSelector(schedule_selector(Recorder::tock), r, 0.0f, true), "");
}

// Unschedules something from inside its own callback.
class SelfRemover : public Recorder
{
public:
    using Recorder::Recorder;
    // Must be set before the first pass, since both callbacks use it unchecked.
    CCScheduler* scheduler = nullptr;
    void removeSelf(float elapsed)
    {
        tick(elapsed);
        scheduler->unscheduleSelector(schedule_selector(SelfRemover::removeSelf), this);
    }
    // This also ends the scheduler's hold on the target while its method is still running; the
    // fixture's own reference keeps the object alive.
    void removeAll(float elapsed)
    {
        tick(elapsed);
        scheduler->unscheduleAllForTarget(this);
    }
};

TEST_F(SchedulerTest, CallbackUnschedulingItselfLetsTheNextTimerRun)
{
    // Built by hand because makeRecorder only makes plain recorders. Adding it to the recorders
    // list gives it the same clean-up.
    SelfRemover* r = new SelfRemover(&calls, "r");
    r->currentStep = &step;
    r->scheduler = scheduler;
    recorders.push_back(r);
    scheduler->scheduleSelector(schedule_selector(SelfRemover::removeSelf), r, 0.0f, false);
    scheduler->scheduleSelector(schedule_selector(Recorder::tock), r, 0.0f, false);
    runSteps(3, 0.1f);
    EXPECT_EQ((std::vector<std::string>{"r.tick", "r.tock", "r.tock"}), names());
    // Removing the first timer moves the second into its place in the list. It must still get its
    // turn in pass 2 and not be stepped over until pass 3.
    EXPECT_EQ(2, calls[1].step);
}

TEST_F(SchedulerTest, CallbackUnschedulingItsWholeTargetStopsTheRestAndDropsTheRecord)
{
    SelfRemover* r = new SelfRemover(&calls, "r");
    r->currentStep = &step;
    r->scheduler = scheduler;
    recorders.push_back(r);
    Recorder* other = makeRecorder("other");
    scheduler->scheduleSelector(schedule_selector(SelfRemover::removeAll), r, 0.0f, false);
    scheduler->scheduleSelector(schedule_selector(Recorder::tock), r, 0.0f, false);
    scheduler->scheduleUpdateForTarget(r, 0, false);
    scheduler->scheduleSelector(schedule_selector(Recorder::tock), other, 0.0f, false);
    runSteps(3, 0.1f);
    // Updates run before timers. Pass 1 gives only r.update; pass 2 gives r.update, then r.tick,
    // which removes everything r has, so r.tock never runs. The other target is untouched and
    // fires in passes 2 and 3.
    EXPECT_EQ((std::vector<std::string>{"r.update", "r.update", "r.tick", "other.tock", "other.tock"}), names());
    EXPECT_EQ(1u, r->retainCount());
}

TEST_F(SchedulerTest, UpdatesRunByPriorityThenArrival)
{
    // Negative, zero and positive priorities with two ties: lower numbers run first, and a and d,
    // like b and e, keep their order of arrival.
    const int priorities[] = {-5, 3, 0, -5, 3};
    const char* labels[] = {"a", "b", "c", "d", "e"};
    for (int i = 0; i < 5; ++i)
    {
        scheduler->scheduleUpdateForTarget(makeRecorder(labels[i]), priorities[i], false);
    }
    // Added last, yet it runs first because its priority is the lowest of all.
    scheduler->scheduleUpdateForTarget(makeRecorder("system"), kCCPrioritySystem, false);
    // One pass is enough, as updates do not spend a first pass on starting a clock.
    runSteps(1, 0.1f);
    EXPECT_EQ((std::vector<std::string>{"system.update", "a.update", "d.update", "c.update", "b.update", "e.update"}),
              names());
}

// Unschedules another target's update from its own.
class UpdateRemover : public Recorder
{
public:
    using Recorder::Recorder;
    CCScheduler* scheduler = nullptr;
    // Borrowed; the test keeps it alive through its own recorder.
    CCObject* victim = nullptr;
    bool revive = false;
    void update(float dt) override
    {
        Recorder::update(dt);
        scheduler->unscheduleUpdateForTarget(victim);
        if (revive)
        {
            // Priority 99 and the paused flag differ on purpose from the first scheduling, so the
            // test can tell whether the old values survive.
            scheduler->scheduleUpdateForTarget(victim, 99, true);
        }
    }
};

TEST_F(SchedulerTest, UpdateUnscheduledDuringThePassIsSkippedOrRevived)
{
    for (bool revive : {false, true})
    {
        SCOPED_TRACE(revive ? "revived" : "removed");
        calls.clear();
        UpdateRemover* remover = new UpdateRemover(&calls, "remover");
        remover->currentStep = &step;
        recorders.push_back(remover);
        Recorder* victim = makeRecorder("victim");
        remover->scheduler = scheduler;
        remover->victim = victim;
        remover->revive = revive;
        // Priority -1 puts the remover ahead of the victim, so the victim loses its entry before
        // its turn in the same pass.
        scheduler->scheduleUpdateForTarget(remover, -1, false);
        scheduler->scheduleUpdateForTarget(victim, 1, false);
        runSteps(1, 0.1f);
        // With the remover gone, the second pass shows whether the victim's entry is still in
        // force.
        scheduler->unscheduleUpdateForTarget(remover);
        runSteps(1, 0.1f);
        if (revive)
        {
            // Old priority and paused flag kept: it runs, and alone.
            EXPECT_EQ((std::vector<std::string>{"remover.update", "victim.update", "victim.update"}), names());
        }
        else
        {
            EXPECT_EQ((std::vector<std::string>{"remover.update"}), names());
            EXPECT_EQ(1u, victim->retainCount());
        }
        scheduler->unscheduleAllForTarget(victim);
    }
}

TEST_F(SchedulerTest, TimeScaleScalesEveryClient)
{
    FakeScriptEngine* engine = FakeScriptEngine::install();
    (void)engine;
    Recorder* r = makeRecorder("r");
    scheduler->scheduleUpdateForTarget(r, 0, false);
    scheduler->scheduleSelector(schedule_selector(Recorder::tick), r, 0.0f, false);
    scheduler->scheduleScriptFunc(7, 0.0f, false);
    // Steps of 0.2 at half speed must reach the update, the timer and the script entry alike as
    // 0.1.
    scheduler->setTimeScale(0.5f);
    runSteps(2, 0.2f);
    // Back to normal, as the scheduler is the director's and not this test's own.
    scheduler->setTimeScale(1.0f);
    // Two updates and one tick, since the timer used pass 1 to start its clock.
    ASSERT_EQ(3u, calls.size());
    for (const Call& c : calls)
    {
        EXPECT_FLOAT_EQ(0.1f, c.value) << c.who;
    }
    auto schedules = FakeScriptEngine::callsNamed("executeSchedule");
    ASSERT_EQ(1u, schedules.size());
    EXPECT_EQ(7, schedules[0].number);
    EXPECT_FLOAT_EQ(0.1f, schedules[0].time);
}

TEST_F(SchedulerTest, PausedTargetStandsStill)
{
    Recorder* r = makeRecorder("r");
    scheduler->scheduleUpdateForTarget(r, 0, false);
    scheduler->scheduleSelector(schedule_selector(Recorder::tick), r, 0.25f, false);
    runSteps(1, 0.25f);
    scheduler->pauseTarget(r);
    // Three passes of 0.25 would have fired the timer had its clock kept running.
    runSteps(3, 0.25f);
    EXPECT_EQ((std::vector<std::string>{"r.update"}), names());
    scheduler->resumeTarget(r);
    // The clock was started before the pause and gained nothing during it, so this single pass
    // brings it to 0.25 and fires it.
    runSteps(1, 0.25f);
    EXPECT_EQ((std::vector<std::string>{"r.update", "r.update", "r.tick"}), names());
    EXPECT_ENGINE_ASSERT(scheduler->pauseTarget(nullptr), "");
}

TEST_F(SchedulerTest, ScriptEntriesRunUntilUnscheduledAndDropTheirHandlerOnce)
{
    FakeScriptEngine::install();
    const unsigned int first = scheduler->scheduleScriptFunc(11, 0.0f, false);
    const unsigned int paused = scheduler->scheduleScriptFunc(12, 0.0f, true);
    EXPECT_NE(first, paused);
    // An id that no entry has is ignored.
    scheduler->unscheduleScriptEntry(999999);
    // Handler 11 fires in passes 2 and 3, and handler 12 stays silent because its entry was added
    // paused.
    runSteps(3, 0.1f);
    scheduler->unscheduleScriptEntry(first);
    runSteps(2, 0.1f);

    auto schedules = FakeScriptEngine::callsNamed("executeSchedule");
    ASSERT_EQ(2u, schedules.size());
    for (const auto& call : schedules)
    {
        EXPECT_EQ(11, call.number);
        EXPECT_EQ(nullptr, call.object);
    }
    // Only the unscheduled entry has given up its handler. The paused one is still scheduled and
    // keeps its own.
    auto removed = FakeScriptEngine::callsNamed("removeScriptHandler");
    ASSERT_EQ(1u, removed.size());
    EXPECT_EQ(11, removed[0].number);
}

TEST_F(SchedulerTest, UnscheduleScriptEntryBeforeAnyEntryChangesNothing)
{
    FakeScriptEngine::install();
    CCScheduler* fresh = new CCScheduler();
    // Called before this scheduler has been given a script entry, so there is nothing yet to
    // search.
    fresh->unscheduleScriptEntry(1);
    fresh->update(0.1f);
    EXPECT_TRUE(FakeScriptEngine::callsNamed("removeScriptHandler").empty());
    EXPECT_TRUE(FakeScriptEngine::callsNamed("executeSchedule").empty());

    // Still a working scheduler: a timer's first step starts its clock, the second fires it.
    fresh->scheduleScriptFunc(21, 0.0f, false);
    fresh->update(0.1f);
    fresh->update(0.1f);
    const auto schedules = FakeScriptEngine::callsNamed("executeSchedule");
    EXPECT_EQ(1u, schedules.size());
    // Tests for an empty list first, so a failure does not read past its end and the release below
    // is still reached.
    EXPECT_TRUE(!schedules.empty() && schedules[0].number == 21);
    fresh->release();
}

// A script engine whose timer callbacks clear the whole scheduler.
class ClearingEngine : public FakeScriptEngine
{
public:
    CCScheduler* scheduler = nullptr;
    // The call is recorded before the clearing, which happens while the scheduler is still walking
    // its list of script entries.
    int executeSchedule(int nHandler, float dt, CCNode* pNode) override
    {
        FakeScriptEngine::executeSchedule(nHandler, dt, pNode);
        scheduler->unscheduleAll();
        return 0;
    }
};

TEST_F(SchedulerTest, ScriptTimerClearingTheSchedulerInItsCallbackIsSafe)
{
    ClearingEngine* engine = new ClearingEngine();
    // Set before the engine is installed, because the callback uses it unchecked.
    engine->scheduler = scheduler;
    CCScriptEngineManager::sharedManager()->setScriptEngine(engine);
    scheduler->scheduleScriptFunc(1, 0.0f, false);
    scheduler->scheduleScriptFunc(2, 0.0f, false);
    scheduler->scheduleScriptFunc(3, 0.0f, false);
    // Pass 1 starts the three clocks, pass 2 runs a single callback and pass 3 finds nothing left.
    runSteps(3, 0.1f);
    // The last entry runs first; its callback empties the list.
    auto schedules = FakeScriptEngine::callsNamed("executeSchedule");
    ASSERT_EQ(1u, schedules.size());
    EXPECT_EQ(3, schedules[0].number);
    // The two entries that never ran still hand back their handlers.
    EXPECT_EQ(3u, FakeScriptEngine::callsNamed("removeScriptHandler").size());
}

TEST_F(SchedulerTest, UnscheduleAllDropsEverything)
{
    FakeScriptEngine::install();
    Recorder* a = makeRecorder("a");
    Recorder* b = makeRecorder("b");
    // A scheduler of its own, so the director's action manager keeps its update.
    CCScheduler* fresh = new CCScheduler();
    // One entry of each kind: an update below zero, one above it, a timer and a script entry.
    fresh->scheduleUpdateForTarget(a, -7, false);
    fresh->scheduleUpdateForTarget(b, 9, false);
    fresh->scheduleSelector(schedule_selector(Recorder::tick), a, 0.0f, false);
    fresh->scheduleScriptFunc(6, 0.0f, false);
    fresh->unscheduleAll();
    fresh->update(0.1f);
    // A second update, because a timer that had survived would not fire before it.
    fresh->update(0.1f);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(FakeScriptEngine::callsNamed("executeSchedule").empty());
    EXPECT_EQ(1u, a->retainCount());
    EXPECT_EQ(1u, b->retainCount());
    fresh->release();
}

TEST_F(SchedulerTest, UnschedulingWhatIsNotScheduledDoesNothing)
{
    Recorder* r = makeRecorder("r");
    scheduler->unscheduleSelector(schedule_selector(Recorder::tick), r);
    // A null target or selector is quietly accepted here, whereas pauseTarget asserts on a null
    // target.
    scheduler->unscheduleSelector(schedule_selector(Recorder::tick), nullptr);
    scheduler->unscheduleSelector(nullptr, r);
    scheduler->unscheduleUpdateForTarget(r);
    scheduler->unscheduleAllForTarget(nullptr);
    EXPECT_EQ(1u, r->retainCount());
}

} // namespace
