/*
 * Checks the action that runs an inner action at a multiple of the normal rate. The tests put it
 * on a node through a manager of their own and count the frames until the manager has dropped it.
 * The inner action ignores its first tick, so each count is one more than the time alone would
 * need.
 */
#include <gtest/gtest.h>

#include "AssertCatcher.h"
#include "EngineReset.h"
#include "actions/CCActionManager.h"
#include "actions/CCDelayTime.h"
#include "actions/CCMoveBy.h"
#include "actions/CCSpeed.h"
#include "base_nodes/CCNode.h"

using namespace engine2d;

namespace {

class SpeedTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        manager = new CCActionManager();
        node = new CCNode();
    }
    void TearDown() override
    {
        // The manager goes first, while the node its actions point to still exists; the
        // engine-wide state is cleared last.
        manager->release();
        node->release();
        testkit::purgeEngine();
    }

    // Frames of dt until the node has no action left, at most a limit.
    int framesUntilDone(float dt, int limit)
    {
        // Counts from 1, so the result is the number of updates made, including the one that ended
        // the action; -1 means the limit was reached first.
        for (int frame = 1; frame <= limit; ++frame)
        {
            manager->update(dt);
            if (manager->numberOfRunningActionsInTarget(node) == 0)
            {
                return frame;
            }
        }
        return -1;
    }

    CCActionManager* manager = nullptr;
    CCNode* node = nullptr;
};

TEST_F(SpeedTest, DoubleSpeedFinishesInHalfTheTimePlusTheFirstTick)
{
    manager->addAction(CCSpeed::create(CCDelayTime::create(1.0f), 2.0f), node, false);
    // Each frame passes 0.25 * 2 = 0.5 on: the first tick is dropped, then 0.5 and 1.0 are
    // reached, which makes three frames.
    EXPECT_EQ(3, framesUntilDone(0.25f, 100));
}

TEST_F(SpeedTest, ZeroSpeedNeverFinishes)
{
    manager->addAction(CCSpeed::create(CCDelayTime::create(1.0f), 0.0f), node, false);
    // The inner action receives deltas of 0 and never gets on, so the limit of 100 frames is what
    // ends the loop.
    EXPECT_EQ(-1, framesUntilDone(0.25f, 100));
}

TEST_F(SpeedTest, ChangedSpeedCountsFromTheNextStep)
{
    CCSpeed* speed = CCSpeed::create(CCDelayTime::create(1.0f), 1.0f);
    manager->addAction(speed, node, false);
    manager->update(0.25f);
    manager->update(0.25f);
    speed->setSpeed(3.0f);
    EXPECT_FLOAT_EQ(3.0f, speed->getSpeed());
    // 0.25 gathered; one step of 0.75 more finishes it.
    EXPECT_EQ(1, framesUntilDone(0.25f, 100));
}

TEST_F(SpeedTest, ReverseRunsTheReversedInnerActionAtTheSameSpeed)
{
    CCSpeed* forward = CCSpeed::create(CCMoveBy::create(1.0f, CCPoint(10, 0)), 2.0f);
    // The reverse is a new speed action around the reversed move, which explains the end at -10
    // from a start at 0.
    CCSpeed* backward = forward->reverse();
    ASSERT_NE(nullptr, backward);
    EXPECT_FLOAT_EQ(2.0f, backward->getSpeed());
    manager->addAction(backward, node, false);
    EXPECT_EQ(3, framesUntilDone(0.25f, 100));
    EXPECT_FLOAT_EQ(-10.0f, node->getPositionX());
}

TEST_F(SpeedTest, CopyIsFreshWithItsOwnInnerAction)
{
    CCSpeed* original = CCSpeed::create(CCDelayTime::create(1.0f), 2.0f);
    original->setTag(8);
    manager->addAction(original, node, false);
    manager->update(0.25f);
    manager->update(0.25f);

    // The original is half a second into its delay here; the copy must not take that over.
    CCSpeed* copy = static_cast<CCSpeed*>(original->copy());
    EXPECT_EQ(8, copy->getTag());
    EXPECT_FLOAT_EQ(2.0f, copy->getSpeed());
    EXPECT_EQ(nullptr, copy->getTarget());
    CCNode* other = CCNode::create();
    manager->addAction(copy, other, false);
    manager->removeAllActionsFromTarget(node);
    // The copy starts from the beginning: first tick, then two half-second steps.
    int frames = 0;
    // The bound of 100 frames keeps a copy that does not finish from hanging the test.
    while (manager->numberOfRunningActionsInTarget(other) > 0 && frames < 100)
    {
        manager->update(0.25f);
        ++frames;
    }
    EXPECT_EQ(3, frames);
    // Gives back the reference that copy handed to the caller.
    copy->release();
}

TEST_F(SpeedTest, NullInnerActionAsserts)
{
    EXPECT_ENGINE_ASSERT(CCSpeed::create(nullptr, 1.0f), "");
}

} // namespace
