/*
 * Drives a CCActionManager with real nodes and checks which actions step, in what order, and who
 * still holds a reference afterwards. Most tests add actions that write their start, step and stop
 * into a log owned by the fixture, call update, and compare the log taken since the last look.
 * Hooks inside those actions change the manager while its pass is under way, which is where order
 * and lifetime are hardest to keep. The later tests run looping motions, which the manager can
 * step by a shorter path. They compare end positions and count calls to overridden methods to show
 * that this path gives the same result as the general one.
 */
#include <gtest/gtest.h>

#include <sys/mman.h>

#include <algorithm>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "AssertCatcher.h"
#include "CCDirector.h"
#include "EngineReset.h"
#include "LogCapture.h"
#include "actions/CCActionManager.h"
#include "actions/CCDelayTime.h"
#include "actions/CCEaseIn.h"
#include "actions/CCEaseInOut.h"
#include "actions/CCFiniteTimeAction.h"
#include "actions/CCMoveBy.h"
#include "actions/CCRepeatForever.h"
#include "actions/CCRotateBy.h"
#include "actions/CCScaleBy.h"
#include "actions/CCSequence.h"
#include "base_nodes/CCNode.h"
#include "layers_scenes_transitions_nodes/CCLayer.h"
#include "cocoa/CCSet.h"

using namespace engine2d;

namespace {

// An action that is done after a number of steps, logs what happens to it and can run a
// hook inside its step.
class ScriptedAction : public CCFiniteTimeAction
{
public:
    // The action is autoreleased, so a test may keep its raw pointer without releasing it, even
    // after the manager has let go of it. The log is borrowed and must outlive every call the
    // manager makes on the action.
    static ScriptedAction* create(const std::string& name, int stepsUntilDone, std::vector<std::string>* log)
    {
        ScriptedAction* action = new ScriptedAction();
        action->m_name = name;
        action->m_stepsLeft = stepsUntilDone;
        action->m_log = log;
        action->autorelease();
        return action;
    }
    void startWithTarget(CCNode* target) override
    {
        // The base class records the target first; ".start" is logged as soon as the action is
        // added, not at its first step.
        CCFiniteTimeAction::startWithTarget(target);
        m_log->push_back(m_name + ".start");
    }
    void step(float dt) override
    {
        CC_UNUSED_PARAM(dt);
        m_log->push_back(m_name + ".step");
        // Counted down before the hook runs, so an action made with one step is already done while
        // its hook executes. The step is logged earlier still, which puts "a.step" ahead of
        // whatever the hook causes to be logged.
        --m_stepsLeft;
        if (onStep)
        {
            onStep();
        }
    }
    // The default of 1000 steps in the fixture's helper is far more than any test here runs, so
    // such an action ends only by being removed.
    bool isDone() override { return m_stepsLeft <= 0; }
    void stop() override
    {
        m_log->push_back(m_name + ".stop");
        // The base class clears the target here, while the original target stays readable; the
        // first test below checks both.
        CCFiniteTimeAction::stop();
    }

    // Left empty unless a test sets it. It may remove this very action, so nothing in step touches
    // a member after calling it.
    std::function<void()> onStep;

private:
    std::string m_name;
    int m_stepsLeft = 0;
    // Not owned: points at the fixture's log, shared by all the actions of a test so that their
    // entries interleave in call order.
    std::vector<std::string>* m_log = nullptr;
};

// Gives each test a manager of its own and two bare nodes, each held by one reference of the test.
// Retain counts in the tests are measured against that one: 1 means the manager has let go.
class ActionManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        manager = new CCActionManager();
        target = new CCNode();
        other = new CCNode();
    }
    void TearDown() override
    {
        // Nothing may update the manager past this point, since hooks often refer to locals of a
        // test body that has already returned. The engine's shared state is purged last, once the
        // fixture has dropped its own references.
        manager->release();
        target->release();
        other->release();
        testkit::purgeEngine();
    }

    ScriptedAction* action(const std::string& name, int steps = 1000)
    {
        return ScriptedAction::create(name, steps, &log);
    }

    std::vector<std::string> takeLog()
    {
        std::vector<std::string> out;
        // Swapping empties the fixture's log, so each expectation covers only what happened since
        // the previous call. Tests also call this with the result dropped, to discard the start
        // entries before a pass.
        out.swap(log);
        return out;
    }

    CCActionManager* manager = nullptr;
    CCNode* target = nullptr;
    CCNode* other = nullptr;
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

TEST_F(ActionManagerTest, ActionStartsAtOnceStepsEachFrameAndIsStoppedWhenDone)
{
    ScriptedAction* a = action("a", 2);
    manager->addAction(a, target, false);
    EXPECT_EQ(target, a->getTarget());
    EXPECT_EQ(target, a->getOriginalTarget());
    // One reference is the test's, the other the manager's, which keeps a target alive while it
    // has actions.
    EXPECT_EQ(2u, target->retainCount());
    EXPECT_EQ((Log{"a.start"}), takeLog());

    manager->update(0.1f);
    EXPECT_EQ((Log{"a.step"}), takeLog());
    manager->update(0.1f);
    // The second step takes the count from 1 to 0, and the stop follows in the same update rather
    // than in the next frame.
    EXPECT_EQ((Log{"a.step", "a.stop"}), takeLog());
    EXPECT_EQ(nullptr, a->getTarget());
    EXPECT_EQ(target, a->getOriginalTarget());
    EXPECT_EQ(0u, manager->numberOfRunningActionsInTarget(target));
    // With its last action gone the target's record goes too, and with it the manager's reference.
    EXPECT_EQ(1u, target->retainCount());
}

TEST_F(ActionManagerTest, TargetsRunInInsertionOrder)
{
    manager->addAction(action("t1"), target, false);
    manager->addAction(action("o1"), other, false);
    // Added after the other node's action, yet stepped before it: order goes by target first, then
    // by the order of actions within the target.
    manager->addAction(action("t2"), target, false);
    takeLog();
    manager->update(0.1f);
    EXPECT_EQ((Log{"t1.step", "t2.step", "o1.step"}), takeLog());
}

// Hundreds of targets, some leaving and new ones coming, keep their order and their
// actions; records freed in the middle are taken again by the newcomers.
TEST_F(ActionManagerTest, ManyTargetsComingAndGoingKeepTheirOrder)
{
    // 600 targets at first and 200 latecomers, 800 nodes in all. Every third of the first 600 is
    // removed, which also makes 200, so there are as many newcomers as freed records.
    const int kTargets = 600;
    std::vector<CCNode*> nodes;
    for (int i = 0; i < kTargets + kTargets / 3; ++i)
    {
        nodes.push_back(new CCNode());
    }
    Log expected;
    for (int i = 0; i < kTargets; ++i)
    {
        manager->addAction(action("n" + std::to_string(i)), nodes[i], false);
    }
    for (int i = 0; i < kTargets; i += 3)
    {
        manager->removeAllActionsFromTarget(nodes[i]);
    }
    for (int i = kTargets; i < static_cast<int>(nodes.size()); ++i)
    {
        // Three actions on each newcomer, against one on each of the others, so a reused record
        // also has to hold more than it did before.
        manager->addAction(action("n" + std::to_string(i)), nodes[i], false);
        manager->addAction(action("m" + std::to_string(i)), nodes[i], false);
        manager->addAction(action("k" + std::to_string(i)), nodes[i], false);
    }
    // Builds the expected order from the rule alone: the 400 survivors in their first order, then
    // the 200 newcomers with three steps each, 1000 entries in all. A newcomer stepped in the
    // place of the record it took over would break the comparison.
    for (int i = 0; i < static_cast<int>(nodes.size()); ++i)
    {
        if (i < kTargets && i % 3 == 0)
        {
            continue;
        }
        expected.push_back("n" + std::to_string(i) + ".step");
        if (i >= kTargets)
        {
            expected.push_back("m" + std::to_string(i) + ".step");
            expected.push_back("k" + std::to_string(i) + ".step");
        }
    }
    takeLog();
    manager->update(0.1f);
    EXPECT_EQ(expected, takeLog());
    EXPECT_EQ(0u, manager->numberOfRunningActionsInTarget(nodes[0]));
    EXPECT_EQ(1u, manager->numberOfRunningActionsInTarget(nodes[1]));
    EXPECT_EQ(3u, manager->numberOfRunningActionsInTarget(nodes.back()));

    manager->removeAllActions();
    for (CCNode* node : nodes)
    {
        // Checked before the release: a count above 1 would mean the manager kept a reference to a
        // node it no longer runs.
        EXPECT_EQ(1u, node->retainCount());
        node->release();
    }
}

TEST_F(ActionManagerTest, TagsFindAndStopTheFirstMatch)
{
    ScriptedAction* first = action("first");
    ScriptedAction* second = action("second");
    first->setTag(5);
    second->setTag(5);
    manager->addAction(first, target, false);
    manager->addAction(second, target, false);
    EXPECT_EQ(first, manager->getActionByTag(5, target));

    // Only the first of the two actions tagged 5 goes; the second is then what the tag finds.
    manager->removeActionByTag(5, target);
    EXPECT_EQ(second, manager->getActionByTag(5, target));
    EXPECT_EQ(1u, manager->numberOfRunningActionsInTarget(target));

    testkit::LogCapture lines;
    EXPECT_EQ(nullptr, manager->getActionByTag(6, target));
    // The miss is reported only for a target the manager knows. The other node has no actions, and
    // the same question about it below stays silent.
    EXPECT_TRUE(lines.contains("Engine2d: engine2d : getActionByTag(tag = 6): Action not found"));
    lines.clear();
    EXPECT_EQ(nullptr, manager->getActionByTag(6, other));
    EXPECT_TRUE(lines.lines().empty());

    // The invalid tag is what an untagged action carries, so a search for it would match any of
    // them; it asserts instead.
    EXPECT_ENGINE_ASSERT(manager->getActionByTag(static_cast<unsigned int>(kCCActionTagInvalid), target), "");
    EXPECT_ENGINE_ASSERT(manager->removeActionByTag(5, nullptr), "");
    // Removing never stops.
    for (const std::string& line : takeLog())
    {
        // The log holds the two starts from above, and removal by tag must have added no stop to
        // them.
        EXPECT_EQ(std::string::npos, line.find(".stop"));
    }
}

TEST_F(ActionManagerTest, RemovingAnUnknownActionOrTarget)
{
    testkit::LogCapture lines;
    // Null arguments and a target without a record are all accepted in silence.
    manager->removeAction(nullptr);
    manager->removeAllActionsFromTarget(nullptr);
    manager->removeAllActionsFromTarget(target);
    EXPECT_TRUE(lines.lines().empty());

    ScriptedAction* loose = action("loose");
    // Started by hand, the action has an original target but the manager has no record of that
    // node. Removing it therefore gets as far as looking up the target, and that lookup is what
    // reports the failure.
    loose->startWithTarget(other);
    manager->removeAction(loose);
    EXPECT_TRUE(lines.contains("Engine2d: removeAction: Target not found"));
}

TEST_F(ActionManagerTest, AddingTheSameActionTwiceAsserts)
{
    ScriptedAction* a = action("a");
    manager->addAction(a, target, false);
    // The action is still running on the same target, which is what makes the second add a
    // mistake. The two lines below cover a null action and a null target.
    EXPECT_ENGINE_ASSERT(manager->addAction(a, target, false), "");
    EXPECT_ENGINE_ASSERT(manager->addAction(nullptr, target, false), "");
    EXPECT_ENGINE_ASSERT(manager->addAction(action("b"), nullptr, false), "");
}

TEST_F(ActionManagerTest, ActionRemovingItselfFinishesItsStepAndIsNeitherAskedNorStopped)
{
    ScriptedAction* a = action("a", 1);
    // With a single step the action is already done when it removes itself, so without the removal
    // the manager would stop it after this step. The expected log has no "a.stop": the removal
    // settles its fate. The action after it still gets its step in this pass.
    a->onStep = [this, a] { manager->removeAction(a); };
    manager->addAction(a, target, false);
    manager->addAction(action("b"), target, false);
    takeLog();
    manager->update(0.1f);
    EXPECT_EQ((Log{"a.step", "b.step"}), takeLog());
    EXPECT_EQ(1u, manager->numberOfRunningActionsInTarget(target));
}

TEST_F(ActionManagerTest, RemovingAnEarlierActionDuringAStepStepsTheRestOnce)
{
    ScriptedAction* a = action("a");
    ScriptedAction* b = action("b");
    // Removing the first action while the second is stepping moves the rest one place forward: the
    // third goes from index 2 to 1, the fourth from 3 to 2. A walk that kept its old index would
    // skip the third, so the first pass must still show all four steps, each once.
    b->onStep = [this, a] { manager->removeAction(a); };
    manager->addAction(a, target, false);
    manager->addAction(b, target, false);
    manager->addAction(action("c"), target, false);
    manager->addAction(action("d"), target, false);
    takeLog();
    manager->update(0.1f);
    EXPECT_EQ((Log{"a.step", "b.step", "c.step", "d.step"}), takeLog());
    manager->update(0.1f);
    EXPECT_EQ((Log{"b.step", "c.step", "d.step"}), takeLog());
}

TEST_F(ActionManagerTest, ActionClearingItsOwnTargetLeavesNoRecordBehind)
{
    ScriptedAction* a = action("a");
    // Clears the target whose actions are being walked. The second action must not step any more,
    // the walk must go on to the other node, and the record must be gone afterwards, as the retain
    // count of 1 shows.
    a->onStep = [this] { manager->removeAllActionsFromTarget(target); };
    manager->addAction(a, target, false);
    manager->addAction(action("b"), target, false);
    manager->addAction(action("o"), other, false);
    takeLog();
    manager->update(0.1f);
    EXPECT_EQ((Log{"a.step", "o.step"}), takeLog());
    EXPECT_EQ(0u, manager->numberOfRunningActionsInTarget(target));
    EXPECT_EQ(1u, target->retainCount());
}

TEST_F(ActionManagerTest, ActionsAddedDuringThePassRunInTheSamePass)
{
    ScriptedAction* a = action("a", 1);
    // Both actions start at once, inside this step, so their starts are logged before "a.stop",
    // which has to wait until the step returns. The same pass then reaches the sibling, as a later
    // action of this target, and the newcomer, as a later target.
    a->onStep = [this] {
        manager->addAction(action("sibling"), target, false);
        manager->addAction(action("newcomer"), other, false);
    };
    manager->addAction(a, target, false);
    takeLog();
    manager->update(0.1f);
    EXPECT_EQ((Log{"a.step", "sibling.start", "newcomer.start", "a.stop", "sibling.step", "newcomer.step"}),
              takeLog());
}

// What one target's action does to the other targets while the pass is under way.
struct MidPassCase
{
    const char* name;
    // Called once, from the step of the first target's action. The second target is passed as the
    // later one, not yet reached by the pass; the newcomer has no actions at that moment.
    std::function<void(CCActionManager*, CCNode* later, CCNode* newcomer)> duringStep;
    // Holds whatever is logged from the step of the first action on, including starts caused by
    // the change itself. The second pass runs without the change and shows the order that lasts.
    Log firstPass;
    Log secondPass;
};

TEST_F(ActionManagerTest, ChangesToOtherTargetsDuringThePass)
{
    CCNode* third = new CCNode();
    CCNode* newcomer = new CCNode();
    const std::vector<MidPassCase> cases = {
        {"a later target stopped is not stepped",
         [](CCActionManager* m, CCNode* later, CCNode*) { m->removeAllActionsFromTarget(later); },
         {"a.step", "c.step"},
         {"a.step", "c.step"}},
        {"a later target paused waits from this pass on",
         [](CCActionManager* m, CCNode* later, CCNode*) { m->pauseTarget(later); },
         {"a.step", "c.step"},
         {"a.step", "c.step"}},
        {"a later target stopped and given a new action comes last",
         [this](CCActionManager* m, CCNode* later, CCNode*) {
             // Removing everything drops the target's record, so the new action puts the target at
             // the end of the order, behind the third one. It starts in the middle of the first
             // action's step but is stepped last, in this pass and in the next.
             m->removeAllActionsFromTarget(later);
             m->addAction(action("b2"), later, false);
         },
         {"a.step", "b2.start", "c.step", "b2.step"},
         {"a.step", "c.step", "b2.step"}},
        {"a new target between removals keeps the order",
         [this](CCActionManager* m, CCNode* later, CCNode* fresh) {
             // The freed record lies between two live ones, yet the new target must come after the
             // third and not in the gap.
             m->removeAllActionsFromTarget(later);
             m->addAction(action("n"), fresh, false);
         },
         {"a.step", "n.start", "c.step", "n.step"},
         {"a.step", "c.step", "n.step"}},
    };
    for (const MidPassCase& c : cases)
    {
        ScriptedAction* a = action("a");
        manager->addAction(a, target, false);
        manager->addAction(action("b"), other, false);
        manager->addAction(action("c"), third, false);
        bool once = true;
        // Captures the loop's locals by reference. That holds because the action is removed at the
        // end of each round, before those locals go away.
        a->onStep = [&] {
            if (once)
            {
                once = false;
                c.duringStep(manager, other, newcomer);
            }
        };
        takeLog();
        manager->update(0.1f);
        EXPECT_EQ(c.firstPass, takeLog()) << c.name;
        manager->update(0.1f);
        EXPECT_EQ(c.secondPass, takeLog()) << c.name;
        // The same nodes serve the next case, so nothing of this one may remain: the actions are
        // cleared, and the second target is resumed in case it was paused.
        manager->removeAllActions();
        manager->resumeTarget(other);
    }
    EXPECT_EQ(1u, other->retainCount());
    EXPECT_EQ(1u, third->retainCount());
    EXPECT_EQ(1u, newcomer->retainCount());
    third->release();
    newcomer->release();
}

// Enough targets come during a step to move every record, while the stepping one removes
// itself and the next one finishes.
TEST_F(ActionManagerTest, TargetsAddedDuringAStepMoveNoRecordFromUnderTheStep)
{
    std::vector<CCNode*> nodes;
    for (int i = 0; i < 100; ++i)
    {
        nodes.push_back(new CCNode());
    }
    ScriptedAction* a = action("a", 1);
    // Adds a hundred targets first and removes itself only then, so both the growth and the
    // removal happen while its own step is still on the stack.
    a->onStep = [&] {
        for (CCNode* node : nodes)
        {
            manager->addAction(action("x", 1), node, false);
        }
        manager->removeAction(a);
    };
    manager->addAction(a, target, false);
    manager->addAction(action("b", 1), target, false);
    takeLog();
    manager->update(0.1f);
    Log log = takeLog();
    ASSERT_GE(log.size(), 4u);
    // The whole log up to here: entry 0 is this step, entries 1 to 100 are the starts of the added
    // actions, 101 and 102 are the next action's step and stop. The first action has no stop entry
    // because it removed itself.
    EXPECT_EQ("a.step", log[0]);
    EXPECT_EQ("b.step", log[101]);
    EXPECT_EQ("b.stop", log[102]);
    EXPECT_EQ(0u, manager->numberOfRunningActionsInTarget(target));
    EXPECT_EQ(1u, target->retainCount());
    for (CCNode* node : nodes)
    {
        // The added actions need one step and were reached in the same pass, so a single update
        // has started, finished and dropped them all.
        EXPECT_EQ(0u, manager->numberOfRunningActionsInTarget(node));
        EXPECT_EQ(1u, node->retainCount());
        node->release();
    }
}

// An update asked for from inside a step, after the step added targets, steps every action
// once more there and leaves the outer frame to finish its own walk: every action is stepped
// once by each update, and the newcomers by the inner one first.
TEST_F(ActionManagerTest, AnUpdateFromInsideAStepLeavesTheOuterFrameWhole)
{
    std::vector<CCNode*> nodes;
    for (int i = 0; i < 50; ++i)
    {
        nodes.push_back(new CCNode());
    }
    ScriptedAction* a = action("a");
    bool once = true;
    a->onStep = [&] {
        if (!once)
        {
            return;
        }
        // Cleared before the nested update, which steps this action again; otherwise every nested
        // step would start another update without end.
        once = false;
        for (CCNode* node : nodes)
        {
            manager->addAction(action("x"), node, false);
        }
        // Runs a full pass within the outer one: this action again, the other target's action and
        // the 50 newcomers. When it returns, the outer walk goes on to the other target's action
        // and the same 50. That gives 2, 2 and 100 steps in total.
        manager->update(0.1f);
    };
    manager->addAction(a, target, false);
    manager->addAction(action("b"), other, false);
    takeLog();
    manager->update(0.1f);
    const Log log = takeLog();
    EXPECT_EQ(2, std::count(log.begin(), log.end(), "a.step"));
    EXPECT_EQ(2, std::count(log.begin(), log.end(), "b.step"));
    EXPECT_EQ(100, std::count(log.begin(), log.end(), "x.step"));
    manager->update(0.1f);
    const Log next = takeLog();
    // A plain update afterwards steps each action once: 2 old ones and 50 added, 52 entries and
    // nothing else.
    EXPECT_EQ(52u, next.size());
    for (CCNode* node : nodes)
    {
        // The first action stays in the manager with a hook that refers to locals of this test, so
        // no update may come after this loop.
        manager->removeAllActionsFromTarget(node);
        EXPECT_EQ(1u, node->retainCount());
        node->release();
    }
}

// Runs a hook when its time comes to an end.
class HookAtEnd : public CCActionInterval
{
public:
    static HookAtEnd* create(std::function<void()> hook)
    {
        HookAtEnd* action = new HookAtEnd();
        action->initWithDuration(0.1f);
        action->m_hook = std::move(hook);
        action->autorelease();
        return action;
    }
    void update(float time) override
    {
        // The time passed in is the progress through the action, from 0 to 1, not seconds. The
        // hook fires only on the update that reaches the end.
        if (time >= 1.0f && m_hook)
        {
            m_hook();
        }
    }

private:
    std::function<void()> m_hook;
};

// A looping action is stepped by the manager's shortcut; a removal from inside its cycle is
// still safe there.
TEST_F(ActionManagerTest, LoopingActionStoppingItsOwnTargetInsideItsCycle)
{
    // The cycle lasts 0.1 s and the manager advances by 0.05 s. The first tick only sets the start
    // state, the second reaches a progress of 0.5 and the third reaches 1, where the hook clears
    // the target. So the first two updates log the neighbour's step, and the third no longer does.
    CCRepeatForever* loop =
        CCRepeatForever::create(HookAtEnd::create([this] { manager->removeAllActionsFromTarget(target); }));
    manager->addAction(loop, target, false);
    manager->addAction(action("b"), target, false);
    manager->addAction(action("o"), other, false);
    takeLog();
    manager->update(0.05f);
    manager->update(0.05f);
    EXPECT_EQ((Log{"b.step", "o.step", "b.step", "o.step"}), takeLog());
    EXPECT_EQ(2u, manager->numberOfRunningActionsInTarget(target));
    manager->update(0.05f);
    EXPECT_EQ((Log{"o.step"}), takeLog());
    // The loop was removed from within its own step; it must be neither started over for another
    // cycle nor kept in the record.
    EXPECT_EQ(0u, manager->numberOfRunningActionsInTarget(target));
    EXPECT_EQ(1u, target->retainCount());
}

TEST_F(ActionManagerTest, PausedTargetStartsItsActionsButStepsNone)
{
    // The pause holds back steps only: the action is bound to its target and started when it is
    // added.
    manager->addAction(action("a"), target, true);
    EXPECT_EQ((Log{"a.start"}), takeLog());
    manager->update(0.1f);
    EXPECT_TRUE(takeLog().empty());
    EXPECT_EQ(1u, manager->numberOfRunningActionsInTarget(target));
    // An existing record keeps its own flag.
    manager->addAction(action("b"), target, false);
    manager->update(0.1f);
    EXPECT_EQ((Log{"b.start"}), takeLog());
    manager->resumeTarget(target);
    manager->update(0.1f);
    EXPECT_EQ((Log{"a.step", "b.step"}), takeLog());
}

TEST_F(ActionManagerTest, PauseAllReturnsExactlyWhatItPaused)
{
    manager->addAction(action("t"), target, false);
    manager->addAction(action("o"), other, true);
    CCSet* paused = manager->pauseAllRunningActions();
    // Only the first target is in the set, because the other was already paused when the call was
    // made. Resuming the set therefore leaves the other paused, which is why the last log shows
    // one step.
    EXPECT_EQ(1, paused->count());
    EXPECT_TRUE(paused->containsObject(target));
    manager->resumeTargets(paused);
    takeLog();
    manager->update(0.1f);
    EXPECT_EQ((Log{"t.step"}), takeLog());
}

TEST_F(ActionManagerTest, NodeForwardsToItsManager)
{
    CCNode* node = CCNode::create();
    node->setActionManager(manager);
    ScriptedAction* a = action("a");
    a->setTag(3);
    EXPECT_EQ(a, node->runAction(a));
    EXPECT_EQ(1u, node->numberOfRunningActions());
    EXPECT_EQ(a, node->getActionByTag(3));
    // Not running: added paused.
    manager->update(0.1f);
    EXPECT_EQ((Log{"a.start"}), takeLog());
    node->stopActionByTag(3);
    EXPECT_EQ(0u, node->numberOfRunningActions());
    EXPECT_ENGINE_ASSERT(node->runAction(nullptr), "Argument must be non-nil");
    EXPECT_ENGINE_ASSERT(node->stopActionByTag(kCCActionTagInvalid), "Invalid tag");
    EXPECT_ENGINE_ASSERT(node->getActionByTag(kCCActionTagInvalid), "Invalid tag");
    // The node is autoreleased and may outlive the fixture's manager, so it is handed back to the
    // director's before the fixture lets go of its own.
    node->setActionManager(CCDirector::sharedDirector()->getActionManager());
}

// Maps two pages exactly 4 GiB apart: their addresses share their low four bytes.
class TwinPages
{
public:
    TwinPages()
    {
        const uintptr_t base = 0x5a0000000000ull;
        for (int i = 0; i < 2; ++i)
        {
            // The two addresses are 0x5a0000000000 and 0x5a0100000000, whose low 32 bits are both
            // zero.
            void* wanted = reinterpret_cast<void*>(base + (static_cast<uintptr_t>(i) << 32));
            // The no-replace flag makes the call fail if something is already mapped at that
            // address, where a plain fixed mapping would overwrite it. The failure is kept in the
            // array for ok() to report.
            m_pages[i] = mmap(wanted, kSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED_NOREPLACE,
                              -1, 0);
        }
    }
    ~TwinPages()
    {
        for (void* page : m_pages)
        {
            // One mapping may have succeeded while the other failed, so each is checked by itself.
            if (page != MAP_FAILED)
            {
                munmap(page, kSize);
            }
        }
    }
    bool ok() const { return m_pages[0] != MAP_FAILED && m_pages[1] != MAP_FAILED; }
    void* page(int i) const { return m_pages[i]; }

private:
    static constexpr size_t kSize = 4096;
    void* m_pages[2];
};

TEST_F(ActionManagerTest, TargetsDifferingOnlyInTheirHighBytesAreKeptApart)
{
    TwinPages pages;
    if (!pages.ok())
    {
        GTEST_SKIP() << "could not map the two pages";
    }
    // Each node is built at the start of a page of 4096 bytes and has to fit in it.
    ASSERT_LE(sizeof(CCNode), 4096u);
    // Built in mapped pages rather than on the heap, so these nodes must never be released down to
    // zero, which would delete them. They are destroyed by hand below, after the manager has
    // dropped its references and before the pages are unmapped.
    CCNode* low = new (pages.page(0)) CCNode();
    CCNode* high = new (pages.page(1)) CCNode();
    // The point of the test rests on this: a lookup that compared or hashed only 32 bits of the
    // pointer would take the two nodes for one.
    ASSERT_EQ(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(low)),
              static_cast<uint32_t>(reinterpret_cast<uintptr_t>(high)));

    manager->addAction(action("low"), low, false);
    EXPECT_EQ(1u, manager->numberOfRunningActionsInTarget(low));
    // Asked while only the first node has a record, so a match on the low bytes alone would
    // wrongly find it here.
    EXPECT_EQ(0u, manager->numberOfRunningActionsInTarget(high));
    manager->addAction(action("high"), high, false);
    EXPECT_EQ(1u, manager->numberOfRunningActionsInTarget(low));
    EXPECT_EQ(1u, manager->numberOfRunningActionsInTarget(high));
    // Removal has to tell the two apart as well: the second node's action stays.
    manager->removeAllActionsFromTarget(low);
    EXPECT_EQ(1u, manager->numberOfRunningActionsInTarget(high));
    manager->removeAllActionsFromTarget(high);

    low->~CCNode();
    high->~CCNode();
}

TEST_F(ActionManagerTest, BaseActionContract)
{
    testkit::LogCapture lines;
    CCAction* plain = new CCAction();
    EXPECT_EQ(kCCActionTagInvalid, plain->getTag());
    // The base class counts as done from the start, and its step and update do nothing but log a
    // reminder to override them.
    EXPECT_TRUE(plain->isDone());
    plain->step(0.1f);
    plain->update(0.5f);
    EXPECT_TRUE(lines.contains("Engine2d: [Action step]. override me"));
    EXPECT_TRUE(lines.contains("Engine2d: [Action update]. override me"));

    plain->setTag(9);
    plain->startWithTarget(target);
    // Copied after it was started, to show that the tag goes along but both the target and the
    // original target do not: a copy is ready to be started on another node.
    CCAction* copy = static_cast<CCAction*>(plain->copy());
    EXPECT_EQ(9, copy->getTag());
    EXPECT_EQ(nullptr, copy->getTarget());
    EXPECT_EQ(nullptr, copy->getOriginalTarget());
    copy->release();
    plain->release();

    CCFiniteTimeAction* finite = new CCFiniteTimeAction();
    // A finite action without a reverse of its own returns null and logs, so callers cannot rely
    // on getting an action back.
    EXPECT_EQ(nullptr, finite->reverse());
    EXPECT_TRUE(lines.contains("Engine2d: FiniteTimeAction#reverse: Implement me"));
    finite->release();
}

// What a node ends up with after ten seconds of a looping motion, to the bit.
struct LoopingMotionCase
{
    const char* name;
    // Builds a new cycle on each call, as a running action keeps its target and progress in
    // itself.
    std::function<CCActionInterval*()> cycle;
    // Expected state of the node after the last frame; the scale is checked on both axes.
    float x, y, rotation, scale;
    // Zero for motions of plain arithmetic; the eased ones go through the C library's powf,
    // whose last bit may differ between processors, so they get a hair of room.
    float tolerance;
};

// The final values were taken from a run before the stepping was made cheaper: every frame's
// time, split, ease and stacked move feeds into them, so any change in how a frame is worked
// out moves them.
TEST_F(ActionManagerTest, LoopingMotionLandsOnTheSameFloatsAfterTenSecondsOfFrames)
{
    const std::vector<LoopingMotionCase> cases = {
        {"there and back",
         [] {
             // Worked through: the first of the 600 frames only sets the start state, leaving
             // 599/60 = 9.983 s. Seven cycles of 1.4 s take 9.8 s, and the remaining 0.183 s of a
             // 0.7 s move cover 0.262 of 20, about 5.24. The y value is a quarter of that. Time
             // left over at the end of a cycle must carry into the next one to land here.
             return CCSequence::create(CCMoveBy::create(0.7f, CCPoint(20, 5)),
                                       CCMoveBy::create(0.7f, CCPoint(-20, -5)), nullptr);
         },
         0x1.4f3afcp+2f, 0x1.4f3afcp+0f, 0, 1, 0},
        {"eased quarter turn", [] { return CCEaseInOut::create(CCRotateBy::create(1.3f, 90), 2); }, 0, 0,
         0x1.5ec118p+9f, 1, 1e-3f},
        {"scale up and back",
         [] {
             // Each cycle ends at the scale it began with, so only the last, unfinished one shows:
             // 0.983 s into a 1 s cycle, nearly back from 1.2 to 1, which leaves about 1.0067.
             return CCSequence::create(CCScaleBy::create(0.5f, 1.2f), CCScaleBy::create(0.5f, 1.2f)->reverse(),
                                       nullptr);
         },
         0, 0, 0, 0x1.01b4f8p+0f, 0},
        {"eased drift", [] { return CCEaseIn::create(CCMoveBy::create(0.9f, CCPoint(7, 3)), 2); },
         0x1.343d74p+6f, 0x1.0834acp+5f, 0, 1, 1e-3f},
    };
    const int kFrames = 600;
    std::vector<CCNode*> nodes;
    for (const LoopingMotionCase& c : cases)
    {
        CCNode* node = new CCNode();
        node->init();
        manager->addAction(CCRepeatForever::create(c.cycle()), node, false);
        nodes.push_back(node);
    }
    for (int frame = 0; frame < kFrames; frame++)
    {
        manager->update(1.0f / 60);
    }
    for (size_t i = 0; i < cases.size(); i++)
    {
        const LoopingMotionCase& c = cases[i];
        // With a tolerance of zero this asks for exact equality; a larger one is used only where
        // the case gives it.
        EXPECT_NEAR(c.x, nodes[i]->getPosition().x, c.tolerance) << c.name;
        EXPECT_NEAR(c.y, nodes[i]->getPosition().y, c.tolerance) << c.name;
        EXPECT_NEAR(c.rotation, nodes[i]->getRotationX(), c.tolerance) << c.name;
        EXPECT_NEAR(c.scale, nodes[i]->getScaleX(), c.tolerance) << c.name;
        EXPECT_NEAR(c.scale, nodes[i]->getScaleY(), c.tolerance) << c.name;
    }
    manager->removeAllActions();
    for (CCNode* node : nodes)
    {
        node->release();
    }
}

// A node with accessors of its own: it counts every write of position, rotation and scale.
class NodeCountingItsWrites : public CCNode
{
public:
    void setPosition(const CCPoint& position) override
    {
        // Every setter counts first and then passes the value on, so the node behaves as a plain
        // one. A write that went around the overrides would move the node without raising the
        // count.
        ++writes;
        CCNode::setPosition(position);
    }
    void setRotationX(float rotation) override
    {
        ++writes;
        CCNode::setRotationX(rotation);
    }
    void setRotationY(float rotation) override
    {
        ++writes;
        CCNode::setRotationY(rotation);
    }
    void setScaleX(float scale) override
    {
        ++writes;
        CCNode::setScaleX(scale);
    }
    void setScaleY(float scale) override
    {
        ++writes;
        CCNode::setScaleY(scale);
    }

    // One total for all five setters; the tests look only at whether it grew.
    int writes = 0;
};

// Looping motions of every shape the manager steps in place, the nesting included.
const std::vector<std::pair<const char*, std::function<CCActionInterval*()>>> kLoopingMotions = {
    {"there and back",
     [] {
         return CCSequence::create(CCMoveBy::create(0.7f, CCPoint(20, 5)), CCMoveBy::create(0.7f, CCPoint(-20, -5)),
                                   nullptr);
     }},
    {"eased quarter turn", [] { return CCEaseInOut::create(CCRotateBy::create(1.3f, 90), 2); }},
    {"scale up and back",
     [] {
         return CCSequence::create(CCScaleBy::create(0.5f, 1.2f), CCScaleBy::create(0.5f, 1.2f)->reverse(), nullptr);
     }},
    {"eased drift", [] { return CCEaseIn::create(CCMoveBy::create(0.9f, CCPoint(7, 3)), 2); }},
    {"three parts, one eased",
     [] {
         // A cycle of 0.3 + 0.4 + 0.2 = 0.9 s, so the 240 frames below, about 4 s, cross every
         // boundary between the parts several times.
         return CCSequence::create(CCMoveBy::create(0.3f, CCPoint(4, 1)),
                                   CCEaseInOut::create(CCRotateBy::create(0.4f, 30), 3), CCScaleBy::create(0.2f, 0.9f),
                                   nullptr);
     }},
};

// A node that keeps the node's accessors is written directly; one with accessors of its own
// must still see every write, and both must land on the same floats.
TEST_F(ActionManagerTest, LoopingMotionOnANodeWithItsOwnAccessorsSeesEveryWriteAndTheSameFloats)
{
    const int kFrames = 240;
    for (const auto& motion : kLoopingMotions)
    {
        CCNode* plain = new CCNode();
        plain->init();
        NodeCountingItsWrites* counting = new NodeCountingItsWrites();
        counting->init();
        // Each node gets a loop and a cycle of its own, since an action serves one target at a
        // time. Both are built from the same recipe and advanced by the same updates, so any
        // difference in the floats comes from the way they are stepped.
        CCRepeatForever* plainLoop = CCRepeatForever::create(motion.second());
        CCRepeatForever* countingLoop = CCRepeatForever::create(motion.second());
        manager->addAction(plainLoop, plain, false);
        manager->addAction(countingLoop, counting, false);
        // The answer is read after the loops were added, because it depends on the target as well
        // as on the action.
        EXPECT_TRUE(plainLoop->stepsOnlyItsTarget()) << motion.first;
        EXPECT_FALSE(countingLoop->stepsOnlyItsTarget()) << motion.first;
        for (int frame = 0; frame < kFrames; frame++)
        {
            const int writesBefore = counting->writes;
            manager->update(1.0f / 60);
            // Holds from the very first frame, which writes the start state although no time has
            // passed yet.
            EXPECT_LT(writesBefore, counting->writes) << motion.first << " frame " << frame;
        }
        // Compared for exact equality, with no tolerance even for the eased motions: both loops do
        // the same arithmetic on the same machine.
        EXPECT_EQ(plain->getPosition().x, counting->getPosition().x) << motion.first;
        EXPECT_EQ(plain->getPosition().y, counting->getPosition().y) << motion.first;
        EXPECT_EQ(plain->getRotationX(), counting->getRotationX()) << motion.first;
        EXPECT_EQ(plain->getScaleX(), counting->getScaleX()) << motion.first;
        EXPECT_EQ(plain->getScaleY(), counting->getScaleY()) << motion.first;
        manager->removeAllActions();
        plain->release();
        counting->release();
    }
}

// A move whose class has an update of its own: it counts its updates.
class MoveCountingItsUpdates : public CCMoveBy
{
public:
    static MoveCountingItsUpdates* create(float duration)
    {
        MoveCountingItsUpdates* move = new MoveCountingItsUpdates();
        move->initWithDuration(duration, CCPoint(10, 0));
        move->autorelease();
        return move;
    }
    void update(float time) override
    {
        // Counts and then moves as the base class does, so the motion itself stays that of an
        // ordinary move.
        ++updates;
        CCMoveBy::update(time);
    }

    int updates = 0;
};

// However deep it sits in a looping motion, an action of a class with its own update gets
// that update on every frame of its part.
TEST_F(ActionManagerTest, AnUpdateOfItsOwnIsCalledAtEveryDepthOfALoopingMotion)
{
    using Wrap = std::function<CCActionInterval*(CCActionInterval*)>;
    // Each entry wraps the counting move in another shape and returns the outermost action. The
    // move comes first in every sequence, so it is the active part from the first frame on.
    const std::vector<std::pair<const char*, Wrap>> cases = {
        {"alone", [](CCActionInterval* a) { return a; }},
        {"eased", [](CCActionInterval* a) { return CCEaseInOut::create(a, 2); }},
        {"first half",
         [](CCActionInterval* a) { return CCSequence::create(a, CCMoveBy::create(1, CCPoint(1, 1)), nullptr); }},
        {"eased in a sequence",
         [](CCActionInterval* a) {
             return CCSequence::create(CCEaseIn::create(a, 2), CCDelayTime::create(1), nullptr);
         }},
        {"in a sequence in a sequence",
         [](CCActionInterval* a) {
             return CCSequence::create(CCSequence::create(a, CCRotateBy::create(1, 5), nullptr),
                                       CCScaleBy::create(1, 2), nullptr);
         }},
    };
    // 30 frames are half a second at most, less than the move's one second in every shape. Its
    // part is never finished within the test, so one update per frame, the first included, gives
    // exactly 30.
    const int kFrames = 30;
    for (const auto& c : cases)
    {
        MoveCountingItsUpdates* move = MoveCountingItsUpdates::create(1);
        manager->addAction(CCRepeatForever::create(c.second(move)), target, false);
        for (int frame = 0; frame < kFrames; frame++)
        {
            manager->update(1.0f / 60);
        }
        EXPECT_EQ(kFrames, move->updates) << c.first;
        manager->removeAllActionsFromTarget(target);
    }
}

// A loop whose class has a step of its own: it counts its steps.
class LoopCountingItsSteps : public CCRepeatForever
{
public:
    void step(float dt) override
    {
        ++steps;
        // The base step still does the work, so the target moves as it would under a plain loop.
        CCRepeatForever::step(dt);
    }

    int steps = 0;
};

TEST_F(ActionManagerTest, ALoopWithAStepOfItsOwnIsStepped)
{
    // Made with new and not autoreleased: the test owns a reference, given back at the end, while
    // the manager keeps its own until it is released.
    LoopCountingItsSteps* loop = new LoopCountingItsSteps();
    loop->initWithAction(CCMoveBy::create(1, CCPoint(60, 0)));
    manager->addAction(loop, target, false);
    EXPECT_FALSE(loop->stepsOnlyItsTarget());
    for (int frame = 0; frame < 3; frame++)
    {
        manager->update(1.0f / 60);
    }
    EXPECT_EQ(3, loop->steps);
    // Three frames but two of movement: the first tick sets the start state, then 60 a second
    // gives 1 for each frame of 1/60 s.
    EXPECT_FLOAT_EQ(2, target->getPosition().x);
    loop->release();
}

// Loops stepped in place share records and frames with actions that change the manager
// during their steps.
class InPlaceLoopTest : public ActionManagerTest
{
protected:
    // Held by the test alone until added.
    CCRepeatForever* loop(float dx)
    {
        // Moves the target by dx a second, so 60 means 1 for each frame of 1/60 s, after a first
        // tick that moves nothing. The fixture keeps a reference to every loop it makes, which
        // lets tests check a removed loop's retain count.
        CCRepeatForever* looping = new CCRepeatForever();
        looping->initWithAction(CCMoveBy::create(1, CCPoint(dx, 0)));
        loops.push_back(looping);
        return looping;
    }
    void TearDown() override
    {
        // The manager drops the loops before the fixture releases them, and the base fixture comes
        // last because it releases the manager that is used here.
        manager->removeAllActions();
        for (CCRepeatForever* looping : loops)
        {
            looping->release();
        }
        ActionManagerTest::TearDown();
    }

    std::vector<CCRepeatForever*> loops;
};

TEST_F(InPlaceLoopTest, AnActionRemovesTheLoopsBesideItAndAddsAnother)
{
    CCRepeatForever* first = loop(60);
    CCRepeatForever* last = loop(-60);
    CCRepeatForever* added = loop(600);
    ScriptedAction* middle = action("m");
    manager->addAction(first, target, false);
    manager->addAction(middle, target, false);
    manager->addAction(last, target, false);
    ASSERT_TRUE(first->stepsOnlyItsTarget());
    manager->update(1.0f / 60); // every loop's first tick: the start state

    bool changed = false;
    middle->onStep = [&] {
        if (changed)
        {
            return;
        }
        changed = true;
        // The first loop lies before the stepping action and the last one behind it, so one
        // removal shifts the actions already passed and the other cancels one still to come.
        manager->removeAction(first);
        manager->removeAction(last);
        manager->addAction(added, target, false);
    };
    manager->update(1.0f / 60);
    // The first loop stepped before it was removed, the last one not at all; the added loop
    // had its first tick in the same pass.
    EXPECT_FLOAT_EQ(1, target->getPosition().x);
    // The scripted action and the added loop are left. The two removed loops are each back to the
    // single reference the fixture holds.
    EXPECT_EQ(2u, manager->numberOfRunningActionsInTarget(target));
    EXPECT_EQ(1u, first->retainCount());
    EXPECT_EQ(1u, last->retainCount());
    manager->update(1.0f / 60);
    // The added loop moves 10 a frame. It started from 1 and spent its first tick in the previous
    // pass, so this frame brings it to 11.
    EXPECT_FLOAT_EQ(11, target->getPosition().x);
}

TEST_F(InPlaceLoopTest, AnActionOfAnEarlierTargetPausesResumesAndRemovesALaterTargetsLoop)
{
    std::function<void()> change;
    ScriptedAction* changer = action("o");
    // Belongs to the target that was added first, so the change is made before the pass reaches
    // the loop. It is repeated in every update until the test assigns another one.
    changer->onStep = [&] {
        if (change)
        {
            change();
        }
    };
    CCRepeatForever* moving = loop(60);
    manager->addAction(changer, other, false);
    manager->addAction(moving, target, false);
    manager->update(1.0f / 60);
    manager->update(1.0f / 60);
    EXPECT_FLOAT_EQ(1, target->getPosition().x);

    change = [&] { manager->pauseTarget(target); };
    manager->update(1.0f / 60);
    // The pause takes hold in the pass it was made in, so the loop does not move again.
    EXPECT_FLOAT_EQ(1, target->getPosition().x);
    change = [&] { manager->resumeTarget(target); };
    manager->update(1.0f / 60);
    // The resume also counts at once. The loop goes on from where it stood, one frame further,
    // without catching up on the paused one.
    EXPECT_FLOAT_EQ(2, target->getPosition().x);

    change = [&] { manager->removeAllActionsFromTarget(target); };
    manager->update(1.0f / 60);
    // Removed before its turn in this pass, the loop leaves the target where it was.
    EXPECT_FLOAT_EQ(2, target->getPosition().x);
    EXPECT_EQ(0u, manager->numberOfRunningActionsInTarget(target));
    EXPECT_EQ(1u, target->retainCount());
    EXPECT_EQ(1u, moving->retainCount());
}

// A move whose class has a step of its own: it counts its steps.
class MoveCountingItsSteps : public CCMoveBy
{
public:
    static MoveCountingItsSteps* create()
    {
        MoveCountingItsSteps* move = new MoveCountingItsSteps();
        move->initWithDuration(1, CCPoint(10, 0));
        move->autorelease();
        return move;
    }
    void step(float dt) override
    {
        // Counts calls made through the virtual step. Advancing the move in place without that
        // call would leave the count behind.
        ++steps;
        CCMoveBy::step(dt);
    }

    int steps = 0;
};

// The loop's answer was settled for the inner action it started with.
TEST_F(InPlaceLoopTest, ALoopGivenAnotherInnerActionWhileRunningStepsItTheGeneralWay)
{
    CCRepeatForever* looping = loop(60);
    manager->addAction(looping, target, false);
    manager->update(1.0f / 60);
    ASSERT_TRUE(looping->stepsOnlyItsTarget());

    MoveCountingItsSteps* move = MoveCountingItsSteps::create();
    // Replaces the inner action of a loop that is already running. From here on the loop has to be
    // stepped through the move's own step, though it was found fit for the shorter way before.
    looping->initWithAction(move);
    // The manager started the loop when it was added and will not start it again, so the new inner
    // action has to be given its target by hand.
    move->startWithTarget(target);
    manager->update(1.0f / 60);
    manager->update(1.0f / 60);
    EXPECT_FALSE(looping->stepsOnlyItsTarget());
    // One step for each of the two updates since the exchange.
    EXPECT_EQ(2, move->steps);
}

TEST_F(InPlaceLoopTest, OnlyNodesKeepingTheNodesAccessorsAreSteppedInPlace)
{
    // A layer is a class derived from the node, yet it qualifies: what matters is whether the
    // accessors are the node's own, not the exact type.
    CCLayer* layer = CCLayer::create();
    NodeCountingItsWrites* counting = new NodeCountingItsWrites();
    CCRepeatForever* onLayer = loop(1);
    CCRepeatForever* onCounting = loop(1);
    // The move alone would qualify, as the sequences of moves above do; the delay is the part that
    // does not.
    CCRepeatForever* withAPause = CCRepeatForever::create(
        CCSequence::create(CCMoveBy::create(1, CCPoint(1, 0)), CCDelayTime::create(1), nullptr));
    manager->addAction(onLayer, layer, false);
    manager->addAction(onCounting, counting, false);
    manager->addAction(withAPause, target, false);
    EXPECT_TRUE(onLayer->stepsOnlyItsTarget());
    EXPECT_FALSE(onCounting->stepsOnlyItsTarget());
    // A part outside the few known ones sends the whole loop the general way.
    EXPECT_FALSE(withAPause->stepsOnlyItsTarget());
    // Clears the manager's references first, so that the release below drops the last one to the
    // counting node.
    manager->removeAllActions();
    counting->release();
}

} // namespace
