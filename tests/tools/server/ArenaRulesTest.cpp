/*
 * Exercises the arena rules on players and a ladder built in memory, with no server involved. Form
 * bodies are written as text and decoded, and a stored battle supplies the outcome of a challenge.
 * Listing the ranks and challenging both work on the ladder in the world, while score, used
 * challenges, best rank and taken milestones live in the player's own arena record. Within a test
 * the calls build on each other, so their order matters; the refusal cases start from a fresh
 * ladder each time.
 */
#include "ArenaRules.h"
#include "ErrorCodes.h"
#include "FormFields.h"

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

// Ranks 1 to 8, the player on 7; rank 3 has no account; rank 2 is stronger than the player.
standin::PlayerWorld smallLadder()
{
    standin::PlayerWorld world;
    // Position i holds rank i + 1, so ids and levels must stay in step. The empty id at index 2 is
    // the fighter without an account on rank 3.
    const char* const ids[] = {"a1", "a2", "", "a4", "a5", "a6", "p", "a8"};
    const int levels[] = {50, 40, 8, 9, 30, 10, 10, 5};
    for (int i = 0; i < 8; ++i)
    {
        game::Rank& entry = *world.add_arena_ladder();
        entry.set_id(ids[i]);
        entry.set_name(std::string("n") + std::to_string(i + 1));
        entry.set_level(levels[i]);
        entry.set_rank(i + 1);
    }
    return world;
}

// The id is what ties a player to a ladder entry: "p" owns rank 7 there, while an id not listed is
// a newcomer.
standin::Player player(const char* id, int level, int vip = 0)
{
    standin::Player p;
    p.mutable_profile()->set_id(id);
    p.mutable_profile()->set_name(id);
    p.mutable_profile()->set_level(level);
    p.mutable_profile()->set_vip(vip);
    return p;
}

game::Battle storedBattle(int rank)
{
    game::Battle battle;
    battle.set_rank(rank);
    return battle;
}

// Reads the stored rank, not the position in the list, since a swap may change either. Ranks start
// at 1, so 0 means the id is absent.
int rankOf(const standin::PlayerWorld& world, const std::string& id)
{
    for (const game::Rank& entry : world.arena_ladder())
    {
        if (entry.id() == id)
        {
            return entry.rank();
        }
    }
    return 0;
}

TEST(ArenaRulesTest, TheLadderListsEveryOtherPlayerWithTheRowKindOfItsPlace)
{
    standin::PlayerWorld world = smallLadder();
    standin::Player me = player("p", 10);
    me.mutable_arena()->set_score(120);
    me.mutable_arena()->add_taken_milestones(1000);
    game::m_ranks_index reply;
    standin::ArenaRules::index(world, me, reply);
    EXPECT_EQ(7, reply.rank());
    EXPECT_EQ(120, reply.score());
    ASSERT_EQ(7, reply.users_size());
    // Seen from rank 7, in ladder order without the player: rank 1 is too far up (0), ranks 2, 4,
    // 5 and 6 are in reach (1), rank 3 has no account (3) and rank 8 lies below (2).
    const int types[] = {0, 1, 3, 1, 1, 1, 2};
    for (int i = 0; i < reply.users_size(); ++i)
    {
        EXPECT_EQ(types[i], reply.users(i).type()) << "rank " << reply.users(i).rank();
    }
    // The milestone 1000 was marked as taken above, so it is missing from this list.
    EXPECT_EQ((std::vector<int>{500, 200, 100, 50, 10, 1}),
              std::vector<int>(reply.awards().begin(), reply.awards().end()));

    standin::Player newcomer = player("new", 3);
    game::m_ranks_index joined;
    // Listing the ranks also writes: a player without an entry is appended to the ladder, here as
    // 8 + 1 = 9.
    standin::ArenaRules::index(world, newcomer, joined);
    EXPECT_EQ(9, joined.rank()) << "a newcomer joins below the last place";
    EXPECT_EQ(9, world.arena_ladder_size());
}

TEST(ArenaRulesTest, AWonChallengeSwapsTheRanksAndALostOneOnlyCounts)
{
    standin::PlayerWorld world = smallLadder();
    standin::Player me = player("p", 10);
    game::m_ranks_create won;
    std::string cause;
    // The rank in the stored battle decides the outcome: -2 and 1 count as won in this test, 0 as
    // lost. The reply turns -2 into 2 and reports a loss as -1.
    ASSERT_EQ(0, standin::ArenaRules::challenge(world, me, form("rank=4&user_id=a4"), storedBattle(-2), won, cause));
    EXPECT_EQ(2, won.rank());
    EXPECT_EQ(4, rankOf(world, "p"));
    EXPECT_EQ(7, rankOf(world, "a4"));
    EXPECT_EQ(4, me.arena().best_rank());
    EXPECT_EQ(4, me.profile().rank());
    EXPECT_EQ(1, me.arena().used());

    game::m_ranks_create lost;
    // Starts from rank 4, won just before. The loss leaves the rank alone but still uses up a
    // challenge.
    ASSERT_EQ(0, standin::ArenaRules::challenge(world, me, form("rank=2"), storedBattle(0), lost, cause));
    EXPECT_EQ(-1, lost.rank());
    EXPECT_EQ(4, rankOf(world, "p"));
    EXPECT_EQ(2, me.arena().used());

    game::m_ranks_create unnamed;
    ASSERT_EQ(0, standin::ArenaRules::challenge(world, me, form("rank=3"), storedBattle(1), unnamed, cause));
    EXPECT_EQ(3, rankOf(world, "p")) << "a fighter without an account is challenged by rank alone";
}

TEST(ArenaRulesTest, ChallengesOutsideTheRulesAreRefused)
{
    struct Case
    {
        const char* body;
        int used;
        int code;
    };
    // The player stands on 7. Rank 9 is not on the ladder, 7 is the player's own place, and a5 is
    // not the one on rank 4. Rank 1 is six places up, one beyond the furthest reachable row, and
    // six used challenges leave none.
    for (const Case& c : {Case{"", 0, standin::ErrorCodes::kBadForm}, Case{"rank=9", 0, standin::ErrorCodes::kLadderMoved},
                          Case{"rank=7", 0, standin::ErrorCodes::kLadderMoved},
                          Case{"rank=4&user_id=a5", 0, standin::ErrorCodes::kLadderMoved},
                          Case{"rank=1", 0, standin::ErrorCodes::kOutOfReach},
                          Case{"rank=8", 0, standin::ErrorCodes::kOutOfReach},
                          Case{"rank=4", 6, standin::ErrorCodes::kNoChallenges}})
    {
        standin::PlayerWorld world = smallLadder();
        standin::Player me = player("p", 10);
        me.mutable_arena()->set_used(c.used);
        game::m_ranks_create reply;
        std::string cause;
        // The battle passed in is a won one, so an unchanged rank shows that the refusal does not
        // depend on the outcome.
        EXPECT_EQ(c.code, standin::ArenaRules::challenge(world, me, form(c.body), storedBattle(1), reply, cause))
            << c.body;
        EXPECT_EQ(7, rankOf(world, "p")) << c.body;
        EXPECT_EQ(c.used, me.arena().used()) << c.body;
    }
}

TEST(ArenaRulesTest, ScoreBuysPropsAndEachMilestoneIsTakenOnce)
{
    standin::Player me = player("p", 10);
    me.mutable_arena()->set_score(650);
    me.mutable_arena()->set_best_rank(80);
    std::string cause;
    game::m_ranks_exchange exchanged;
    // A prop costs 200 points: 650 buys three and leaves 50, too little for the second exchange.
    ASSERT_EQ(0, standin::ArenaRules::exchange(me, exchanged, cause));
    ASSERT_EQ(1, exchanged.gifts_size());
    EXPECT_EQ(standin::ArenaRules::kExchangeProp, exchanged.gifts(0).gift_type());
    EXPECT_EQ(3, exchanged.gifts(0).num());
    EXPECT_EQ(50, me.arena().score());
    game::m_ranks_exchange again;
    EXPECT_EQ(standin::ErrorCodes::kNoScore, standin::ArenaRules::exchange(me, again, cause));

    game::m_ranks_gift gift;
    // A lower rank is better, so a best rank of 80 has reached milestone 100 but not 50.
    ASSERT_EQ(0, standin::ArenaRules::takeMilestone(me, form("type=100"), gift, cause));
    ASSERT_EQ(1, gift.gifts_size());
    EXPECT_EQ(300, gift.gifts(0).num());
    // In turn: already taken, not yet reached, not a milestone, and empty.
    for (const char* body : {"type=100", "type=50", "type=150", "type="})
    {
        game::m_ranks_gift refused;
        EXPECT_NE(0, standin::ArenaRules::takeMilestone(me, form(body), refused, cause)) << body;
        EXPECT_EQ(0, refused.gifts_size()) << body;
    }
}

TEST(ArenaRulesTest, AChallengePropGivesOneChallengeBack)
{
    standin::Player me = player("p", 10);
    me.mutable_arena()->set_used(6);
    standin::ArenaRules::addChallenge(me);
    EXPECT_EQ(5, me.arena().used());
    standin::Player fresh = player("q", 10);
    standin::ArenaRules::addChallenge(fresh);
    // The count of used challenges stops at 0, so a prop cannot store up an extra challenge.
    EXPECT_EQ(0, fresh.arena().used());
}

} // namespace
