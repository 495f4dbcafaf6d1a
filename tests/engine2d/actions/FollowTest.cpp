/*
 * Moves a child node about and checks where the follow action puts its parent layer in answer. The
 * fixture builds a running layer with the hero inside it, and stepWith places the hero, steps the
 * action and reads the layer's position. The layer moves opposite to the hero, held within limits
 * when a boundary rectangle is given. One test drives the action through its own manager instead,
 * to see it end when the hero leaves the stage.
 */
#include <gtest/gtest.h>

#include "AssertCatcher.h"
#include "EngineReset.h"
#include "actions/CCActionManager.h"
#include "actions/CCFollow.h"
#include "base_nodes/CCNode.h"

using namespace engine2d;

namespace {

// Without a GL view the director's window is empty, so half the screen is the origin and
// the boundaries below follow from the rectangles alone.
class FollowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        layer = CCNode::create();
        hero = CCNode::create();
        layer->addChild(hero);
        // Entering the layer sets it and the hero running, which the follow action needs in order
        // not to count as done.
        layer->onEnter();
    }
    void TearDown() override
    {
        layer->onExit();
        testkit::purgeEngine();
    }

    // The action must have been started on the layer before this is called.
    CCPoint stepWith(CCFollow* follow, const CCPoint& heroPosition)
    {
        hero->setPosition(heroPosition);
        follow->step(0.1f);
        return layer->getPosition();
    }

    CCNode* layer = nullptr;
    CCNode* hero = nullptr;
};

TEST_F(FollowTest, WithoutBoundaryKeepsTheFollowedNodeAtHalfTheScreen)
{
    CCFollow* follow = CCFollow::create(hero);
    EXPECT_FALSE(follow->isBoundarySet());
    follow->startWithTarget(layer);
    const CCPoint p = stepWith(follow, CCPoint(300, -40));
    // Half the screen is 0, so the layer goes to 0 - 300 and 0 + 40.
    EXPECT_FLOAT_EQ(-300.0f, p.x);
    EXPECT_FLOAT_EQ(40.0f, p.y);
}

TEST_F(FollowTest, BoundaryClampsEachAxis)
{
    // Left -100, right 0, bottom -50, top 0.
    CCFollow* follow = CCFollow::create(hero, CCRect(0, 0, 100, 50));
    EXPECT_TRUE(follow->isBoundarySet());
    follow->startWithTarget(layer);
    struct Case
    {
        CCPoint hero;
        CCPoint layer;
    };
    // The hero's position is negated and then clamped: 500 gives -500, which stops at -100 and
    // -50, while -20 gives 20, which stops at 0.
    const Case cases[] = {
        {CCPoint(30, 20), CCPoint(-30, -20)},
        {CCPoint(500, 500), CCPoint(-100, -50)},
        {CCPoint(-20, -10), CCPoint(0, 0)},
    };
    for (const Case& c : cases)
    {
        const CCPoint p = stepWith(follow, c.hero);
        EXPECT_FLOAT_EQ(c.layer.x, p.x);
        EXPECT_FLOAT_EQ(c.layer.y, p.y);
    }
}

TEST_F(FollowTest, NarrowWorldPinsTheAxisAndACoveredOneStandsStill)
{
    // Width -40 leaves right (10) below left (50): x is pinned to 30.
    CCFollow* narrow = CCFollow::create(hero, CCRect(-10, 0, -40, 100));
    narrow->startWithTarget(layer);
    EXPECT_FLOAT_EQ(30.0f, stepWith(narrow, CCPoint(123, 10)).x);

    CCFollow* covered = CCFollow::create(hero, CCRect(-10, -10, -40, -40));
    covered->startWithTarget(layer);
    // A position that is neither 0 nor a pinned value shows that the step wrote nothing.
    layer->setPosition(7, 8);
    const CCPoint p = stepWith(covered, CCPoint(99, 99));
    EXPECT_FLOAT_EQ(7.0f, p.x);
    EXPECT_FLOAT_EQ(8.0f, p.y);
}

TEST_F(FollowTest, DoneOnceTheFollowedNodeLeavesTheStage)
{
    CCActionManager* manager = new CCActionManager();
    CCFollow* follow = CCFollow::create(hero);
    manager->addAction(follow, layer, false);
    manager->update(0.1f);
    EXPECT_EQ(1u, manager->numberOfRunningActionsInTarget(layer));
    // Removal takes the hero off the stage, and the next update drops the finished action and
    // clears its target.
    hero->removeFromParentAndCleanup(false);
    manager->update(0.1f);
    EXPECT_EQ(0u, manager->numberOfRunningActionsInTarget(layer));
    EXPECT_EQ(nullptr, follow->getTarget());
    manager->release();
}

TEST_F(FollowTest, CopyFollowsTheSameNodeWithTheSameLimits)
{
    CCFollow* follow = CCFollow::create(hero, CCRect(0, 0, 100, 50));
    follow->setTag(4);
    CCFollow* copy = static_cast<CCFollow*>(follow->copy());
    EXPECT_EQ(4, copy->getTag());
    EXPECT_TRUE(copy->isBoundarySet());
    EXPECT_EQ(nullptr, copy->getTarget());
    copy->startWithTarget(layer);
    // Far beyond the limits, so the result is the copied left and bottom limits.
    const CCPoint p = stepWith(copy, CCPoint(500, 500));
    EXPECT_FLOAT_EQ(-100.0f, p.x);
    EXPECT_FLOAT_EQ(-50.0f, p.y);
    copy->release();
}

TEST_F(FollowTest, NullFollowedNodeAsserts)
{
    EXPECT_ENGINE_ASSERT(CCFollow::create(nullptr), "");
}

} // namespace
