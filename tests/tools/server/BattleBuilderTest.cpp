// The stand-in's fights between two line-ups: the report the game replays.
#include "ArenaRules.h"
#include "BattleBuilder.h"
#include "FormFields.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using standin::BattleBuilder;

// Both sides share one map because a fighter's position also tells its side: attackers stand at
// even positions (0, 2) and defenders at odd ones (1, 3, 5), so no two keys clash.
struct Outcome
{
    std::map<int, int> lives;
    int felledInFirstRound = 0;
};

// Replays the report's hits the way the playback takes them.
Outcome replay(const game::BattleReport& report)
{
    Outcome outcome;
    for (const game::BattleTeam* team : {&report.attack(), &report.defense()})
    {
        for (const game::BattleSoldier& soldier : team->soldiers())
        {
            // The starting life of both teams must be in the map before any round is read, since
            // the events below look fighters up and never add them.
            outcome.lives[soldier.position()] = soldier.blood();
        }
    }
    for (int r = 0; r < report.rounds_size(); ++r)
    {
        for (const game::BattleEvent& event : report.rounds(r).events())
        {
            // The lookup throws for a position neither team fielded, so an event naming an unknown
            // fighter fails the test instead of adding an entry with no life.
            EXPECT_GT(outcome.lives.at(event.position()), 0) << "a fallen fighter acts";
            for (const game::BattleFight& fight : event.fights())
            {
                // Each hit carries the target's life before the damage, so it has to match what
                // the earlier hits left; a skipped or reordered hit shows up here.
                EXPECT_EQ(outcome.lives.at(fight.position()), fight.blood()) << "the life before the hit";
                // Damage may exceed the life left: 50 life hit for 80 is stored as 0, not -30,
                // which keeps the equality checks on fallen fighters valid.
                outcome.lives[fight.position()] = std::max(0, fight.blood() - fight.damage());
                outcome.felledInFirstRound += r == 0 && outcome.lives[fight.position()] == 0 ? 1 : 0;
            }
        }
    }
    return outcome;
}

// Counts the fighters with life left on one side: parity 0 asks for the attackers, 1 for the
// defenders.
int standing(const Outcome& outcome, int parity)
{
    int count = 0;
    for (const auto& life : outcome.lives)
    {
        count += life.first % 2 == parity && life.second > 0 ? 1 : 0;
    }
    return count;
}

standin::Player twoHeroes()
{
    standin::Player player;
    player.mutable_profile()->set_id("p");
    player.mutable_profile()->set_name("Me");
    player.mutable_profile()->set_renown(70);
    const int types[] = {45, 12, 27};
    // Place 0 means the hero stays out of the line-up, so only two of these three cards fight. The
    // places run against the card order on purpose: type 45 comes first in the list but stands
    // second.
    const int places[] = {2, 0, 1};
    for (int i = 0; i < 3; ++i)
    {
        game::Card& card = *player.add_cards();
        card.set_card_type(types[i]);
        card.set_position(places[i]);
        // Levels follow the card order: type 45 is at level 5, type 12 at 6 and type 27 at 7.
        card.set_level(5 + i);
    }
    return player;
}

// Every hero type the fixtures field, graded as the sample world grades its heroes.
standin::PlayerWorld gradedWorld()
{
    standin::PlayerWorld world;
    for (int type : {3, 4, 5, 12, 18, 27, 45})
    {
        standin::CardGrade& grade = *world.add_card_grades();
        grade.set_card_type(type);
        grade.set_star(2);
        grade.set_life(600);
        grade.set_power(60);
        // Life grows by this much for each level above the first: level 3 gives 600 + 2 x 40.5 =
        // 681 and level 7 gives 600 + 6 x 40.5 = 843. Both are whole, so those expectations don't
        // depend on rounding.
        grade.set_life_growth(40.5f);
        grade.set_power_growth(4);
    }
    return world;
}

TEST(BattleBuilderTest, TheReportFieldsBothLineUpsAndEndsAsTheResultSays)
{
    const standin::PlayerWorld world = gradedWorld();
    const BattleBuilder::Side mine = BattleBuilder::teamOf(world, twoHeroes());
    const BattleBuilder::Side theirs = BattleBuilder::listedTeam(world, "Them", 20, {3, 4, 5});
    const struct
    {
        int rank;
        int attackersLeft;
        // A rank of 2 or 3 in either direction fells the whole losing side and spares the whole
        // winning side; ranks 1, 0 and -1 leave all five fighters standing.
        int defendersLeft;
    } cases[] = {{3, 2, 0}, {2, 2, 0}, {-2, 0, 3}, {-3, 0, 3}, {1, 2, 3}, {-1, 2, 3}, {0, 2, 3}};
    for (const auto& c : cases)
    {
        const game::BattleReport report = BattleBuilder::build(mine, theirs, c.rank);
        // Checked before the comparison below, because protobuf treats serializing a message
        // without its required fields as an error.
        ASSERT_TRUE(report.IsInitialized());
        EXPECT_EQ(report.SerializeAsString(), BattleBuilder::build(mine, theirs, c.rank).SerializeAsString())
            << "the same fight, the same report";
        ASSERT_EQ(2, report.attack().soldiers_size()) << "the fielded heroes only";
        EXPECT_EQ(27, report.attack().soldiers(0).card_type()) << "in the order of their places";
        EXPECT_EQ(45, report.attack().soldiers(1).card_type());
        EXPECT_EQ(70, report.attack().renown());
        EXPECT_EQ("Them", report.defense().name());
        ASSERT_EQ(3, report.defense().soldiers_size());
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_EQ(2 * i + 1, report.defense().soldiers(i).position());
        }
        EXPECT_EQ(2, report.attack().soldiers(1).position());
        ASSERT_EQ(2, report.rounds_size());
        const Outcome outcome = replay(report);
        // With two rounds and nobody down after the first, the losers of a decided fight all fall
        // in the second.
        EXPECT_EQ(0, outcome.felledInFirstRound) << "rank " << c.rank;
        EXPECT_EQ(c.attackersLeft, standing(outcome, 0)) << "rank " << c.rank;
        EXPECT_EQ(c.defendersLeft, standing(outcome, 1)) << "rank " << c.rank;
    }
}

// The line-up adds 6 life a level of the altar's life beast and 8 force a level of its qi
// beast to every hero, levels needing 100, 200, 300 ... experience and stopping at the last.
TEST(BattleBuilderTest, TheOwnSideFightsWithWhatTheAltarAdds)
{
    standin::PlayerWorld world = gradedWorld();
    // Level totals add up: level 1 is reached at 100 and level 2 at 100 + 200 = 300, so 299 still
    // counts as level 1.
    standin::LevelRange& levels = *world.mutable_altar_levels();
    levels.set_first(0);
    levels.set_last(29);
    levels.set_base(100);
    levels.set_step(100);
    const BattleBuilder::Side bare = BattleBuilder::teamOf(world, twoHeroes());
    const struct
    {
        int lifeTotal;
        int qiTotal;
        int lifeAdded;
        // Level 29 takes 43500 in total, so two billion lies far beyond the last level and must
        // still add only 29 x 6 = 174 life.
        int forceAdded;
    } cases[] = {{95, 0, 0, 0}, {100, 99, 6, 0}, {299, 300, 6, 16}, {2000000000, 350, 29 * 6, 16}};
    for (const auto& c : cases)
    {
        standin::Player player = twoHeroes();
        player.mutable_altar()->set_blood(c.lifeTotal);
        player.mutable_altar()->set_force(c.qiTotal);
        // This total is large in every case yet must not leak into life or force: the first case
        // expects nothing added to either.
        player.mutable_altar()->set_attack(1000);
        const BattleBuilder::Side side = BattleBuilder::teamOf(world, player);
        ASSERT_EQ(bare.fighters.size(), side.fighters.size());
        for (size_t i = 0; i < side.fighters.size(); ++i)
        {
            EXPECT_EQ(bare.fighters[i].blood + c.lifeAdded, side.fighters[i].blood) << c.lifeTotal;
            EXPECT_EQ(bare.fighters[i].force + c.forceAdded, side.fighters[i].force) << c.qiTotal;
        }
    }
}

TEST(BattleBuilderTest, AnArenaChallengeFightsTheOpponentsTeamNotAStoredOne)
{
    standin::PlayerWorld world = gradedWorld();
    game::Rank& above = *world.add_arena_ladder();
    above.set_name("Above");
    above.set_level(3);
    above.set_rank(1);
    above.add_cards(18);
    *world.add_players() = twoHeroes();
    world.mutable_players(0)->mutable_profile()->set_level(10);
    // A reference into the world, not a copy, so the challenge reaches the same player through
    // both arguments.
    standin::Player& me = *world.mutable_players(0);
    standin::FormFields form;
    ASSERT_TRUE(form.decode("rank=1"));
    game::Battle stored;
    stored.set_rank(3);
    // The stored report has a name but no soldiers, so fighters in the reply can only come from a
    // newly built fight, while the stored rank of 3 still decides the result.
    stored.mutable_report()->mutable_attack()->set_name("stored");
    game::m_ranks_create reply;
    std::string cause;
    ASSERT_EQ(0, standin::ArenaRules::challenge(world, me, form, stored, reply, cause)) << cause;
    EXPECT_EQ(3, reply.rank());
    ASSERT_EQ(2, reply.report().attack().soldiers_size());
    EXPECT_EQ(27, reply.report().attack().soldiers(0).card_type());
    ASSERT_EQ(1, reply.report().defense().soldiers_size());
    EXPECT_EQ(18, reply.report().defense().soldiers(0).card_type());
    EXPECT_EQ(681, reply.report().defense().soldiers(0).blood()) << "the life its view shows at level 3";
    EXPECT_EQ(843, reply.report().attack().soldiers(0).blood()) << "type 27 at level 7";
    EXPECT_EQ("Above", reply.report().defense().name());
    EXPECT_EQ(0, standing(replay(reply.report()), 1)) << "a won challenge fells the opponent";
}

} // namespace
