/*
 * Checks how a CCNode orders, finds, owns and drops its children. Drawing order is observed
 * through DrawRecorder nodes, which append their names to one vector in the fixture when the visit
 * reaches them. A test builds a tree with node(), calls visit() on its root and compares the
 * returned names. The remaining tests look at tags, log output, assertions and retain counts, and
 * the fixture purges the engine at the end of each.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "AssertCatcher.h"
#include "EngineReset.h"
#include "LogCapture.h"
#include "base_nodes/CCNode.h"

using namespace engine2d;

namespace {

// Logs its draw calls under its name.
class DrawRecorder : public CCNode
{
public:
    // Returns an autoreleased node, so a test must not release it; attaching it to a parent adds
    // the parent's own reference.
    static DrawRecorder* create(const std::string& name, std::vector<std::string>* log)
    {
        DrawRecorder* node = new DrawRecorder();
        node->init();
        node->m_name = name;
        node->m_log = log;
        node->autorelease();
        return node;
    }
    void draw() override { m_log->push_back(m_name); }

private:
    std::string m_name;
    // Not owned. It points at the fixture's vector, which must outlive any visit of this node.
    std::vector<std::string>* m_log = nullptr;
};

class NodeTreeTest : public ::testing::Test
{
protected:
    void TearDown() override { testkit::purgeEngine(); }

    // Nodes made here share one log, so the names of a whole tree end up in a single sequence.
    DrawRecorder* node(const std::string& name) { return DrawRecorder::create(name, &drawn); }

    // Clearing first makes the result describe one pass; without it a second visit in the same
    // test would also show the names of the first.
    std::vector<std::string> visit(CCNode* root)
    {
        drawn.clear();
        root->visit();
        return drawn;
    }

    std::vector<std::string> drawn;
};

using Order = std::vector<std::string>;

// The children are added as 1, -1, 0 so that insertion order cannot pass for sorted order. Zero
// belongs to the group drawn after the parent.
TEST_F(NodeTreeTest, NegativeZDrawsBeforeTheParentAndTheRestAfter)
{
    DrawRecorder* parent = node("parent");
    parent->addChild(node("z1"), 1);
    parent->addChild(node("z-1"), -1);
    parent->addChild(node("z0"), 0);
    EXPECT_EQ((Order{"z-1", "parent", "z0", "z1"}), visit(parent));
}

TEST_F(NodeTreeTest, EqualZDrawsInOrderOfArrival)
{
    DrawRecorder* parent = node("parent");
    DrawRecorder* first = node("first");
    parent->addChild(first, 2);
    parent->addChild(node("second"), 2);
    parent->addChild(node("third"), 2);
    EXPECT_EQ((Order{"parent", "first", "second", "third"}), visit(parent));

    // Reordered to the same z, it goes behind its equals.
    parent->reorderChild(first, 2);
    EXPECT_EQ((Order{"parent", "second", "third", "first"}), visit(parent));
}

TEST_F(NodeTreeTest, SetZOrderResortsSiblingsBeforeTheNextDraw)
{
    DrawRecorder* parent = node("parent");
    DrawRecorder* a = node("a");
    parent->addChild(a, 1);
    parent->addChild(node("b"), 2);
    // This pass settles the order a, b. The later z changes must therefore trigger a new sort by
    // themselves, with no child added in between.
    visit(parent);
    a->setZOrder(3);
    EXPECT_EQ(3, a->getZOrder());
    EXPECT_EQ((Order{"parent", "b", "a"}), visit(parent));
    // Crossing zero moves the child from the group after the parent to the one before it.
    a->setZOrder(-3);
    EXPECT_EQ((Order{"a", "parent", "b"}), visit(parent));
}

TEST_F(NodeTreeTest, ManyChildrenOfMixedZDrawInZThenArrivalOrder)
{
    DrawRecorder* parent = node("parent");
    // The fixed seed repeats the same z values on a given standard library, so a failure can be
    // reproduced. With 101 possible values for 10000 children, ties are plentiful.
    std::mt19937 random(20261214);
    std::uniform_int_distribution<int> zOrders(-50, 50);
    // A plain model of the expected order, pairing z with name, kept apart from the node's own
    // sorting.
    std::vector<std::pair<int, std::string>> byArrival;
    std::vector<CCNode*> children;
    for (int i = 0; i < 10000; ++i)
    {
        const int z = zOrders(random);
        children.push_back(node(std::to_string(i)));
        parent->addChild(children.back(), z);
        byArrival.emplace_back(z, std::to_string(i));
    }
    // Reordered to its own z, a child arrives again and goes behind its equals.
    for (int i = 0; i < 10000; i += 997)
    {
        parent->reorderChild(children[i], children[i]->getZOrder());
        // Found by name, because earlier rotations shift the entries and index i may no longer
        // hold child i.
        auto entry = std::find_if(byArrival.begin(), byArrival.end(),
                                  [&](const auto& e) { return e.second == std::to_string(i); });
        // Moves this entry to the end and closes the gap, leaving the relative order of the others
        // alone.
        std::rotate(entry, entry + 1, byArrival.end());
    }
    // Must be stable: entries with equal z have to keep their arrival order, which std::sort does
    // not promise.
    std::stable_sort(byArrival.begin(), byArrival.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });

    Order expected;
    for (const auto& entry : byArrival)
    {
        if (entry.first < 0) expected.push_back(entry.second);
    }
    expected.push_back("parent");
    for (const auto& entry : byArrival)
    {
        if (entry.first >= 0) expected.push_back(entry.second);
    }
    EXPECT_EQ(expected, visit(parent));
}

TEST_F(NodeTreeTest, InvisibleNodeDrawsNothingAndKeepsItsChildrensArrival)
{
    DrawRecorder* parent = node("parent");
    DrawRecorder* child = node("child");
    parent->addChild(child);
    const unsigned int arrival = child->getOrderOfArrival();
    // A zero here would make the later comparison meaningless, as zero is also the value after a
    // completed visit.
    ASSERT_NE(0u, arrival);
    parent->setVisible(false);
    // An invisible node is left before the step that resets arrival numbers, so the child keeps
    // its number until the parent is drawn again.
    EXPECT_TRUE(visit(parent).empty());
    EXPECT_EQ(arrival, child->getOrderOfArrival());
    parent->setVisible(true);
    visit(parent);
    EXPECT_EQ(0u, child->getOrderOfArrival());
}

TEST_F(NodeTreeTest, ChildrenByTag)
{
    DrawRecorder* parent = node("parent");
    DrawRecorder* a = node("a");
    parent->addChild(a, 0, 7);
    parent->addChild(node("b"), 0, 7);
    // Two children carry tag 7, and the lookup returns the first of them.
    EXPECT_EQ(a, parent->getChildByTag(7));
    EXPECT_EQ(nullptr, parent->getChildByTag(8));
    EXPECT_ENGINE_ASSERT(parent->getChildByTag(kCCNodeTagInvalid), "Invalid tag");

    testkit::LogCapture log;
    parent->removeChildByTag(42);
    // An unknown tag is reported in the log, not by an assertion, and the child count stays at 2.
    EXPECT_TRUE(log.contains("Engine2d: removeChildByTag(tag = 42): child not found!"));
    EXPECT_EQ(2u, parent->getChildrenCount());
    // Removes one match, not every child with the tag: a goes and b stays.
    parent->removeChildByTag(7);
    EXPECT_EQ(1u, parent->getChildrenCount());
    EXPECT_EQ(nullptr, a->getParent());
}

TEST_F(NodeTreeTest, AddChildAssertions)
{
    DrawRecorder* parent = node("parent");
    DrawRecorder* child = node("child");
    parent->addChild(child);
    EXPECT_ENGINE_ASSERT(parent->addChild(nullptr), "Argument must be non-nil");
    // The child already has a parent, and a node can hang under one parent at a time.
    EXPECT_ENGINE_ASSERT(node("other")->addChild(child), "child already added. It can't be added again");
    EXPECT_ENGINE_ASSERT(parent->reorderChild(nullptr, 1), "Child must be non-nil");
}

TEST_F(NodeTreeTest, ChildrenAreRetainedWhileAttached)
{
    CCNode* parent = CCNode::create();
    // Created with new and not autoreleased, so the test owns one reference; the parent's makes
    // two, and the final release gives back the test's own.
    CCNode* child = new CCNode();
    parent->addChild(child);
    EXPECT_EQ(2u, child->retainCount());
    EXPECT_EQ(parent, child->getParent());
    child->removeFromParent();
    EXPECT_EQ(1u, child->retainCount());
    EXPECT_EQ(nullptr, child->getParent());
    // Removing a node that is not a child does nothing.
    parent->removeChild(child);
    EXPECT_EQ(1u, child->retainCount());
    child->release();
}

TEST_F(NodeTreeTest, DescriptionShowsTheTag)
{
    CCNode* n = CCNode::create();
    n->setTag(12);
    EXPECT_STREQ("<CCNode | Tag = 12>", n->description());
}

} // namespace
