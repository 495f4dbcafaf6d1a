/*
 * Checks the numbers that fades and tints write into a node's opacity and colour, and what their
 * copies and reverses do. The table cases set the starting channels, start an action, call
 * update() with a chosen share of the duration and compare all four channels. Other tests drive
 * whole frames through run() or frame(), the last of them on a node without a colour. The channels
 * must be set before an action starts, since the expected values are worked out from them.
 */
#include <gtest/gtest.h>

#include <functional>

#include "ActionTestKit.h"
#include "AssertCatcher.h"
#include "actions/CCFadeIn.h"
#include "actions/CCFadeOut.h"
#include "actions/CCFadeTo.h"
#include "actions/CCTintBy.h"
#include "actions/CCTintTo.h"
#include "base_nodes/CCNodeRGBA.h"

using namespace engine2d;
using namespace actiontest;

namespace {

// The colour actions run on a node with a colour.
class ColorActionTest : public ActionTest
{
protected:
    void SetUp() override
    {
        ActionTest::SetUp();
        // Swaps the node made by the base fixture for one with a colour. From here node and rgba
        // name the same object, so it is due one release, not two.
        node->release();
        rgba = new CCNodeRGBA();
        rgba->init();
        node = rgba;
    }

    CCNodeRGBA* rgba = nullptr;
};

struct ChannelCase
{
    const char* name;
    ccColor3B startColor;
    GLubyte startOpacity;
    // A factory and not a ready action, because the parameter table is built before any fixture is
    // set up.
    std::function<CCActionInterval*()> make;
    float t;
    // Opacity, red, green, blue written at t.
    std::vector<int> expected;
};

void PrintTo(const ChannelCase& c, std::ostream* os)
{
    *os << c.name;
}

class ColorValueTest : public ColorActionTest, public ::testing::WithParamInterface<ChannelCase>
{
};

// Channels are truncated toward zero, and only their low 8 bits are written.
TEST_P(ColorValueTest, WritesTruncatedWrappedChannels)
{
    const ChannelCase& c = GetParam();
    rgba->setColor(c.startColor);
    rgba->setOpacity(c.startOpacity);
    CCActionInterval* pAction = c.make();
    start(pAction);
    pAction->update(c.t);
    ccColor3B color = rgba->getColor();
    EXPECT_EQ(c.expected, (std::vector<int>{rgba->getOpacity(), color.r, color.g, color.b}));
}

const ccColor3B kWhite = ccc3(255, 255, 255);

// In TintToHalfway red is 255 + (0 - 255) * 0.5 = 127.5, written as 127, and green is 255 + (128 -
// 255) * 0.5 = 191.5, written as 191. For the wraps, 200 + 100 = 300 becomes 300 - 256 = 44, and 5
// - 10 = -5 becomes 251. Half of -3 is -1.5, cut to -1 and stored as 255; rounding down to -2
// would store 254.
INSTANTIATE_TEST_SUITE_P(
    Table, ColorValueTest,
    ::testing::Values(
        ChannelCase{"FadeInHalfway", kWhite, 0, [] { return CCFadeIn::create(1); }, 0.5f, {127, 255, 255, 255}},
        ChannelCase{"FadeOutHalfway", kWhite, 255, [] { return CCFadeOut::create(1); }, 0.5f, {127, 255, 255, 255}},
        ChannelCase{"FadeOutAtTheEnd", kWhite, 255, [] { return CCFadeOut::create(1); }, 1.0f, {0, 255, 255, 255}},
        ChannelCase{"FadeToFromItsStart", kWhite, 200, [] { return CCFadeTo::create(1, 0); }, 0.25f,
                    {150, 255, 255, 255}},
        ChannelCase{"TintToHalfway", kWhite, 255, [] { return CCTintTo::create(1, 0, 128, 255); }, 0.5f,
                    {255, 127, 191, 255}},
        ChannelCase{"TintByWrapsAbove255", ccc3(200, 10, 0), 255, [] { return CCTintBy::create(1, 100, 0, 0); }, 1.0f,
                    {255, 44, 10, 0}},
        ChannelCase{"TintByWrapsBelowZero", ccc3(0, 5, 0), 255, [] { return CCTintBy::create(1, 0, -10, 0); }, 1.0f,
                    {255, 0, 251, 0}},
        ChannelCase{"TintByTruncatesTowardZero", ccc3(0, 0, 0), 255, [] { return CCTintBy::create(1, 0, 0, -3); },
                    0.5f, {255, 0, 0, 255}}),
    [](const ::testing::TestParamInfo<ChannelCase>& info) { return info.param.name; });

TEST_F(ColorActionTest, FadesReverseIntoEachOther)
{
    rgba->setOpacity(0);
    CCFadeIn* pFadeIn = CCFadeIn::create(1);
    run(pFadeIn, {0.0f, 1.0f});
    EXPECT_EQ(255, rgba->getOpacity());
    run(pFadeIn->reverse(), {0.0f, 1.0f});
    EXPECT_EQ(0, rgba->getOpacity());
    // One second of two gives 255 * 0.5, cut to 127, so the reverse must have kept the duration of
    // 2. A one-second fade would already be at 255.
    run(CCFadeOut::create(2)->reverse(), {0.0f, 1.0f});
    EXPECT_EQ(127, rgba->getOpacity());
}

TEST_F(ColorActionTest, TintByReversesAndCopiesItsSignedChange)
{
    rgba->setColor(ccc3(100, 100, 100));
    CCTintBy* pTint = CCTintBy::create(1, -30, 20, 0);
    CCActionInterval* pCopy = static_cast<CCActionInterval*>(pTint->copy()->autorelease());
    run(pCopy, {0.0f, 1.0f});
    EXPECT_EQ(70, rgba->getColor().r);
    EXPECT_EQ(120, rgba->getColor().g);
    // The reverse is taken from the original, which never ran itself, and undoes what the copy
    // did: 70 + 30 and 120 - 20 both give 100.
    run(pTint->reverse(), {0.0f, 1.0f});
    EXPECT_EQ(100, rgba->getColor().r);
    EXPECT_EQ(100, rgba->getColor().g);
}

TEST_F(ColorActionTest, AbsoluteColourActionsHaveNoReverse)
{
    EXPECT_ENGINE_ASSERT(CCFadeTo::create(1, 10)->reverse(), "CCIntervalAction: reverse not implemented.");
    EXPECT_ENGINE_ASSERT(CCTintTo::create(1, 1, 2, 3)->reverse(), "CCIntervalAction: reverse not implemented.");
}

class ColorlessTargetTest : public ActionTest
{
};

// A node without a colour is left alone, and the action still takes its duration.
TEST_F(ColorlessTargetTest, ColourActionsChangeNothingButStillTakeTheirTime)
{
    for (CCActionInterval* pAction : std::vector<CCActionInterval*>{
             CCFadeIn::create(1), CCFadeOut::create(1), CCFadeTo::create(1, 9), CCTintTo::create(1, 1, 2, 3),
             CCTintBy::create(1, 1, 2, 3)})
    {
        start(pAction);
        // The frames bring the one-second action to 0, 0.5 and 1 seconds, so only the last may
        // report it done.
        EXPECT_FALSE(frame(pAction, 0.0f));
        EXPECT_FALSE(frame(pAction, 0.5f));
        EXPECT_TRUE(frame(pAction, 0.5f));
    }
}

} // namespace
