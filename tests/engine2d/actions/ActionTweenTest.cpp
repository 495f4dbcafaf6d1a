/*
 * Checks how a tween turns a time fraction into a value and hands it, with its key, to the target.
 * The tests call startWithTarget and then update directly, so no frames or elapsed seconds are
 * involved, and TweenedNode records what arrives for comparison.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ActionTestKit.h"
#include "AssertCatcher.h"
#include "actions/CCActionTween.h"
#include "base_nodes/CCNode.h"

using namespace engine2d;

namespace {

// A node that notes every tweened value with its key.
class TweenedNode : public CCNode, public CCActionTweenDelegate
{
public:
    // The pair stores the key as a std::string, so the record doesn't depend on the caller's
    // pointer staying valid.
    void updateTweenAction(float value, const char* key) override { values.emplace_back(key, value); }

    static TweenedNode* create()
    {
        TweenedNode* node = new TweenedNode();
        node->autorelease();
        return node;
    }

    std::vector<std::pair<std::string, float>> values;
};

class ActionTweenTest : public actiontest::ActionTest
{
};

TEST_F(ActionTweenTest, ValuesRunFromTheStartAndLandExactlyOnTheEnd)
{
    struct Case
    {
        const char* name;
        float from;
        float to;
        std::vector<float> expected;  // at t = 0, 0.5 and 1
    };
    const Case cases[] = {
        {"rising", 0.0f, 10.0f, {0.0f, 5.0f, 10.0f}},
        {"falling", 1.0f, 0.1f, {1.0f, 0.55f, 0.1f}},
        {"constant", 3.0f, 3.0f, {3.0f, 3.0f, 3.0f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TweenedNode& node = *TweenedNode::create();
        CCActionTween* tween = CCActionTween::create(2.0f, "zoomScale", c.from, c.to);
        tween->startWithTarget(&node);
        // Update takes a fraction of the run, not seconds, so the duration of 2 has no effect on
        // the values: falling gives 1, 0.55 and 0.1.
        tween->update(0.0f);
        tween->update(0.5f);
        tween->update(1.0f);
        ASSERT_EQ(3u, node.values.size());
        for (size_t i = 0; i < 3; ++i)
        {
            EXPECT_EQ("zoomScale", node.values[i].first);
            EXPECT_FLOAT_EQ(c.expected[i], node.values[i].second);
        }
        // EXPECT_FLOAT_EQ tolerates a small rounding error, so the end is compared again with
        // plain equality. Computing 1 + (0.1 - 1) in floats can miss 0.1 slightly.
        EXPECT_EQ(c.to, node.values.back().second) << "exact, not merely near";
    }
}

TEST_F(ActionTweenTest, ReverseAndCopyKeepTheKeyAndDuration)
{
    CCActionTween* tween = CCActionTween::create(0.5f, "sliderXPosition", 2.0f, 6.0f);
    TweenedNode& reversedTarget = *TweenedNode::create();
    CCActionInterval* reversed = tween->reverse();
    EXPECT_FLOAT_EQ(0.5f, reversed->getDuration());
    reversed->startWithTarget(&reversedTarget);
    // The reverse runs from 6 to 2, so its end is the original's start value.
    reversed->update(1.0f);
    ASSERT_EQ(1u, reversedTarget.values.size());
    EXPECT_EQ("sliderXPosition", reversedTarget.values[0].first);
    EXPECT_FLOAT_EQ(2.0f, reversedTarget.values[0].second);

    CCActionTween* copy = static_cast<CCActionTween*>(tween->copy());
    TweenedNode& copyTarget = *TweenedNode::create();
    copy->startWithTarget(&copyTarget);
    copy->update(0.25f);
    // A quarter of the way from 2 to 6 is 2 + 4 * 0.25 = 3.
    EXPECT_FLOAT_EQ(3.0f, copyTarget.values.at(0).second);
    // The caller owns what copy returns, unlike the autoreleased result of create.
    copy->release();
}

TEST_F(ActionTweenTest, TargetThatCannotBeTweenedIsAViolatedPrecondition)
{
    CCNode* plain = CCNode::create();
    CCActionTween* tween = CCActionTween::create(1.0f, "zoomScale", 0.0f, 1.0f);
    // A plain CCNode lacks the delegate interface, and the mismatch must already be caught at the
    // start, before any update.
    EXPECT_ENGINE_ASSERT(tween->startWithTarget(plain), "target must implement CCActionTweenDelegate");
}

} // namespace
