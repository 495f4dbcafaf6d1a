/*
 * Follows components through a running node: adding, the per-frame update, removal and the refusal
 * of duplicates. Components append to the fixture's log through a global pointer, and tests
 * compare the exact order of entries. Time passes only through frame(), which steps the shared
 * director's scheduler by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AssertCatcher.h"
#include "CCDirector.h"
#include "CCScheduler.h"
#include "EngineReset.h"
#include "base_nodes/CCNode.h"
#include "support/component/CCComponent.h"

using namespace engine2d;

namespace {

// Points at the running test's log and is valid only between SetUp() and TearDown(), so a
// component must not be entered, updated or removed outside them.
std::vector<std::string>* g_log = nullptr;

class LoggingComponent : public CCComponent
{
public:
    static LoggingComponent* create(const char* name)
    {
        LoggingComponent* c = new LoggingComponent();
        c->init();
        c->setName(name);
        c->autorelease();
        return c;
    }
    void onEnter() override { g_log->push_back(m_strName + ".enter"); }
    void onExit() override { g_log->push_back(m_strName + ".exit"); }
    void update(float delta) override
    {
        g_log->push_back(m_strName + ".update");
        lastDelta = delta;
    }
    float lastDelta = 0.0f;
};

class ComponentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_log = &log;
        node = CCNode::create();
        // A node's scheduled update stays paused until the node has entered, so without this no
        // component would be updated by frame().
        node->onEnter();
    }
    void TearDown() override
    {
        // Components still attached may log while the node is taken down, so g_log is cleared
        // last.
        node->onExit();
        node->cleanup();
        testkit::purgeEngine();
        g_log = nullptr;
    }

    void frame(float dt) { CCDirector::sharedDirector()->getScheduler()->update(dt); }

    std::vector<std::string> takeLog()
    {
        std::vector<std::string> out;
        // Swapping leaves the log empty, so the next call returns just what happened since this
        // one.
        out.swap(log);
        return out;
    }

    CCNode* node = nullptr;
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

TEST_F(ComponentTest, EmptyContainerTouchesNothing)
{
    node->removeAllComponents();
    EXPECT_FALSE(node->removeComponent("absent"));
    frame(0.1f);
    // Only the autorelease pool holds it: no update was scheduled.
    EXPECT_EQ(1u, node->retainCount());
}

TEST_F(ComponentTest, FirstComponentSchedulesTheOwnersUpdate)
{
    LoggingComponent* c = LoggingComponent::create("a");
    EXPECT_TRUE(node->addComponent(c));
    EXPECT_EQ(node, c->getOwner());
    frame(0.25f);
    EXPECT_EQ((Log{"a.enter", "a.update"}), takeLog());
    EXPECT_FLOAT_EQ(0.25f, c->lastDelta);
}

TEST_F(ComponentTest, RemovingTheLastOneKeepsTheUpdateButVisitsNothing)
{
    LoggingComponent* c = LoggingComponent::create("a");
    node->addComponent(c);
    EXPECT_TRUE(node->removeComponent("a"));
    EXPECT_EQ(nullptr, c->getOwner());
    EXPECT_FALSE(node->removeComponent("a"));
    // The node's update may still fire here, but it finds no component, hence no "a.update" in the
    // log.
    frame(0.1f);
    EXPECT_EQ((Log{"a.enter", "a.exit"}), takeLog());

    // Its owner cleared, it may join another node.
    CCNode* other = CCNode::create();
    EXPECT_TRUE(other->addComponent(c));
    EXPECT_EQ(other, c->getOwner());
    other->removeAllComponents();
}

TEST_F(ComponentTest, RemoveAllExitsInInsertionOrderAndUnschedules)
{
    node->addComponent(LoggingComponent::create("first"));
    node->addComponent(LoggingComponent::create("second"));
    // Drops the two enter entries, so the log compared below starts at the removal.
    takeLog();
    node->removeAllComponents();
    frame(0.1f);
    EXPECT_EQ((Log{"first.exit", "second.exit"}), takeLog());
}

TEST_F(ComponentTest, DuplicatesAreRefused)
{
    LoggingComponent* c = LoggingComponent::create("a");
    node->addComponent(c);
    EXPECT_ENGINE_ASSERT(node->addComponent(c), "Component already added. It can't be added again");
    // This is a different object under a name already in use: a name can occur once per node,
    // whichever component carries it.
    EXPECT_ENGINE_ASSERT(node->addComponent(LoggingComponent::create("a")),
                         "Component already added. It can't be added again");
    EXPECT_ENGINE_ASSERT(node->addComponent(nullptr), "Argument must be non-nil");
}

} // namespace
