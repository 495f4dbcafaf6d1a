/*
 * Checks the siege rules by calling them on players and courses built in memory, with no server
 * running. The player's siege state carries everything from one call to the next: its step says
 * which call is allowed now, and a call out of turn is refused with an error code. A start leads
 * to the choice of an attribute or straight to the fights; a win leads on to another fight, an
 * exchange or an award, and a loss ends the siege. The helpers put a player directly at the step a
 * test needs, so no test has to play the levels before it.
 */
#include "ErrorCodes.h"
#include "FormFields.h"
#include "SiegeRules.h"

#include "game.pb.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Gives the rules their input as a request body would. An empty body yields a form without the
// field asked for, which is how the tests cover a missing field.
standin::FormFields form(const std::string& body)
{
    standin::FormFields fields;
    fields.decode(body);
    return fields;
}

// Round 7, star 5 and attack 4 are leftovers of an earlier siege, set so that a start which fails
// to clear them shows up. Siege round 15 and rank 12 are the day's standing, which a start has to
// leave alone. The step is not set, so it reads 0: no siege is under way.
standin::Player playerKeeping(int lastStar, int remain = 3)
{
    standin::Player player;
    standin::SiegeState& siege = *player.mutable_siege();
    siege.set_remain_siege(remain);
    siege.set_siege_last_star(lastStar);
    siege.set_siege_round(15);
    siege.set_rank(12);
    siege.set_round(7);
    siege.set_star(5);
    siege.set_attack(4);
    return player;
}

TEST(SiegeRulesTest, AStartSpendsOneSiegeAndLeadsToTheChoiceOnlyWithKeptStars)
{
    struct Case
    {
        int lastStar;
        int step;
    };
    // One kept star is already enough for step 1, the choice; only 0 skips it and goes to step 2.
    for (const Case& c : {Case{9, 1}, Case{1, 1}, Case{0, 2}})
    {
        standin::Player player = playerKeeping(c.lastStar);
        bool started = false;
        std::string cause;
        ASSERT_EQ(0, standin::SiegeRules::start(player, form("a=1"), started, cause));
        EXPECT_TRUE(started);
        const standin::SiegeState& siege = player.siege();
        EXPECT_EQ(2, siege.remain_siege());
        EXPECT_EQ(c.step, siege.step()) << c.lastStar;
        EXPECT_EQ(0, siege.round()) << "the new siege kept the last one's round";
        EXPECT_EQ(0, siege.star());
        EXPECT_EQ(0, siege.attack());
        EXPECT_EQ(c.lastStar, siege.siege_last_star());
        EXPECT_EQ(15, siege.siege_round()) << "today's ladder standing went";
        EXPECT_EQ(12, siege.rank());
    }
}

// Running out of tries is not an error: start answers 0 and reports the refusal through its flag
// alone. The flag begins as true so that the test fails if start leaves it unwritten. Round 7
// still standing shows that nothing was cleared, and the wrong field value is refused before a try
// is spent.
TEST(SiegeRulesTest, NoSiegeStartsWithoutTriesOrWithoutTheStartField)
{
    standin::Player spent = playerKeeping(9, 0);
    bool started = true;
    std::string cause;
    EXPECT_EQ(0, standin::SiegeRules::start(spent, form("a=1"), started, cause));
    EXPECT_FALSE(started);
    EXPECT_EQ(0, spent.siege().remain_siege());
    EXPECT_EQ(7, spent.siege().round());
    standin::Player player = playerKeeping(9);
    EXPECT_EQ(standin::ErrorCodes::kBadForm, standin::SiegeRules::start(player, form("a=2"), started, cause));
    EXPECT_EQ(3, player.siege().remain_siege());
}

// Eleven kept stars give 11 / 3 = 3 percent, the remainder being dropped. The form's type picks
// the one attribute that gains, and the others must answer 0; for attack this also relies on start
// having cleared the 4 that playerKeeping sets.
TEST(SiegeRulesTest, TheChosenAttributeGainsOnePercentPerThreeKeptStars)
{
    struct Case
    {
        const char* body;
        int blood, attack, defense, force;
    };
    for (const Case& c : {Case{"type=0", 3, 0, 0, 0}, Case{"type=1", 0, 3, 0, 0}, Case{"type=2", 0, 0, 3, 0},
                          Case{"type=3", 0, 0, 0, 3}})
    {
        standin::Player player = playerKeeping(11);
        bool started = false;
        std::string cause;
        ASSERT_EQ(0, standin::SiegeRules::start(player, form("a=1"), started, cause));
        game::m_sieges_addition reply;
        ASSERT_EQ(0, standin::SiegeRules::addition(player, form(c.body), reply, cause)) << c.body;
        EXPECT_EQ(c.blood, reply.blood()) << c.body;
        EXPECT_EQ(c.attack, reply.attack()) << c.body;
        EXPECT_EQ(c.defense, reply.defense()) << c.body;
        EXPECT_EQ(c.force, reply.force()) << c.body;
        EXPECT_EQ(2, player.siege().step());
        // The first choice moved the siege from step 1 to 2, so even the same valid form is now
        // refused because of the step.
        EXPECT_EQ(standin::ErrorCodes::kSiegeStep, standin::SiegeRules::addition(player, form(c.body), reply, cause))
            << "a second choice was taken";
    }
}

// Type 3 is the highest one accepted, so its ladder has to be found. Since 0 is a valid type too,
// text that is no number and a missing field must be refused and not read as 0.
TEST(SiegeRulesTest, TypesOutsideZeroToThreeAreRefused)
{
    standin::PlayerWorld world;
    standin::SiegeLadder& ladder = *world.add_siege_ladders();
    ladder.set_type(3);
    game::SiegeUser& user = *ladder.add_users();
    user.set_id("7");
    user.set_level(1);
    user.set_rank(1);
    user.set_name("n");
    user.set_days(1);
    user.set_siege_round(1);
    user.set_siege_star(1);
    std::string cause;
    game::m_sieges_top top;
    ASSERT_EQ(0, standin::SiegeRules::top(world, form("type=3"), top, cause));
    EXPECT_EQ(1, top.users_size());
    for (const char* body : {"type=4", "type=-1", "type=x", ""})
    {
        game::m_sieges_top refused;
        EXPECT_EQ(standin::ErrorCodes::kBadSiegeType, standin::SiegeRules::top(world, form(body), refused, cause)) << body;
        standin::Player player = playerKeeping(9);
        bool started = false;
        // The start brings the player to the choice, so the refusal below comes from the type and
        // not from the step. The step then stays at 1, which leaves the choice open for a valid
        // form.
        ASSERT_EQ(0, standin::SiegeRules::start(player, form("a=1"), started, cause));
        game::m_sieges_addition reply;
        EXPECT_EQ(standin::ErrorCodes::kBadSiegeType, standin::SiegeRules::addition(player, form(body), reply, cause))
            << body;
        EXPECT_EQ(1, player.siege().step());
    }
}

// A course small enough to work out by hand: three opponents of base strength 600, two stored
// battles, three offers, and an award that needs 9 stars and pays 100 silver for each star above
// them. The expected numbers in the tests below depend on these values.
standin::SiegeCourse course()
{
    standin::SiegeCourse course;
    for (int type : {151, 45, 27})
    {
        game::SiegeBattleUser& opponent = *course.add_opponents();
        opponent.set_card_type(type);
        opponent.set_card_num(5);
        opponent.set_num(600);
    }
    course.add_battles("won.data");
    course.add_battles("lost.data");
    for (int price : {3, 6, 7})
    {
        game::SiegeExtra& extra = *course.add_extras();
        // The number serves as both the price in stars and the bonus gained. Only the middle
        // offer, at 6, is of type 1, the attack bonus, so buying it is told apart from the others
        // by which bonus rises.
        extra.set_type(price == 6 ? 1 : 3);
        extra.set_num(price);
    }
    course.set_award_stars(9);
    course.set_silver_per_star(100);
    game::Gift& gold = *course.add_award_gifts();
    gold.set_gift_type(21002);
    gold.set_num(50);
    return course;
}

// The round counts the levels already won, so a player at round 3 is fighting level 4. What
// playerKeeping sets and this does not replace stays in force: 3 tries, attack 4, 9 kept stars and
// a best round of 15.
standin::Player fighting(int round, int star = 0, int usedStar = 0)
{
    standin::Player player = playerKeeping(9);
    standin::SiegeState& siege = *player.mutable_siege();
    siege.set_step(standin::SiegeRules::kFighting);
    siege.set_round(round);
    siege.set_star(star);
    siege.set_used_star(usedStar);
    return player;
}

// Strength and card number are the base times the level: at level 3, 600 x 3 = 1800 and 5 x 3 =
// 15. The opponents keep the order of the course, because later calls choose one by its index.
// Levels count from 1, so 0 is refused.
TEST(SiegeRulesTest, OpponentsGrowWithTheLevel)
{
    std::string cause;
    game::m_sieges_show shown;
    ASSERT_EQ(0, standin::SiegeRules::opponents(course(), 3, shown, cause));
    ASSERT_EQ(3, shown.users_size());
    EXPECT_EQ(151, shown.users(0).card_type());
    EXPECT_EQ(1800, shown.users(0).num());
    EXPECT_EQ(15, shown.users(2).card_num());
    game::m_sieges_show refused;
    EXPECT_EQ(standin::ErrorCodes::kBadSiegeLevel, standin::SiegeRules::opponents(course(), 0, refused, cause));
}

// Opponent 0 is worth 3 stars, 1 is worth 2 and 2 is worth 1, multiplied by the result. From 2
// stars, a result of 3 against opponent 0 gives 2 + 3 x 3 = 11. The step follows from the new
// round: 3 and 6 give step 3, 5 and 15 give step 4, and 1 and 2 give step 2. 15 divides by both 3
// and 5, and the award takes precedence.
TEST(SiegeRulesTest, AWinEarnsTheResultTimesTheOpponentsStarsAndLeadsToTheNextStep)
{
    struct Case
    {
        int round, opponent, result;
        int star, step;
    };
    // From 2 stars: a win at level 3 leads to the exchange, at 5 and 15 to the award first.
    for (const Case& c : {Case{0, 0, 3, 11, 2}, Case{1, 1, 2, 6, 2}, Case{2, 2, 1, 3, 3}, Case{4, 0, 1, 5, 4},
                          Case{14, 1, 3, 8, 4}, Case{5, 0, 2, 8, 3}})
    {
        standin::Player player = fighting(c.round, 2);
        standin::SiegeRules::fought(player, c.opponent, c.result);
        const std::string label = "round " + std::to_string(c.round) + " opponent " + std::to_string(c.opponent);
        EXPECT_EQ(c.round + 1, player.siege().round()) << label;
        EXPECT_EQ(c.star, player.siege().star()) << label;
        // The stage count started at 0, so it holds just this win's gain, while the star total
        // also includes the 2 held before.
        EXPECT_EQ(c.star - 2, player.siege().stage_star()) << label;
        EXPECT_EQ(c.step, player.siege().step()) << label;
    }
}

// A result of 0 or below is a loss. Round 20 beats the day's 15, so it is kept along with its 45
// stars, which also become the kept stars for the next start. The tries stay at 3, because a try
// is spent by the start and not by the loss.
TEST(SiegeRulesTest, ALostFightEndsTheSiegeKeepingItsBestOnTheLadder)
{
    for (int result : {0, -1, -3})
    {
        standin::Player player = fighting(20, 45, 10);
        player.mutable_siege()->set_attack(6);
        standin::SiegeRules::fought(player, 0, result);
        const standin::SiegeState& siege = player.siege();
        EXPECT_EQ(0, siege.step()) << result;
        EXPECT_EQ(0, siege.round());
        EXPECT_EQ(0, siege.star());
        EXPECT_EQ(0, siege.used_star());
        EXPECT_EQ(0, siege.attack());
        EXPECT_EQ(20, siege.siege_round()) << "the best round of the day was not kept";
        EXPECT_EQ(45, siege.siege_star());
        EXPECT_EQ(45, siege.siege_last_star());
        EXPECT_EQ(3, siege.remain_siege());
    }
    // Round 3 is below the day's best of 15, so neither that round nor its 40 stars may be
    // replaced by the 4 of this siege.
    standin::Player behind = fighting(3, 4);
    behind.mutable_siege()->set_siege_star(40);
    standin::SiegeRules::fought(behind, 2, 0);
    EXPECT_EQ(15, behind.siege().siege_round()) << "a worse siege replaced the day's best";
    EXPECT_EQ(40, behind.siege().siege_star());
}

// The round picks the stored battle and wraps around when the course has fewer battles than
// levels: round 3 over two battles gives index 3 % 2 = 1. The opponent begins as -1 so that a call
// which does not write it is noticed. The course has three opponents, so type 3 is just past the
// end.
TEST(SiegeRulesTest, FightsNameTheirStoredBattleOnlyWhileTheSiegeFights)
{
    std::string cause;
    std::string battle;
    int opponent = -1;
    standin::Player player = fighting(3);
    ASSERT_EQ(0, standin::SiegeRules::battleFor(course(), player, form("type=2"), opponent, battle, cause));
    EXPECT_EQ(2, opponent);
    EXPECT_EQ("lost.data", battle) << "level 4 replays the second of two battles";
    for (const char* body : {"type=3", "type=-1", ""})
    {
        EXPECT_EQ(standin::ErrorCodes::kBadSiegeType,
                  standin::SiegeRules::battleFor(course(), player, form(body), opponent, battle, cause))
            << body;
    }
    // At the exchange even a valid opponent is refused, so a player cannot skip the offer by
    // fighting on.
    player.mutable_siege()->set_step(standin::SiegeRules::kExchange);
    EXPECT_EQ(standin::ErrorCodes::kSiegeNotNow,
              standin::SiegeRules::battleFor(course(), player, form("type=0"), opponent, battle, cause));
}

// With 10 stars earned and 4 used, 6 are left: the offer at 7 is too dear and the one at 6 takes
// them all. The type is the offer's index in the course, so 3 is past the end. Both refusals leave
// the step at the exchange, or the purchase after them would fail.
TEST(SiegeRulesTest, AnOfferIsBoughtWithTheStarsLeftOnce)
{
    std::string cause;
    standin::Player player = fighting(3, 10, 4);
    player.mutable_siege()->set_step(standin::SiegeRules::kExchange);
    game::m_sieges_exchange_extra bonuses;
    EXPECT_EQ(standin::ErrorCodes::kFewStars,
              standin::SiegeRules::exchange(course(), player, form("type=2"), bonuses, cause));
    EXPECT_EQ(standin::ErrorCodes::kNoSiegeOffer,
              standin::SiegeRules::exchange(course(), player, form("type=3"), bonuses, cause));
    ASSERT_EQ(0, standin::SiegeRules::exchange(course(), player, form("type=1"), bonuses, cause));
    EXPECT_EQ(10, player.siege().used_star());
    EXPECT_EQ(4 + 6, bonuses.attack());
    EXPECT_EQ(standin::SiegeRules::kFighting, player.siege().step());
    // No stars are left by now, yet the answer is about the step and not about the stars: the step
    // is checked first.
    EXPECT_EQ(standin::ErrorCodes::kSiegeNotNow,
              standin::SiegeRules::exchange(course(), player, form("type=0"), bonuses, cause))
        << "a second offer was sold";
}

// The stage's 12 stars are 3 above the need of 9, so 3 x 100 = 300 silver is added as a last gift
// after the course's own. Showing the award leaves it open, and so does a bad form; taking it
// clears the stage's stars and moves the siege on, which is what stops a second payment.
TEST(SiegeRulesTest, AStageAwardPaysSilverPerStarAboveTheNeedOnce)
{
    std::string cause;
    standin::Player player = fighting(5, 12);
    player.mutable_siege()->set_stage_star(12);
    player.mutable_siege()->set_step(standin::SiegeRules::kAward);
    game::m_sieges_award award;
    standin::SiegeRules::award(course(), player, award);
    EXPECT_EQ(9, award.stage_max_star());
    EXPECT_EQ(12, award.stage_star());
    ASSERT_EQ(2, award.gifts_size());
    EXPECT_EQ(21002, award.gifts(0).gift_type());
    EXPECT_EQ(21001, award.gifts(1).gift_type());
    EXPECT_EQ(300, award.gifts(1).num());
    EXPECT_EQ(standin::ErrorCodes::kBadForm,
              standin::SiegeRules::takeAward(course(), player, form("a=2"), *game::m_sieges_get_award().mutable_gifts(),
                                             cause));
    game::m_sieges_get_award taken;
    ASSERT_EQ(0, standin::SiegeRules::takeAward(course(), player, form("a=1"), *taken.mutable_gifts(), cause));
    ASSERT_EQ(2, taken.gifts_size());
    EXPECT_EQ(300, taken.gifts(1).num());
    EXPECT_EQ(standin::SiegeRules::kFighting, player.siege().step()) << "level 5 is no exchange level";
    EXPECT_EQ(0, player.siege().stage_star());
    game::m_sieges_get_award again;
    EXPECT_EQ(standin::ErrorCodes::kSiegeNotNow,
              standin::SiegeRules::takeAward(course(), player, form("a=1"), *again.mutable_gifts(), cause));
}

// With 8 stars against a need of 9 there is nothing to take, so showing the award must itself move
// the siege on, or the player would be stuck at that step. Round 15 goes to the exchange that its
// win had put off, and round 10 goes back to fighting. The need of 9 is still answered, although
// no gifts are.
TEST(SiegeRulesTest, AStageShortOfTheStarsHasNoAwardAndTheSiegeGoesOn)
{
    struct Case
    {
        int round, step;
    };
    for (const Case& c : {Case{10, standin::SiegeRules::kFighting}, Case{15, standin::SiegeRules::kExchange}})
    {
        standin::Player player = fighting(c.round, 8);
        player.mutable_siege()->set_stage_star(8);
        player.mutable_siege()->set_step(standin::SiegeRules::kAward);
        game::m_sieges_award award;
        standin::SiegeRules::award(course(), player, award);
        EXPECT_EQ(0, award.gifts_size()) << c.round;
        EXPECT_EQ(9, award.stage_max_star());
        EXPECT_EQ(c.step, player.siege().step()) << c.round;
        std::string cause;
        game::m_sieges_get_award taken;
        EXPECT_EQ(standin::ErrorCodes::kSiegeNotNow,
                  standin::SiegeRules::takeAward(course(), player, form("a=1"), *taken.mutable_gifts(), cause));
    }
}

} // namespace
