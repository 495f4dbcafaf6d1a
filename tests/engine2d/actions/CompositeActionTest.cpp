/*
 * Checks how actions that hold other actions pass time, starts, stops and reversal on to them.
 * Most tests put recording actions inside a composite, feed it frame lengths in seconds through
 * run() or frame(), and compare the shared log with the exact list of events. A composite's
 * elapsed time becomes a share of its whole duration, and the log shows what share the inner
 * action then receives. Order counts as much as values in these lists, and the log must be cleared
 * between two runs that are judged apart. Further tests cover positions, targets, reference counts
 * and refused inner actions.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <typeinfo>

#include "ActionTestKit.h"
#include "AssertCatcher.h"
#include "actions/CCDelayTime.h"
#include "actions/CCMoveBy.h"
#include "actions/CCRepeat.h"
#include "actions/CCRepeatForever.h"
#include "actions/CCReverseTime.h"
#include "actions/CCSequence.h"
#include "actions/CCSpawn.h"
#include "actions/CCTargetedAction.h"
#include "actions/ExtraAction.h"
#include "cocoa/CCArray.h"

using namespace engine2d;
using namespace actiontest;

namespace {

// The entries a test expects, in order. A name ending in ~ comes from the reverse of a recording
// action.
typedef std::vector<std::string> Events;

// For tests that care how often something happened, not when, such as those that loop until the
// action is done.
size_t countOf(const EventLog& events, const std::string& entry)
{
    return static_cast<size_t>(std::count(events.begin(), events.end(), entry));
}

class SequenceTest : public ActionTest
{
};

TEST_F(SequenceTest, StartsEachHalfLazilyAndFinishesTheFirstBeforeTheSecond)
{
    CCSequence* pSequence = CCSequence::create(RecordingAction::create(1, &log, "a"),
                                               RecordingAction::create(1, &log, "b"), nullptr);
    // Two actions of one second split the sequence at 1 / (1 + 1) = 0.5. The third frame lands
    // exactly on the split, and that moment already belongs to the second half: a gets its closing
    // update(1) and stop, and b starts with update(0) in the same frame.
    run(pSequence, {0.0f, 0.5f, 0.5f, 0.5f, 0.5f});
    EXPECT_EQ((Events{"a:start", "a:update(0)", "a:update(0.5)", "a:update(1)", "a:stop",
                      "b:start", "b:update(0)", "b:update(0.5)", "b:update(1)", "b:stop"}), log);
}

TEST_F(SequenceTest, ALongFrameOverTheSplitStillFinishesTheFirstAction)
{
    CCSequence* pSequence = CCSequence::createWithTwoActions(RecordingAction::create(1, &log, "a"),
                                                             RecordingAction::create(1, &log, "b"));
    // The frame jumps from 0 to 1.5 / 2 = 0.75, past the split at 0.5. The first action still gets
    // update(1), or its end state would be lost, while b begins at (0.75 - 0.5) / 0.5 = 0.5
    // without an update(0).
    run(pSequence, {0.0f, 1.5f});
    EXPECT_EQ((Events{"a:start", "a:update(0)", "a:update(1)", "a:stop", "b:start", "b:update(0.5)"}), log);
}

TEST_F(SequenceTest, AnInstantFirstActionRunsCompletelyAtTheFirstTick)
{
    // The first action has no duration, so the split is 0 and even time 0 falls in the second
    // half. The frame of length 0 therefore runs i and starts b, in that order.
    CCSequence* pSequence = CCSequence::createWithTwoActions(RecordingInstant::create(&log, "i"),
                                                             RecordingAction::create(1, &log, "b"));
    run(pSequence, {0.0f});
    EXPECT_EQ((Events{"i:run", "b:start", "b:update(0)"}), log);
}

TEST_F(SequenceTest, TimeGoingBackResetsTheSecondHalf)
{
    CCSequence* pSequence = CCSequence::createWithTwoActions(RecordingAction::create(1, &log, "a"),
                                                             RecordingAction::create(1, &log, "b"));
    start(pSequence);
    // Calling update() directly lets the time fall, which is what a sequence meets inside
    // CCReverseTime. The second half is set back to 0 and stopped before the first is started
    // again, and a then receives 0.25 / 0.5 = 0.5.
    pSequence->update(0.75f);
    log.clear();
    pSequence->update(0.25f);
    EXPECT_EQ((Events{"b:update(0)", "b:stop", "a:start", "a:update(0.5)"}), log);
}

TEST_F(SequenceTest, AnInstantActionInTheCurrentHalfRunsOnce)
{
    CCSequence* pSequence = CCSequence::createWithTwoActions(RecordingAction::create(1, &log, "a"),
                                                             RecordingInstant::create(&log, "i"));
    // The split is 1 / (1 + 0) = 1, so an update at 1 falls in the second half. The instant action
    // is done after the first call, and the repeated call at the same time must pass it by.
    start(pSequence);
    pSequence->update(1.0f);
    pSequence->update(1.0f);
    EXPECT_EQ(1u, countOf(log, "i:run"));
}

TEST_F(SequenceTest, ThreeActionsNestAsPairsFromTheLeft)
{
    CCSequence* pSequence = CCSequence::create(RecordingAction::create(1, &log, "a"),
                                               RecordingAction::create(1, &log, "b"),
                                               RecordingAction::create(1, &log, "c"), nullptr);
    EXPECT_EQ(3.0f, pSequence->getDuration());
    // With a and b paired as the first half, the outer split is 2/3 and the inner one 1/2. At 1.5
    // seconds the outer time is 0.5, the pair gets 0.5 / (2/3) = 0.75, and b gets (0.75 - 0.5) /
    // 0.5 = 0.5. The log reads as if the three stood in one flat list.
    run(pSequence, {0.0f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f});
    EXPECT_EQ((Events{"a:start", "a:update(0)", "a:update(0.5)", "a:update(1)", "a:stop",
                      "b:start", "b:update(0)", "b:update(0.5)", "b:update(1)", "b:stop",
                      "c:start", "c:update(0)", "c:update(0.5)", "c:update(1)", "c:stop"}), log);
}

TEST_F(SequenceTest, ALoneCallRunsAtTheFirstTickAndIsDoneAtTheNextStep)
{
    CCSequence* pSequence = CCSequence::create(RecordingInstant::create(&log, "i"), nullptr);
    start(pSequence);
    // Even a sequence with no length is not done after a frame of 0. It needs one more step with
    // real time in it, and that step must not run the call again, which is why the log is compared
    // twice.
    EXPECT_FALSE(frame(pSequence, 0.0f));
    EXPECT_EQ((Events{"i:run"}), log);
    EXPECT_TRUE(frame(pSequence, 1.0f / 60));
    EXPECT_EQ((Events{"i:run"}), log);
}

TEST_F(SequenceTest, ArrayFormsNestTheSameWay)
{
    CCArray* pActions = CCArray::create();
    // An empty list gives no sequence at all, so a caller that builds the array at run time has to
    // expect null.
    EXPECT_EQ(nullptr, CCSequence::create(pActions));
    pActions->addObject(RecordingAction::create(2, &log, "a"));
    CCSequence* pSingle = CCSequence::create(pActions);
    EXPECT_EQ(2.0f, pSingle->getDuration());
    pActions->addObject(RecordingAction::create(1, &log, "b"));
    pActions->addObject(RecordingAction::create(1, &log, "c"));
    // The lengths add up: 2 + 1 + 1 = 4.
    EXPECT_EQ(4.0f, CCSequence::create(pActions)->getDuration());
    // The cast makes this a list of actions that ends at its very first entry, the counterpart of
    // the empty array above.
    EXPECT_EQ(nullptr, CCSequence::create(static_cast<CCFiniteTimeAction*>(nullptr), nullptr));
}

TEST_F(SequenceTest, ReverseRunsTheReversedActionsInReverseOrder)
{
    CCSequence* pSequence = CCSequence::createWithTwoActions(RecordingAction::create(1, &log, "a"),
                                                             RecordingAction::create(1, &log, "b"));
    // At 1 second the time is 0.5, the split, so that one frame finishes b~ and starts a~.
    run(pSequence->reverse(), {0.0f, 1.0f, 1.0f});
    EXPECT_EQ((Events{"b~:start", "b~:update(0)", "b~:update(1)", "b~:stop",
                      "a~:start", "a~:update(0)", "a~:update(1)", "a~:stop"}), log);
}

TEST_F(SequenceTest, NestedReverseOfAMoveComesBackToTheStart)
{
    node->setPosition(CCPoint(10, 10));
    CCSequence* pPath = CCSequence::create(CCMoveBy::create(1, CCPoint(100, 0)), CCMoveBy::create(1, CCPoint(0, 50)),
                                           nullptr);
    // The way out goes (10, 10), (110, 10), (110, 60). Its reverse must undo the last move first,
    // passing (110, 10) again before it reaches (10, 10).
    CCSequence* pThereAndBack = CCSequence::createWithTwoActions(pPath, pPath->reverse());
    run(pThereAndBack, {0.0f, 1.0f, 1.0f, 1.0f, 1.0f});
    EXPECT_TRUE(node->getPosition().equals(CCPoint(10, 10)));
}

class SpawnTest : public ActionTest
{
};

TEST_F(SpawnTest, TheShorterActionEndsAtItsOwnDuration)
{
    CCSpawn* pSpawn = CCSpawn::createWithTwoActions(RecordingAction::create(1, &log, "a"),
                                                    RecordingAction::create(4, &log, "b"));
    EXPECT_EQ(4.0f, pSpawn->getDuration());
    // The frames reach 0, 0.5, 1, 2 and 4 seconds, so b sees 0.125, 0.25, 0.5 and 1 of its four
    // seconds while a is finished at the third frame. a:start comes after b:start because the
    // shorter action starts only at the first update, as the first half of a sequence does.
    run(pSpawn, {0.0f, 0.5f, 0.5f, 1.0f, 2.0f});
    EXPECT_EQ((Events{"b:start", "a:start", "a:update(0)", "b:update(0)", "a:update(0.5)", "b:update(0.125)",
                      "a:update(1)", "a:stop", "b:update(0.25)", "b:update(0.5)", "b:update(1)", "b:stop"}),
              log);
}

TEST_F(SpawnTest, ReverseDelaysTheShorterReversedAction)
{
    CCSpawn* pSpawn = CCSpawn::createWithTwoActions(RecordingAction::create(1, &log, "a"),
                                                    RecordingAction::create(4, &log, "b"));
    // The reverse keeps the two actions ending together: a~ lasts one second of four, so it waits
    // until 3 seconds, where b~ stands at 0.75. Had it started at once, its entries would come
    // before b~:update(0.5).
    run(pSpawn->reverse(), {0.0f, 2.0f, 1.0f, 1.0f});
    EXPECT_EQ((Events{"b~:start", "b~:update(0)", "b~:update(0.5)", "a~:start", "a~:update(0)",
                      "b~:update(0.75)", "a~:update(1)", "b~:update(1)", "a~:stop", "b~:stop"}),
              log);
}

TEST_F(SpawnTest, ListsNestFromTheLeftAndLastAsLongAsTheLongest)
{
    // The longest stands in the middle, so neither the first nor the last entry could give the
    // right length by chance.
    CCSpawn* pSpawn = CCSpawn::create(CCDelayTime::create(1), CCDelayTime::create(3), CCDelayTime::create(2), nullptr);
    EXPECT_EQ(3.0f, pSpawn->getDuration());
    CCArray* pActions = CCArray::create();
    EXPECT_EQ(nullptr, CCSpawn::create(pActions));
    pActions->addObject(CCDelayTime::create(2));
    EXPECT_EQ(2.0f, CCSpawn::create(pActions)->getDuration());
}

class RepeatTest : public ActionTest
{
};

TEST_F(RepeatTest, FinishesStopsAndRestartsAtEachBoundary)
{
    CCRepeat* pRepeat = CCRepeat::create(RecordingAction::create(1, &log, "a"), 3);
    EXPECT_EQ(3.0f, pRepeat->getDuration());
    // The boundaries lie at 1/3 and 2/3 of the whole repeat. At 1.5 seconds the time is 0.5: the
    // first repetition is closed with update(1) and a stop, the next is started and receives what
    // lies past the boundary, 0.5 - 1/3 = 0.166667. At 2.25 seconds it is 0.75 - 2/3, about
    // 0.083333. The second a:stop at the end comes from stopping the finished repeat itself.
    run(pRepeat, {0.0f, 0.75f, 0.75f, 0.75f, 0.75f});
    EXPECT_EQ((Events{"a:start", "a:update(0)", "a:update(0.75)",
                      "a:update(1)", "a:stop", "a:start", "a:update(0.166667)",
                      "a:update(1)", "a:stop", "a:start", "a:update(0.0833334)",
                      "a:update(1)", "a:stop", "a:stop"}),
              log);
}

TEST_F(RepeatTest, OneLongFrameFinishesEveryRepetitionItSpans)
{
    CCRepeat* pRepeat = CCRepeat::create(RecordingAction::create(1, &log, "a"), 3);
    // The time jumps to 2.5 / 3 = 0.833333, over both boundaries. Each repetition passed over is
    // still started, given update(1) and stopped, and the third receives 0.833333 - 0.666667.
    run(pRepeat, {0.0f, 2.5f});
    EXPECT_EQ((Events{"a:start", "a:update(0)", "a:update(1)", "a:stop", "a:start", "a:update(1)", "a:stop",
                      "a:start", "a:update(0.166667)"}),
              log);
}

// The shares of the repetitions add up in floating point to just under 1, so the frame that
// ends the repeat also passes the last boundary: the last repetition still ends only once.
TEST_F(RepeatTest, TheLastRepetitionEndsOnceWhenTheSharesAddUpShort)
{
    CCRepeat* pRepeat = CCRepeat::create(RecordingAction::create(0.1f, &log, "a"), 3);
    start(pRepeat);
    bool done = frame(pRepeat, 0.0f);
    // Loops until done instead of listing frames, because rounding decides which frame is the
    // last.
    while (!done)
    {
        done = frame(pRepeat, 1.0f / 60);
    }
    // Starts and closing updates are counted, not stops, since the end of a repeat can log one
    // stop more than there are repetitions.
    EXPECT_EQ(3u, countOf(log, "a:start"));
    EXPECT_EQ(3u, countOf(log, "a:update(1)"));
}

// The count given to the repeat and how often the instant action should then be logged.
struct InstantRepeatCase
{
    unsigned int count;
    size_t runs;
};

void PrintTo(const InstantRepeatCase& c, std::ostream* os)
{
    *os << "count " << c.count;
}

class InstantRepeatTest : public ActionTest, public ::testing::WithParamInterface<InstantRepeatCase>
{
};

// A repeated instant action runs one time fewer than the count; a count of 0 runs it
// never and ends at the first step instead of wrapping round to four billion runs.
TEST_P(InstantRepeatTest, RunsTheInstantActionCountMinusOneTimes)
{
    CCRepeat* pRepeat = CCRepeat::create(RecordingInstant::create(&log, "i"), GetParam().count);
    start(pRepeat);
    bool done = frame(pRepeat, 0.0f);
    while (!done)
    {
        done = frame(pRepeat, 1.0f / 60);
    }
    EXPECT_EQ(GetParam().runs, countOf(log, "i:run"));

    // The copy and the reverse are judged on their own, so the entries of the earlier run must go
    // first. Both have to carry the count over and begin again from no runs.
    log.clear();
    run(static_cast<CCRepeat*>(pRepeat->copy()->autorelease()), {0.0f, 1.0f});
    EXPECT_EQ(GetParam().runs, countOf(log, "i:run"));
    log.clear();
    run(pRepeat->reverse(), {0.0f, 1.0f});
    EXPECT_EQ(GetParam().runs, countOf(log, "i:run"));
}

INSTANTIATE_TEST_SUITE_P(Counts, InstantRepeatTest,
                         ::testing::Values(InstantRepeatCase{3, 2}, InstantRepeatCase{1, 0}, InstantRepeatCase{0, 0}));

TEST_F(RepeatTest, ZeroRepetitionsOfAnInstantActionEndAtTheFirstStep)
{
    CCRepeat* pRepeat = CCRepeat::create(RecordingInstant::create(&log, "i"), 0);
    start(pRepeat);
    // Done already at the frame of length 0, unlike the sequence with a lone call, which needs a
    // second frame.
    EXPECT_TRUE(frame(pRepeat, 0.0f));
    EXPECT_TRUE(log.empty());
}

class RepeatForeverTest : public ActionTest
{
};

TEST_F(RepeatForeverTest, ALongFrameRestartsTheInnerActionOnceAndCarriesTheOvershoot)
{
    RecordingAction* pInner = RecordingAction::create(1, &log, "a");
    CCRepeatForever* pForever = CCRepeatForever::create(pInner);
    // The frame of 2.5 seconds ends the inner action with 2.5 - 1 = 1.5 left over. It is
    // restarted, stepped by 0 and then by the 1.5, which ends it again; a second restart does not
    // follow in the same frame, so it is left done.
    run(pForever, {0.0f, 2.5f});
    EXPECT_EQ((Events{"a:start", "a:update(0)", "a:update(1)", "a:start", "a:update(0)", "a:update(1)"}), log);
    EXPECT_EQ(1.5f, pInner->getElapsed());
    EXPECT_TRUE(pInner->isDone());

    log.clear();
    // The inner clock goes from 1.5 to 1.75, still past the end. The restart then carries 1.75 - 1
    // = 0.75 into the new round.
    pForever->step(0.25f);
    EXPECT_EQ((Events{"a:update(1)", "a:start", "a:update(0)", "a:update(0.75)"}), log);
    EXPECT_FALSE(pForever->isDone());
}

TEST_F(RepeatForeverTest, StoppingLeavesTheInnerActionAlone)
{
    CCRepeatForever* pForever = CCRepeatForever::create(RecordingAction::create(1, &log, "a"));
    run(pForever, {0.0f, 0.5f});
    // Stopping clears the target of the outer action, but no stop reaches the inner one, so the
    // log holds no a:stop.
    pForever->stop();
    EXPECT_EQ(0u, countOf(log, "a:stop"));
    EXPECT_EQ(nullptr, pForever->getTarget());
}

TEST_F(RepeatForeverTest, ReverseRepeatsTheReversedAction)
{
    run(CCRepeatForever::create(RecordingAction::create(1, &log, "a"))->reverse(), {0.0f});
    EXPECT_EQ((Events{"a~:start", "a~:update(0)"}), log);
}

// A move whose class has its own end: the composites must keep asking it, not the interval's
// clock that its base class answers with.
class MoveWithItsOwnEnd : public CCMoveBy
{
public:
    // Needed because the inherited create() would build a plain CCMoveBy without the counters and
    // the isDone() below.
    static MoveWithItsOwnEnd* create()
    {
        MoveWithItsOwnEnd* pAction = new MoveWithItsOwnEnd();
        pAction->initWithDuration(1, CCPoint(10, 0));
        pAction->autorelease();
        return pAction;
    }
    void startWithTarget(CCNode* pTarget) override
    {
        CCMoveBy::startWithTarget(pTarget);
        ++starts;
    }
    void update(float time) override
    {
        CCMoveBy::update(time);
        ++updates;
    }
    // True from the start, whatever the clock says, so a composite that looks at elapsed time
    // instead of calling this gives different counts.
    bool isDone() override { return true; }

    int starts = 0;
    int updates = 0;
};

TEST_F(RepeatForeverTest, AnInnerActionWithItsOwnEndIsAskedWhetherItIsDone)
{
    // One start from run() and one restart for each of the three frames make 4. Judged by its
    // clock, at most 0.2 seconds into a duration of 1, it would be started once.
    MoveWithItsOwnEnd* pInner = MoveWithItsOwnEnd::create();
    run(CCRepeatForever::create(pInner), {0.0f, 0.1f, 0.1f});
    // Done after every step by its own word, so every step restarts it.
    EXPECT_EQ(4, pInner->starts);
}

TEST_F(SequenceTest, AHalfWithItsOwnEndIsAskedWhetherItIsDone)
{
    MoveWithItsOwnEnd* pFirst = MoveWithItsOwnEnd::create();
    // The frames put the two-second sequence at 0, 0.05 and 0.1, all before the split at 0.5.
    // Going by the clock, the move would be updated three times.
    run(CCSequence::createWithTwoActions(pFirst, CCDelayTime::create(1)), {0.0f, 0.1f, 0.1f});
    // Done by its own word after its first update: the later frames in its half pass it by.
    EXPECT_EQ(1, pFirst->updates);
}

class ReverseTimeTest : public ActionTest
{
};

TEST_F(ReverseTimeTest, AppliesTheEndStateFirstAndTheStartStateLast)
{
    CCReverseTime* pBackwards = CCReverseTime::create(CCMoveBy::create(1, CCPoint(100, 0)));
    std::vector<float> xs;
    start(pBackwards);
    // The inner move receives 1 minus the time, so 0, 0.5 and 1 arrive as 1, 0.5 and 0. The
    // position is read after each frame, as the end alone would look like a move that never ran.
    for (float dt : {0.0f, 0.5f, 0.5f})
    {
        frame(pBackwards, dt);
        xs.push_back(node->getPosition().x);
    }
    EXPECT_EQ((std::vector<float>{100.0f, 50.0f, 0.0f}), xs);
}

TEST_F(ReverseTimeTest, ReverseIsACopyOfTheInnerAction)
{
    CCMoveBy* pMove = CCMoveBy::create(1, CCPoint(30, 0));
    CCActionInterval* pForward = CCReverseTime::create(pMove)->reverse();
    // Reversing the reversal unwraps it: the result has the inner action's own class, not another
    // CCReverseTime around it.
    ASSERT_EQ(typeid(CCMoveBy), typeid(*pForward));
    EXPECT_NE(pMove, pForward);
    run(pForward, {0.0f, 1.0f});
    EXPECT_EQ(30.0f, node->getPosition().x);
}

TEST_F(ReverseTimeTest, ReverseOfAnInstantActionStaysAnIntervalAction)
{
    CCActionInterval* pForward = CCReverseTime::create(RecordingInstant::create(&log, "i"))->reverse();
    ASSERT_NE(nullptr, pForward);
    // The whole effect falls in the frame of length 0, and it must be logged exactly once.
    run(pForward, {0.0f});
    EXPECT_EQ((Events{"i:run"}), log);
}

class TargetedActionTest : public ActionTest
{
};

TEST_F(TargetedActionTest, RunsTheInnerActionOnTheForcedTarget)
{
    CCNode* pOther = CCNode::create();
    CCTargetedAction* pTargeted = CCTargetedAction::create(pOther, CCMoveBy::create(1, CCPoint(10, 0)));
    EXPECT_EQ(pOther, pTargeted->getForcedTarget());
    // The action is started on node, yet the move has to act on pOther. getTarget() goes on naming
    // node, so the two targets stay apart.
    run(pTargeted, {0.0f, 1.0f});
    EXPECT_EQ(10.0f, pOther->getPosition().x);
    EXPECT_EQ(0.0f, node->getPosition().x);
    EXPECT_EQ(node, pTargeted->getTarget());
    EXPECT_ENGINE_ASSERT(pTargeted->reverse(), "CCIntervalAction: reverse not implemented.");
}

TEST_F(TargetedActionTest, RetainsTheForcedTarget)
{
    // Made with new, so the test holds one reference and the count is exact: 2 while the action
    // keeps the node, 1 once another node takes its place. The last release gives up the test's
    // own.
    CCNode* pOther = new CCNode();
    CCTargetedAction* pTargeted = CCTargetedAction::create(pOther, CCDelayTime::create(1));
    EXPECT_EQ(2u, pOther->retainCount());
    pTargeted->setForcedTarget(node);
    EXPECT_EQ(1u, pOther->retainCount());
    pOther->release();
}

class CompositeFailureTest : public ActionTest
{
};

// The objects are made by hand so that the failed initialisers leak nothing.
TEST_F(CompositeFailureTest, NullInnerActionsAssertWithAnEmptyMessage)
{
    CCDelayTime* pDelay = CCDelayTime::create(1);
    CCSequence* pSequence = new CCSequence();
    EXPECT_ENGINE_ASSERT(pSequence->initWithTwoActions(pDelay, nullptr), "");
    CCSpawn* pSpawn = new CCSpawn();
    EXPECT_ENGINE_ASSERT(pSpawn->initWithTwoActions(nullptr, pDelay), "");
    CCRepeatForever* pForever = new CCRepeatForever();
    EXPECT_ENGINE_ASSERT(pForever->initWithAction(nullptr), "");
    CCReverseTime* pBackwards = new CCReverseTime();
    EXPECT_ENGINE_ASSERT(pBackwards->initWithAction(nullptr), "");
    // The test owns these four through new. Releasing them also requires that an object whose
    // initialiser failed can be destroyed without an inner action.
    pSequence->release();
    pSpawn->release();
    pForever->release();
    pBackwards->release();
}

TEST_F(CompositeFailureTest, ReverseTimeRefusesTheActionItAlreadyHolds)
{
    CCDelayTime* pDelay = CCDelayTime::create(1);
    CCReverseTime* pBackwards = CCReverseTime::create(pDelay);
    // pDelay became the inner action in create(). Handing over the same object again is refused
    // with the same empty message as null, so the text does not tell the two cases apart.
    EXPECT_ENGINE_ASSERT(pBackwards->initWithAction(pDelay), "");
}

} // namespace
