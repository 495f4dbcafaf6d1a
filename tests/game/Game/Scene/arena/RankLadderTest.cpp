/*
 * Checks the arithmetic behind the arena's ranking list on plain values, with no scene or widget
 * made. Entries built by a small helper are put in order first; the count of better places taken
 * from that order then decides where the player's own row sits, how far the others drop and how
 * far the list scrolls. The remaining cases pin small lookups that stand alone: challenges per VIP
 * level, row buttons, milestone rewards and the countdown to the full hour. No state is shared, so
 * the tests may run in any order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Scene/arena/RankLadder.h"
#include "game.pb.h"

namespace {

game::Rank entry(const std::string& name, int rank)
{
    game::Rank user;
    user.set_name(name);
    user.set_rank(rank);
    user.set_level(1);
    return user;
}

// Turns the ordered pointers into names, so a failed comparison prints readable text and entries
// with equal ranks can still be told apart.
std::vector<std::string> namesOf(const std::vector<const game::Rank*>& ladder)
{
    std::vector<std::string> names;
    for (const game::Rank* user : ladder)
    {
        names.push_back(user->name());
    }
    return names;
}

TEST(RankLadderTest, EqualRanksKeepTheOrderTheyCameIn)
{
    std::vector<game::Rank> ladder;
    for (const game::Rank& user : {entry("twelve", 12), entry("first five", 5), entry("second five", 5)})
    {
        ladder.push_back(user);
    }
    // The two fives must not swap: the sort has to be stable, or rows with equal ranks could
    // change places between refreshes.
    EXPECT_EQ((std::vector<std::string>{"first five", "second five", "twelve"}), namesOf(RankLadder::order(ladder)));

    std::vector<game::Rank> odd;
    for (const game::Rank& user : {entry("zero", 0), entry("minus", -3), entry("seven", 7), entry("again zero", 0)})
    {
        odd.push_back(user);
    }
    // Zero and negative ranks get no special treatment; they sort as plain numbers, and the two
    // zeros keep their order.
    EXPECT_EQ((std::vector<std::string>{"minus", "zero", "again zero", "seven"}), namesOf(RankLadder::order(odd)));
}

TEST(RankLadderTest, TheOwnRowTakesTheSlotAfterTheBetterPlaces)
{
    std::vector<game::Rank> ladder;
    for (const game::Rank& user : {entry("twelve", 12), entry("five", 5), entry("five", 5)})
    {
        ladder.push_back(user);
    }
    // Own rank 8 has the two fives above it and the twelve below. The later positions depend on
    // this 2.
    ASSERT_EQ(2, RankLadder::placesAbove(RankLadder::order(ladder), 8));
    const float height = RankLadder::ladderHeight(3);
    // Three rows of 130 plus a fixed 164, which is room for the own row (130) and the divider's
    // gap (34).
    EXPECT_FLOAT_EQ(554.0f, height);
    // Two rows above and the own row itself take 390 from the top, and 5 lifts the row a little: y
    // is 169.
    EXPECT_FLOAT_EQ(554.0f - 390.0f + 5.0f, RankLadder::ownRowPosition(height, 2, 8).y);
    // Rows 0 and 1 stand above the own row; the twelfth drops one row and the divider's gap.
    EXPECT_FLOAT_EQ(554.0f - 130.0f, RankLadder::rowPosition(height, 0, 5, 8).y);
    EXPECT_FLOAT_EQ(554.0f - 260.0f, RankLadder::rowPosition(height, 1, 5, 8).y);
    // The sum is exactly 0: the last row ends at the bottom of the list, which shows that the
    // height and the positions agree.
    EXPECT_FLOAT_EQ(554.0f - 390.0f - 34.0f - 130.0f, RankLadder::rowPosition(height, 2, 12, 8).y);

    EXPECT_FLOAT_EQ(164.0f, RankLadder::ladderHeight(0));
    // In an empty ladder rank 3 sits at 164 - 130 + 5 = 39, while rank 11 also drops the divider's
    // 34 and lands at 5.
    EXPECT_FLOAT_EQ(39.0f, RankLadder::ownRowPosition(164.0f, 0, 3).y);
    EXPECT_FLOAT_EQ(5.0f, RankLadder::ownRowPosition(164.0f, 0, 11).y);
}

TEST(RankLadderTest, TheListScrollsOnlyWithFourOrMorePlacesAbove)
{
    EXPECT_FLOAT_EQ(0.0f, RankLadder::scrollToOwnRow(0));
    // The formula used from four places on would already give 390 - 260 + 34 = 164 here, so the
    // zero comes from the threshold and not from clamping a negative result.
    EXPECT_FLOAT_EQ(0.0f, RankLadder::scrollToOwnRow(3));
    EXPECT_FLOAT_EQ(130.0f * 4 - 260.0f + 34.0f, RankLadder::scrollToOwnRow(4));
    EXPECT_FLOAT_EQ(130.0f * 17 - 260.0f + 34.0f, RankLadder::scrollToOwnRow(17));
}

TEST(RankLadderTest, ChallengesLeftFollowTheVipLevel)
{
    struct Case
    {
        int vip;
        int used;
        int left;
    };
    // The allowance is 6 at VIP 0 and 2, 7 at 3 and 17 at 13; level 14 falls back to 6. With ten
    // used at VIP 5 the difference is -1, so whoever shows it must expect a negative number.
    for (const Case& c : {Case{2, 6, 0}, Case{0, 0, 6}, Case{3, 0, 7}, Case{13, 0, 17}, Case{14, 0, 6}, Case{5, 10, -1}})
    {
        EXPECT_EQ(c.left, RankLadder::allowance(c.vip) - c.used) << "vip " << c.vip;
    }
}

TEST(RankLadderTest, EntryTypesChooseTheRowButton)
{
    EXPECT_EQ(RankLadder::kPlain, RankLadder::rowTypeOf(0));
    EXPECT_EQ(RankLadder::kChallenge, RankLadder::rowTypeOf(1));
    EXPECT_EQ(RankLadder::kView, RankLadder::rowTypeOf(2));
    EXPECT_EQ(RankLadder::kPlainChallenge, RankLadder::rowTypeOf(3));
    // Unknown entry types, negative ones included, get a value of their own instead of passing for
    // a plain row.
    EXPECT_EQ(RankLadder::kNoRowType, RankLadder::rowTypeOf(4));
    EXPECT_EQ(RankLadder::kNoRowType, RankLadder::rowTypeOf(-1));
}

TEST(RankLadderTest, MilestonesAndTheExchangeList)
{
    EXPECT_EQ(300, RankLadder::rewardOf(1000));
    EXPECT_EQ(300, RankLadder::rewardOf(100));
    EXPECT_EQ(600, RankLadder::rewardOf(10));
    EXPECT_EQ(600, RankLadder::rewardOf(1));
    // Rewards belong to exact places, not to ranges: 150 lies between two paying milestones and
    // still gives nothing.
    EXPECT_EQ(0, RankLadder::rewardOf(150));
    // Short lists fill the panel (plus a little); long ones take a row each.
    EXPECT_FLOAT_EQ(585.0f, RankLadder::exchangeHeight(2, 580.5f));
    EXPECT_FLOAT_EQ(1040.0f, RankLadder::exchangeHeight(7, 580.0f));
}

TEST(RankLadderTest, TheCountdownShowsWhatIsLeftOfTheHour)
{
    struct Case
    {
        int hour;
        int minute;
        int second;
        const char* shown;
        bool clicks;
    };
    // The hour plays no part: the result is 59:59 less the minutes and seconds, so 30:15 leaves
    // 29:44. A full hour therefore starts at 00:59:59, never 01:00:00, and only the second that
    // shows zero reports the end.
    for (const Case& c : {Case{10, 0, 0, "00:59:59", false}, Case{10, 59, 59, "00:00:00", true},
                          Case{23, 30, 15, "00:29:44", false}, Case{0, 59, 58, "00:00:01", false}})
    {
        std::tm time{};
        time.tm_hour = c.hour;
        time.tm_min = c.minute;
        time.tm_sec = c.second;
        EXPECT_EQ(c.shown, RankLadder::countdown(time));
        EXPECT_EQ(c.clicks, RankLadder::endsHour(time));
    }
}

} // namespace
