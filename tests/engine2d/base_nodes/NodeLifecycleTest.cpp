/*
 * Checks the order of a node's life-cycle calls and what happens to its timers, actions and script
 * handlers on the way. LifeNode and EventLoggingEngine write to one log, so direct calls and
 * script events can be compared as a single sequence. Tests call onEnter(), onExit() and cleanup()
 * themselves in place of a running scene, and move time on with frame(). Entering resumes
 * scheduled work, exiting pauses it, and cleanup() drops it for good.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AssertCatcher.h"
#include "CCDirector.h"
#include "CCScheduler.h"
#include "EngineReset.h"
#include "FakeScriptEngine.h"
#include "actions/CCActionManager.h"
#include "actions/CCFiniteTimeAction.h"
#include "base_nodes/CCNode.h"
#include "support/component/CCComponent.h"

using namespace engine2d;
using testkit::FakeScriptEngine;

namespace {

// Set to the fixture's log for the length of a test; a LifeNode dereferences it unchecked in every
// logged call.
std::vector<std::string>* g_log = nullptr;

// Logs its life-cycle calls and ticks, interleaved with the script engine's node events.
class LifeNode : public CCNode
{
public:
    static LifeNode* create(const std::string& name)
    {
        LifeNode* node = new LifeNode();
        node->init();
        node->m_name = name;
        node->autorelease();
        return node;
    }
    // Recorded after the base call, unlike the other overrides. The base call enters the children
    // and sends the script event, so their entries come before this node's own.
    void onEnter() override { CCNode::onEnter(); record("enter"); }
    void onEnterTransitionDidFinish() override { record("enterDone"); CCNode::onEnterTransitionDidFinish(); }
    void onExitTransitionDidStart() override { record("exitStart"); CCNode::onExitTransitionDidStart(); }
    void onExit() override { record("exit"); CCNode::onExit(); }
    void cleanup() override { record("cleanup"); CCNode::cleanup(); }
    void tick(float) { record("tick"); }
    const std::string& name() const { return m_name; }

private:
    void record(const char* what) { g_log->push_back(m_name + "." + what); }
    std::string m_name;
};

// Forwards node events into the same log as the nodes' own calls.
class EventLoggingEngine : public FakeScriptEngine
{
public:
    int executeNodeEvent(CCNode* pNode, int nAction) override
    {
        FakeScriptEngine::executeNodeEvent(pNode, nAction);
        // The cast holds only while each node that sends events is a LifeNode; tests using plain
        // CCNode objects install FakeScriptEngine instead.
        g_log->push_back(static_cast<LifeNode*>(pNode)->name() + ".event" + std::to_string(nAction));
        return 0;
    }
};

class NodeLifecycleTest : public ::testing::Test
{
protected:
    void SetUp() override { g_log = &log; }
    void TearDown() override
    {
        // The purge comes first, so that a node which logs while being torn down still finds the
        // log.
        testkit::purgeEngine();
        g_log = nullptr;
    }

    void installEngine() { CCScriptEngineManager::sharedManager()->setScriptEngine(new EventLoggingEngine()); }

    // Empties the log as it returns it, so each comparison covers only what happened since the
    // previous call.
    std::vector<std::string> takeLog()
    {
        std::vector<std::string> out;
        out.swap(log);
        return out;
    }

    // Steps the director's own scheduler, so nodes moved to another scheduler get no ticks from
    // it.
    void frame(float dt = 0.1f)
    {
        CCDirector::sharedDirector()->getScheduler()->update(dt);
    }

    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

TEST_F(NodeLifecycleTest, ChildrenEnterFirstAndExitLastWithScriptEvents)
{
    installEngine();
    LifeNode* root = LifeNode::create("root");
    // create() leaves the node to the autorelease pool; this reference keeps it until the matching
    // release().
    root->retain();
    LifeNode* child = LifeNode::create("child");
    root->addChild(child);

    root->onEnter();
    root->onEnterTransitionDidFinish();
    EXPECT_TRUE(root->isRunning());
    EXPECT_TRUE(child->isRunning());
    // Event 0 is sent on enter, 1 on exit and 4 on cleanup. This kind of engine gets none for the
    // transition calls, so "enterDone" and "exitStart" stand without an event.
    EXPECT_EQ((Log{"child.event0", "child.enter", "root.event0", "root.enter", "root.enterDone", "child.enterDone"}),
              takeLog());

    root->onExitTransitionDidStart();
    root->onExit();
    root->cleanup();
    EXPECT_FALSE(child->isRunning());
    EXPECT_EQ((Log{"root.exitStart", "child.exitStart", "root.exit", "root.event1", "child.exit", "child.event1",
                   "root.cleanup", "root.event4", "child.cleanup", "child.event4"}),
              takeLog());
    root->release();
}

TEST_F(NodeLifecycleTest, NodeMadeBeforeTheEngineSendsNoEvents)
{
    // Whether a node sends events is settled when it is created, so the engine installed on the
    // next line comes too late for it.
    LifeNode* node = LifeNode::create("early");
    installEngine();
    node->onEnter();
    node->onExit();
    EXPECT_EQ((Log{"early.enter", "early.exit"}), takeLog());
}

TEST_F(NodeLifecycleTest, SecondKindOfEngineAlsoGetsTransitionEvents)
{
    CCScriptEngineManager::sharedManager()->setScriptEngine(new FakeScriptEngine(kScriptTypeOther));
    CCNode* node = CCNode::create();
    node->onEnter();
    node->onEnterTransitionDidFinish();
    node->onExitTransitionDidStart();
    node->onExit();
    std::vector<int> events;
    for (const auto& call : FakeScriptEngine::callsNamed("executeNodeEvent"))
    {
        events.push_back(call.number);
    }
    // In call order: 0 for enter, 2 for the finished enter transition, 3 for the started exit
    // transition, 1 for exit. The middle two are what the first kind of engine doesn't receive.
    EXPECT_EQ((std::vector<int>{0, 2, 3, 1}), events);
}

TEST_F(NodeLifecycleTest, AddingToARunningParentEntersAndRemovingExitsAndCleans)
{
    LifeNode* root = LifeNode::create("root");
    root->retain();
    root->onEnter();
    takeLog();
    LifeNode* child = LifeNode::create("child");
    // Scheduled while the child is still outside the tree, so the timer is paused until addChild()
    // on the running root enters it.
    child->schedule(schedule_selector(LifeNode::tick));
    root->addChild(child);
    EXPECT_EQ((Log{"child.enter", "child.enterDone"}), takeLog());

    // A new timer uses its first update to start counting and fires from the second, so two frames
    // give one tick.
    frame();
    frame();
    EXPECT_EQ((Log{"child.tick"}), takeLog());

    // removeChild() gives up the parent's reference; this one lets the child be examined
    // afterwards.
    child->retain();
    root->removeChild(child, true);
    EXPECT_EQ((Log{"child.exitStart", "child.exit", "child.cleanup"}), takeLog());
    frame();
    EXPECT_TRUE(takeLog().empty());
    // Only the autorelease pool and this test hold it: no timer, no action left behind.
    EXPECT_EQ(2u, child->retainCount());
    child->release();
    root->onExit();
    root->release();
}

TEST_F(NodeLifecycleTest, ScheduledWorkWaitsForEnterAndStopsOnExit)
{
    LifeNode* node = LifeNode::create("n");
    node->retain();
    node->schedule(schedule_selector(LifeNode::tick));
    frame();
    frame();
    EXPECT_TRUE(takeLog().empty());

    node->onEnter();
    takeLog();
    frame();
    frame();
    EXPECT_EQ((Log{"n.tick"}), takeLog());

    node->onExit();
    takeLog();
    frame();
    EXPECT_TRUE(takeLog().empty());

    // Exit merely paused the timer. cleanup() removes it, so entering again brings no ticks, even
    // after the two frames a new timer would need.
    node->cleanup();
    node->onEnter();
    takeLog();
    frame();
    frame();
    EXPECT_TRUE(takeLog().empty());
    node->onExit();
    node->release();
}

TEST_F(NodeLifecycleTest, ScheduleArgumentsAreChecked)
{
    CCNode* node = CCNode::create();
    EXPECT_ENGINE_ASSERT(node->schedule(nullptr), "Argument must be non-nil");
    EXPECT_ENGINE_ASSERT(node->schedule(schedule_selector(LifeNode::tick), -1.0f), "Argument must be positive");
    // Unlike schedule(), this accepts null without an assertion.
    node->unschedule(nullptr);
}

TEST_F(NodeLifecycleTest, ScriptUpdateHandlerIsReplacedAndCalledEachFrame)
{
    FakeScriptEngine::install();
    CCNode* node = CCNode::create();
    node->onEnter();
    node->scheduleUpdateWithPriorityLua(21, 0);
    // A node holds one update handler, so 21 is given back to the engine here and only 22 is
    // called in the next frame.
    node->scheduleUpdateWithPriorityLua(22, 0);
    frame(0.25f);
    auto removed = FakeScriptEngine::callsNamed("removeScriptHandler");
    ASSERT_EQ(1u, removed.size());
    EXPECT_EQ(21, removed[0].number);
    auto updates = FakeScriptEngine::callsNamed("executeSchedule");
    ASSERT_EQ(1u, updates.size());
    EXPECT_EQ(22, updates[0].number);
    EXPECT_EQ(node, updates[0].object);
    EXPECT_FLOAT_EQ(0.25f, updates[0].time);

    node->unscheduleUpdate();
    // The count includes the earlier removal of 21; the second is 22, dropped by
    // unscheduleUpdate().
    EXPECT_EQ(2u, FakeScriptEngine::callsNamed("removeScriptHandler").size());
    EXPECT_EQ(0, node->getUpdateScriptHandler());
    node->onExit();
}

TEST_F(NodeLifecycleTest, ScriptHandlersAreDroppedOnceEach)
{
    FakeScriptEngine::install();
    // Made with new and not autoreleased, so release() below destroys it at once and the handlers
    // dropped by its destruction are in the list.
    CCNode* node = new CCNode();
    node->registerScriptHandler(31);
    node->registerScriptHandler(32);
    node->scheduleUpdateWithPriorityLua(33, 0);
    node->unscheduleUpdate();
    node->scheduleUpdateWithPriorityLua(34, 0);
    node->getScheduler()->unscheduleAllForTarget(node);
    node->release();
    std::vector<int> removed;
    for (const auto& call : FakeScriptEngine::callsNamed("removeScriptHandler"))
    {
        removed.push_back(call.number);
    }
    // 31 goes when 32 replaces it, and 33 on unscheduleUpdate(). Unscheduling through the
    // scheduler doesn't drop 34: it comes after 32, when the node is destroyed.
    EXPECT_EQ((std::vector<int>{31, 33, 32, 34}), removed);
}

TEST_F(NodeLifecycleTest, NodeWithComponentsDropsItsUpdateHandlerOnce)
{
    FakeScriptEngine::install();
    CCNode* node = new CCNode();
    CCComponent* component = CCComponent::create();
    component->setName("c");
    node->addComponent(component);
    node->scheduleUpdateWithPriorityLua(41, 0);
    // Drops handler 41 along with the scheduled update; the destruction that follows must not drop
    // it a second time.
    node->cleanup();
    node->release();
    EXPECT_EQ(1u, FakeScriptEngine::callsNamed("removeScriptHandler").size());
    // The component is autoreleased, so it outlives the node and must not keep a pointer to it.
    EXPECT_EQ(nullptr, component->getOwner());
}

TEST_F(NodeLifecycleTest, ActionsOfANodeOutsideTheTreeWaitForEnter)
{
    // Never reports itself done, so it stays with the node until cleanup() and its step count
    // shows just when the node was paused.
    class Counting : public CCFiniteTimeAction
    {
    public:
        void step(float) override { ++steps; }
        bool isDone() override { return false; }
        int steps = 0;
    };
    // The test keeps its own reference, so steps can be read whatever the node does with the
    // action; it is given up on the last line.
    Counting* action = new Counting();
    CCNode* node = CCNode::create();
    node->runAction(action);
    frame();
    EXPECT_EQ(0, action->steps);
    node->onEnter();
    frame();
    EXPECT_EQ(1, action->steps);
    node->onExit();
    frame();
    EXPECT_EQ(1, action->steps);
    node->cleanup();
    EXPECT_EQ(0u, node->numberOfRunningActions());
    action->release();
}

TEST_F(NodeLifecycleTest, SwitchingSchedulerUnschedulesFromTheOldOne)
{
    LifeNode* node = LifeNode::create("n");
    node->onEnter();
    node->schedule(schedule_selector(LifeNode::tick));
    CCScheduler* own = new CCScheduler();
    // Nothing updates this scheduler, so a tick in the next two frames could only come from a
    // timer left behind in the director's.
    node->setScheduler(own);
    takeLog();
    frame();
    frame();
    EXPECT_TRUE(takeLog().empty());
    EXPECT_EQ(own, node->getScheduler());
    // Moves the node off the scheduler before the test gives up its reference, so the exit below
    // works with one that is still alive.
    node->setScheduler(CCDirector::sharedDirector()->getScheduler());
    own->release();
    node->onExit();
}

} // namespace
