#include "ErrorCodes.h"
#include "FormFields.h"
#include "SiegeRules.h"

#include "game.pb.h"

#include <gtest/gtest.h>

#include <string>

namespace {

standin::FormFields form(const std::string& body)
{
    standin::FormFields fields;
    fields.decode(body);
    return fields;
}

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
        EXPECT_EQ(standin::ErrorCodes::kSiegeStep, standin::SiegeRules::addition(player, form(c.body), reply, cause))
            << "a second choice was taken";
    }
}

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
        ASSERT_EQ(0, standin::SiegeRules::start(player, form("a=1"), started, cause));
        game::m_sieges_addition reply;
        EXPECT_EQ(standin::ErrorCodes::kBadSiegeType, standin::SiegeRules::addition(player, form(body), reply, cause))
            << body;
        EXPECT_EQ(1, player.siege().step());
    }
}

} // namespace
