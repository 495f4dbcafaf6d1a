/*
 * Checks the countdown, price and free-draw rules of three numbered draws, without a scene or a
 * server. The counting and cost tests build a server message with stateOf, load it through mirror,
 * and then read the object back, in some cases after stepping it with countDown or countFreeDraw.
 * Because mirror sets the state that the later calls work on, it comes first. The clock text is a
 * static function and is tested apart from that state.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "Game/Scene/market/ShiJingDraws.h"
#include "game.pb.h"

namespace {

// The first argument is the number of free draws used; the others are the seconds for draws 1, 2
// and 3.
game::m_explorations_index stateOf(int used, int first, int second, int third)
{
    game::m_explorations_index state;
    state.set_exploration_1_count(used);
    state.set_exploration_1_seconds(first);
    state.set_exploration_2_seconds(second);
    state.set_exploration_3_seconds(third);
    return state;
}

struct ClockCase
{
    int seconds;
    const char* shown;
};

class ShiJingDrawsClock : public ::testing::TestWithParam<ClockCase>
{
};

TEST_P(ShiJingDrawsClock, CountdownReadsAsHoursMinutesSeconds)
{
    EXPECT_EQ(GetParam().shown, ShiJingDraws::clockText(GetParam().seconds));
}

// Hours do not roll over into days, so 259200 seconds read as 72:00:00, and a negative countdown
// reads as zero.
INSTANTIATE_TEST_SUITE_P(Countdowns, ShiJingDrawsClock,
                         ::testing::Values(ClockCase{3661, "1:01:01"}, ClockCase{3660, "1:01:00"},
                                           ClockCase{259200, "72:00:00"}, ClockCase{0, "0:00:00"},
                                           ClockCase{-7, "0:00:00"}));

TEST(ShiJingDraws, ServerCountdownsGetFiveSecondsButZeroStaysZero)
{
    ShiJingDraws draws;
    draws.mirror(stateOf(2, 0, 1, 3656));
    EXPECT_EQ(0, draws.countdown(1));
    EXPECT_EQ(6, draws.countdown(2));
    EXPECT_EQ(3661, draws.countdown(3));
    EXPECT_EQ(2, draws.freeDrawsUsed());
}

// Countdowns come from the server as they are: the ends of the range neither wrap nor stop
// the count.
TEST(ShiJingDraws, CountdownsAtTheEndsOfTheRangeStayThere)
{
    ShiJingDraws draws;
    // The five added seconds must saturate at the top: INT_MAX and INT_MAX - 2 both become
    // INT_MAX. At the bottom there is room, so INT_MIN becomes INT_MIN + 5.
    draws.mirror(stateOf(5, INT_MIN, INT_MAX, INT_MAX - 2));
    EXPECT_EQ(INT_MAX, draws.countdown(2));
    EXPECT_EQ(INT_MAX, draws.countdown(3));
    EXPECT_EQ(INT_MIN + 5, draws.countdown(1));
    // Five of the ten steps reach INT_MIN; the other five must stay there instead of wrapping.
    for (int second = 0; second < 10; ++second)
    {
        draws.countDown(1);
    }
    EXPECT_EQ(INT_MIN, draws.countdown(1));
    EXPECT_EQ("596523:14:07", ShiJingDraws::clockText(INT_MAX));
}

struct CostCase
{
    const char* name;
    int used;
    int first;
    int second;
    int third;
    int costs[3];
};

class ShiJingDrawsCost : public ::testing::TestWithParam<CostCase>
{
};

TEST_P(ShiJingDrawsCost, DrawsCostTheirPriceUnlessFree)
{
    const CostCase& c = GetParam();
    ShiJingDraws draws;
    draws.mirror(stateOf(c.used, c.first, c.second, c.third));
    for (int draw = 1; draw <= ShiJingDraws::kDraws; ++draw)
    {
        EXPECT_EQ(c.costs[draw - 1], draws.costOf(draw)) << "draw " << draw;
    }
}

// A draw is free once its countdown, with the five seconds added, is zero or less: -4 becomes 1
// and costs 10, while -100 becomes -95 and is free. The first draw also needs a free use left, so
// five used make it cost 10 even at zero.
INSTANTIATE_TEST_SUITE_P(
    Offers, ShiJingDrawsCost,
    ::testing::Values(CostCase{"AllFree", 0, 0, 0, 0, {0, 0, 0}}, CostCase{"AllCounting", 0, 10, 10, 10, {10, 100, 300}},
                      CostCase{"FiveFreeDrawsUsed", 5, 0, 0, 0, {10, 0, 0}},
                      CostCase{"OneSecondLeftIsNotFree", 4, -4, 0, 0, {10, 0, 0}},
                      CostCase{"WellBelowZeroIsFree", 4, -100, -10, 0, {0, 0, 0}}),
    [](const ::testing::TestParamInfo<CostCase>& info) { return std::string(info.param.name); });

TEST(ShiJingDraws, AFreeDrawStartsItsWaitAndTheFirstCountsUpToFive)
{
    ShiJingDraws draws;
    draws.mirror(stateOf(4, 0, 0, 0));
    draws.countFreeDraw(3);
    // The wait set here is the full 259200 seconds; the five extra seconds belong to server
    // countdowns.
    EXPECT_EQ(259200, draws.countdown(3));
    draws.countFreeDraw(2);
    EXPECT_EQ(86400, draws.countdown(2));
    draws.countFreeDraw(1);
    EXPECT_EQ(5, draws.freeDrawsUsed());
    EXPECT_EQ(600, draws.countdown(1));
    EXPECT_FALSE(draws.freeDrawsLeft());

    ShiJingDraws spent;
    spent.mirror(stateOf(5, 0, 0, 0));
    // With five already used, the call must change neither the count nor the countdown.
    spent.countFreeDraw(1);
    EXPECT_EQ(5, spent.freeDrawsUsed()) << "no sixth free draw is counted";
    EXPECT_EQ(0, spent.countdown(1));
}

TEST(ShiJingDraws, NumbersOutsideOneToThreeAreNoDraw)
{
    ShiJingDraws draws;
    for (int draw : {0, 4, -1})
    {
        EXPECT_FALSE(ShiJingDraws::isDraw(draw)) << draw;
        EXPECT_EQ(0, ShiJingDraws::priceOf(draw)) << draw;
        EXPECT_EQ(0, draws.countdown(draw)) << draw;
        draws.countDown(draw);
        draws.countFreeDraw(draw);
    }
    // The calls with bad numbers must not have written to a neighbouring draw's countdown.
    EXPECT_EQ(0, draws.countdown(1));
}

} // namespace
