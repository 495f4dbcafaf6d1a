/*
 * Checks the actions that animate the percentage of a progress timer. Each test builds a timer at
 * a known percentage, starts an action on it and calls update with fractions of the run, so the
 * durations do not affect the results.
 */
#include <gtest/gtest.h>

#include "SpriteTestKit.h"
#include "actions/CCProgressFromTo.h"
#include "actions/CCProgressTo.h"
#include "misc_nodes/CCProgressTimer.h"
#include "sprite_nodes/CCSprite.h"

using namespace engine2d;

namespace {

class ProgressActionTest : public spritekit::GLTest
{
protected:
    CCProgressTimer* timerAt(float percentage)
    {
        CCProgressTimer* timer = CCProgressTimer::create(CCSprite::createWithTexture(spritekit::createWhiteTexture()));
        timer->setPercentage(percentage);
        return timer;
    }
};

// The value at half time is the middle of the run: (40 + 100) / 2 = 70 and (60 + 20) / 2 = 40. A
// timer at 100 starts from 0 instead, which gives 50.
struct ProgressToCase
{
    float start;
    float target;
    float atHalf;
};

TEST_F(ProgressActionTest, ProgressToRunsFromTheTimersPercentageAndAFullTimerFromEmpty)
{
    const ProgressToCase cases[] = {
        {100, 100, 50},
        {40, 100, 70},
        {60, 20, 40},
    };
    for (const ProgressToCase& c : cases)
    {
        SCOPED_TRACE(c.start);
        CCProgressTimer* timer = timerAt(c.start);
        CCProgressTo* action = CCProgressTo::create(2.0f, c.target);
        action->startWithTarget(timer);
        action->update(0.5f);
        EXPECT_FLOAT_EQ(c.atHalf, timer->getPercentage());
        action->update(1.0f);
        EXPECT_FLOAT_EQ(c.target, timer->getPercentage());

        // A copy takes its start again from the timer.
        CCProgressTo* copy = static_cast<CCProgressTo*>(action->copy());
        // Differs from every start in the table, so a start value carried over from the original
        // would fail the check at time 0.
        timer->setPercentage(10);
        copy->startWithTarget(timer);
        copy->update(0.0f);
        EXPECT_FLOAT_EQ(10, timer->getPercentage());
        copy->release();
    }
}

TEST_F(ProgressActionTest, ProgressFromToAndItsReverse)
{
    CCProgressTimer* timer = timerAt(50);
    CCProgressFromTo* action = CCProgressFromTo::create(1.0f, 100, 0);
    action->startWithTarget(timer);
    action->update(0.25f);
    EXPECT_FLOAT_EQ(75, timer->getPercentage());
    action->update(1.0f);
    EXPECT_FLOAT_EQ(0, timer->getPercentage());

    // The reverse swaps the two ends: from 0 to 100, so 50 at the half.
    CCActionInterval* back = action->reverse();
    EXPECT_NE(nullptr, dynamic_cast<CCProgressFromTo*>(back));
    back->startWithTarget(timer);
    back->update(0.5f);
    EXPECT_FLOAT_EQ(50, timer->getPercentage());
    back->update(1.0f);
    EXPECT_FLOAT_EQ(100, timer->getPercentage());
}

TEST_F(ProgressActionTest, ProgressActionsLeaveOtherNodesAlone)
{
    // A plain node has no percentage; starting and updating must simply pass over it.
    CCNode* node = CCNode::create();
    CCProgressTo* to = CCProgressTo::create(1.0f, 100);
    to->startWithTarget(node);
    to->update(0.5f);
    CCProgressFromTo* fromTo = CCProgressFromTo::create(1.0f, 0, 100);
    fromTo->startWithTarget(node);
    fromTo->update(0.5f);
    // Only update was called and no step was taken, so the action has not run out.
    EXPECT_FALSE(to->isDone());
}

} // namespace
