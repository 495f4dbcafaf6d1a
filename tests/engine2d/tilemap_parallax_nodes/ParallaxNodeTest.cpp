/*
 * Checks where CCParallaxNode puts its children when it is visited, and how its list of ratios and
 * offsets follows added and removed children. The fixture hangs the parallax node at its default
 * position below a parent at (100, 0), so the absolute position comes from the parent alone. Tests
 * move the parent and call visit(), which is when the children are placed again.
 */
#include <gtest/gtest.h>

#include <cfloat>

#include "AssertCatcher.h"
#include "EngineReset.h"
#include "base_nodes/CCNode.h"
#include "cocoa/CCPoolManager.h"
#include "tilemap_parallax_nodes/CCParallaxNode.h"

using namespace engine2d;

namespace {

class ParallaxNodeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CCPoolManager::sharedPoolManager()->push();
        // The extra reference keeps the parent alive for the test; TearDown gives it back before
        // the pool is popped.
        parent = CCNode::create();
        parent->retain();
        parent->setPosition(CCPoint(100, 0));
        parallax = CCParallaxNode::create();
        parent->addChild(parallax);
        child = CCNode::create();
        parallax->addChild(child, 0, CCPoint(0.5f, 0.5f), CCPoint(20, 30));
    }

    void TearDown() override
    {
        parent->release();
        CCPoolManager::sharedPoolManager()->pop();
        testkit::purgeEngine();
    }

    CCNode* parent = nullptr;
    CCParallaxNode* parallax = nullptr;
    CCNode* child = nullptr;
};

// Each axis is -position + position * ratio + offset. At 100 that gives -100 + 50 + 20 = -30, and
// at 110 it gives -110 + 55 + 20 = -35.
TEST_F(ParallaxNodeTest, ChildSitsAtRatioAndOffsetOfTheAbsolutePosition)
{
    EXPECT_TRUE(child->getPosition().equals(CCPoint(20, 30)));
    parallax->visit();
    EXPECT_TRUE(child->getPosition().equals(CCPoint(-30, 30)));
    parent->setPosition(CCPoint(110, 0));
    parallax->visit();
    EXPECT_TRUE(child->getPosition().equals(CCPoint(-35, 30)));
}

TEST_F(ParallaxNodeTest, ChildrenStayUntilTheAbsolutePositionChanges)
{
    parallax->visit();
    child->setPosition(CCPoint(1, 1));
    // The sum rounds back to 100 in a float, so the absolute position is unchanged and the visit
    // must leave the child at (1, 1).
    parent->setPosition(CCPoint(100 + FLT_EPSILON / 2, 0));
    parallax->visit();
    EXPECT_TRUE(child->getPosition().equals(CCPoint(1, 1)));

    CCParallaxNode* still = CCParallaxNode::create();
    // A new node treats (-100, -100) as its last position, so a first visit there moves nothing; a
    // recalculation would put the child at (0, 0).
    still->setPosition(CCPoint(-100, -100));
    CCNode* other = CCNode::create();
    still->addChild(other, 0, CCPoint(1, 1), CCPointZero);
    other->setPosition(CCPoint(7, 7));
    still->visit();
    EXPECT_TRUE(other->getPosition().equals(CCPoint(7, 7)));
}

// With ratio 1 the two position terms cancel: -100 + 100 + 0 = 0.
TEST_F(ParallaxNodeTest, FollowingChildKeepsItsLocalOrigin)
{
    CCNode* follower = CCNode::create();
    parallax->addChild(follower, 1, CCPoint(1, 1), CCPointZero);
    parallax->visit();
    EXPECT_TRUE(follower->getPosition().equals(CCPointZero));
}

TEST_F(ParallaxNodeTest, RemovedChildLosesItsEntryAndTheOthersGoOnMoving)
{
    // With ratio 0 the child cancels the parent's movement completely, hence the expected x of
    // -100.
    CCNode* second = CCNode::create();
    parallax->addChild(second, 1, CCPoint(0, 0), CCPointZero);
    parallax->removeChild(child, true);
    EXPECT_EQ(1u, parallax->getParallaxArray()->num);
    parallax->visit();
    EXPECT_TRUE(second->getPosition().equals(CCPoint(-100, 0)));
    parallax->removeAllChildrenWithCleanup(true);
    EXPECT_EQ(0u, parallax->getParallaxArray()->num);
    EXPECT_EQ(0u, parallax->getChildrenCount());
}

// Without a ratio and an offset there is nothing to place the child by, so the inherited form of
// addChild must assert.
TEST_F(ParallaxNodeTest, AddingWithoutARatioIsRefused)
{
    EXPECT_ENGINE_ASSERT(parallax->addChild(CCNode::create(), 0u, 3),
                         "ParallaxNode: use addChild:z:parallaxRatio:positionOffset instead");
    EXPECT_ENGINE_ASSERT(parallax->addChild(nullptr, 0u, CCPointZero, CCPointZero), "Argument must be non-nil");
}

} // namespace
