/*
 * Pins down how interval actions turn a series of frame deltas into the normalised time passed to
 * update, and what a copy of an action carries with it. The stepping table feeds deltas to a
 * recording action and compares, step by step, the time received and the answer of isDone. Single
 * tests cover restarting, the smallest duration and the calls that must assert. The copy table
 * runs one action of each listed kind for a while, copies it and checks that the copy starts from
 * nothing and can run on the same node.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <functional>
#include <typeinfo>

#include "ActionTestKit.h"
#include "AssertCatcher.h"
#include "actions/CCActionEase.h"
#include "actions/CCBlink.h"
#include "actions/CCCallFuncN.h"
#include "actions/CCCardinalSplineBy.h"
#include "actions/CCDelayTime.h"
#include "actions/CCEaseIn.h"
#include "actions/CCJumpTo.h"
#include "actions/CCMoveTo.h"
#include "actions/CCOrbitCamera.h"
#include "actions/CCPointArray.h"
#include "actions/CCRepeat.h"
#include "actions/CCRepeatForever.h"
#include "actions/CCReverseTime.h"
#include "actions/CCRotateBy.h"
#include "actions/CCSequence.h"
#include "actions/CCSpawn.h"
#include "actions/CCTintBy.h"

using namespace engine2d;
using namespace actiontest;

namespace {

// The three vectors run in parallel: entry i of times and done belongs to the step with delta i,
// so all must have the same length.
struct SteppingCase
{
    const char* name;
    float duration;
    std::vector<float> deltas;
    // The times update receives, one per step.
    std::vector<float> times;
    // Whether isDone answers true after each step.
    std::vector<bool> done;
};

void PrintTo(const SteppingCase& c, std::ostream* os)
{
    *os << c.name;
}

class IntervalSteppingTest : public ActionTest, public ::testing::WithParamInterface<SteppingCase>
{
};

// Returns count + 1 deltas, since the first stands apart from the repeated ones. With a count of
// 61 that makes 62 steps, the length of the lists from sixtyFpsTimes and doneOnlyAtLast(62).
std::vector<float> repeated(float first, float delta, int count)
{
    std::vector<float> deltas(1, first);
    deltas.insert(deltas.end(), count, delta);
    return deltas;
}

TEST_P(IntervalSteppingTest, AppliesTheNormalisedTimeOfEachStep)
{
    const SteppingCase& c = GetParam();
    RecordingAction* pAction = RecordingAction::create(c.duration, &log, "a");
    start(pAction);
    std::vector<float> times;
    std::vector<bool> done;
    for (float dt : c.deltas)
    {
        pAction->step(dt);
        times.push_back(pAction->lastTime);
        done.push_back(pAction->isDone());
    }
    // Compared exactly, without a tolerance: quarters and halves are exact in binary, and the
    // sixty-frame list is built by the same additions the action makes.
    EXPECT_EQ(c.times, times);
    EXPECT_EQ(c.done, done);
}

// 60 frames of 1/60 s summed in single precision fall short of one second, so a
// one-second action ends on the 61st frame after its first tick.
std::vector<float> sixtyFpsTimes()
{
    std::vector<float> times(1, 0.0f);
    float elapsed = 0.0f;
    for (int i = 0; i < 60; ++i)
    {
        // Added up one frame at a time so that the rounding errors match those of the action; i /
        // 60.0f would give slightly different values and fail the exact comparison.
        elapsed += 1.0f / 60;
        times.push_back(elapsed);
    }
    times.push_back(1.0f);
    return times;
}

// Needs at least one step, because back() on an empty vector is undefined.
std::vector<bool> doneOnlyAtLast(size_t steps)
{
    std::vector<bool> done(steps, false);
    done.back() = true;
    return done;
}

// The first delta is dropped, so 0.5 followed by four quarters ends at 1 on the fifth step, not
// the third. An overshoot is cut to 1 (0.5 + 0.75 = 1.25) and a negative sum to 0 (0.25 - 1 =
// -0.75). With a duration of epsilon, a delta of 0 still gives 0, and the next 0.1 is far past the
// end, which gives 1.
INSTANTIATE_TEST_SUITE_P(
    Contract, IntervalSteppingTest,
    ::testing::Values(
        SteppingCase{"FirstStepDropsItsDelta", 1.0f, {0.5f, 0.25f, 0.25f, 0.25f, 0.25f},
                     {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}, {false, false, false, false, true}},
        SteppingCase{"LastStepIsExactlyOne", 1.0f, {0.0f, 0.5f, 0.75f}, {0.0f, 0.5f, 1.0f},
                     {false, false, true}},
        SteppingCase{"ZeroDurationBecomesEpsilon", 0.0f, {0.1f, 0.0f, 0.1f}, {0.0f, 0.0f, 1.0f},
                     {false, false, true}},
        SteppingCase{"NegativeElapsedAppliesZero", 1.0f, {0.0f, 0.25f, -1.0f}, {0.0f, 0.25f, 0.0f},
                     {false, false, false}},
        SteppingCase{"SixtyFramesOfASecondFallShort", 1.0f, repeated(1.0f / 60, 1.0f / 60, 61),
                     sixtyFpsTimes(), doneOnlyAtLast(62)}),
    [](const ::testing::TestParamInfo<SteppingCase>& info) { return info.param.name; });

class IntervalActionTest : public ActionTest
{
};

TEST_F(IntervalActionTest, ZeroDurationIsStoredAsTheFloatEpsilon)
{
    EXPECT_EQ(FLT_EPSILON, CCDelayTime::create(0.0f)->getDuration());
}

TEST_F(IntervalActionTest, RestartingResetsElapsedAndTheFirstTick)
{
    RecordingAction* pAction = RecordingAction::create(1.0f, &log, "a");
    run(pAction, {0.0f, 0.5f});
    EXPECT_EQ(0.5f, pAction->getElapsed());
    start(pAction);
    EXPECT_EQ(0.0f, pAction->getElapsed());
    // This is the first step after the restart, so its 0.75 must be dropped; if the first-tick
    // state survived the restart, update would receive 0.75 instead.
    pAction->step(0.75f);
    EXPECT_EQ(0.0f, pAction->lastTime);
}

TEST_F(IntervalActionTest, ClassesWithoutReverseAssert)
{
    CCActionInterval* pAction = CCActionInterval::create(1.0f);
    EXPECT_ENGINE_ASSERT(pAction->reverse(), "CCIntervalAction: reverse not implemented.");
}

TEST_F(IntervalActionTest, AmplitudeRateOfAnActionWithoutAmplitudeAsserts)
{
    CCActionInterval* pAction = CCDelayTime::create(1.0f);
    EXPECT_ENGINE_ASSERT(pAction->setAmplitudeRate(0.5f), "");
    EXPECT_ENGINE_ASSERT(pAction->getAmplitudeRate(), "");
}

// Every class copies its own kind with its tag and creation parameters, without a target
// or any running state.
struct CopyCase
{
    const char* name;
    std::function<CCFiniteTimeAction*()> make;
};

void PrintTo(const CopyCase& c, std::ostream* os)
{
    *os << c.name;
}

class FreshCopyTest : public ActionTest, public ::testing::WithParamInterface<CopyCase>
{
};

TEST_P(FreshCopyTest, CopyIsFreshAndUnstarted)
{
    CCFiniteTimeAction* pAction = GetParam().make();
    pAction->setTag(42);
    // Run before copying, so that elapsed time and target are set on the original and would show
    // up if the copy took them over.
    run(pAction, {0.0f, 0.25f});

    CCFiniteTimeAction* pCopy = static_cast<CCFiniteTimeAction*>(pAction->copy());
    EXPECT_EQ(typeid(*pAction), typeid(*pCopy));
    EXPECT_EQ(42, pCopy->getTag());
    EXPECT_NEAR(pAction->getDuration(), pCopy->getDuration(), FLT_EPSILON);
    EXPECT_EQ(nullptr, pCopy->getTarget());
    EXPECT_EQ(nullptr, pCopy->getOriginalTarget());
    // Elapsed time exists on interval actions alone; for another kind of action the cast gives
    // null and the check is skipped.
    if (CCActionInterval* pInterval = dynamic_cast<CCActionInterval*>(pCopy))
    {
        EXPECT_EQ(0.0f, pInterval->getElapsed());
    }
    // The copy arrives with a single reference that belongs to the caller, which the release at
    // the end gives back.
    EXPECT_EQ(1u, pCopy->retainCount());
    // Running the copy shows that it is complete, including inner actions where it has them.
    run(pCopy, {0.0f, 0.25f});
    EXPECT_EQ(node, pCopy->getOriginalTarget());
    pCopy->release();
}

// A capacity of 0 is no limit: the array grows as points are added.
CCPointArray* somePoints()
{
    CCPointArray* pPoints = CCPointArray::create(0);
    pPoints->addControlPoint(CCPoint(0, 0));
    pPoints->addControlPoint(CCPoint(10, 20));
    return pPoints;
}

INSTANTIATE_TEST_SUITE_P(
    AllFamilies, FreshCopyTest,
    ::testing::Values(
        CopyCase{"Sequence", [] { return CCSequence::create(CCDelayTime::create(1), CCRotateBy::create(1, 90), nullptr); }},
        CopyCase{"Spawn", [] { return CCSpawn::create(CCDelayTime::create(1), CCRotateBy::create(2, 90), nullptr); }},
        CopyCase{"Repeat", [] { return CCRepeat::create(CCRotateBy::create(1, 90), 3); }},
        CopyCase{"RepeatForever", [] { return CCRepeatForever::create(CCRotateBy::create(1, 90)); }},
        CopyCase{"ReverseTime", [] { return CCReverseTime::create(CCRotateBy::create(1, 90)); }},
        CopyCase{"MoveTo", [] { return CCMoveTo::create(1, CCPoint(5, 5)); }},
        CopyCase{"JumpTo", [] { return CCJumpTo::create(1, CCPoint(5, 5), 10, 2); }},
        CopyCase{"Blink", [] { return CCBlink::create(1, 3); }},
        CopyCase{"TintBy", [] { return CCTintBy::create(1, -10, 20, 30); }},
        CopyCase{"Ease", [] { return CCEaseIn::create(CCRotateBy::create(1, 90), 2); }},
        CopyCase{"Spline", [] { return CCCardinalSplineBy::create(1, somePoints(), 0.2f); }},
        CopyCase{"OrbitCamera", [] { return CCOrbitCamera::create(1, 1, 0, 0, 180, 0, 0); }},
        CopyCase{"CallFuncN", [] { return CCCallFuncN::create(0); }}),
    [](const ::testing::TestParamInfo<CopyCase>& info) { return info.param.name; });

} // namespace
