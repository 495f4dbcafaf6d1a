// GET /users/:id on the stand-in: another player's team as a ranking shows it.
#include "ErrorCodes.h"
#include "StandInTest.h"
#include "game.pb.h"

#include <set>
#include <string>
#include <vector>

namespace {

using OtherPlayerRouteTest = StandInTest;

TEST_F(OtherPlayerRouteTest, AnswersTheTeamItsItemsSkillsAndRenowns)
{
    standintest::Login login = logInVeteran();
    const game::m_message envelope = standintest::sendSigned(port(), login, "GET", "/users/1009").envelope();
    // The id is checked before parsing so that an error reply is not read as a team.
    ASSERT_EQ(116, envelope.id());
    game::m_users_show team;
    ASSERT_TRUE(team.ParseFromString(envelope.data()));
    std::vector<int> positions;
    for (const game::Card& card : team.cards())
    {
        positions.push_back(card.position());
    }
    // Comparing vectors checks the order too: the cards must come as 3, 1, 2, 2, neither sorted by
    // position nor with the second 2 dropped.
    EXPECT_EQ((std::vector<int>{3, 1, 2, 2}), positions) << "the team as the world holds it, duplicate included";
    // This has to be an ASSERT because equips(1) is read next and needs two entries.
    ASSERT_EQ(2, team.equips_size()) << "the mount in the pack is not the team's";
    EXPECT_EQ(6, team.equips(1).position());
    EXPECT_EQ(2, team.skills_size());
    EXPECT_EQ(3, team.renowns_size());
    EXPECT_EQ(0, team.card_fates_size());
}

// Whoever a ladder or ranking lists can be looked at: a player with a team, or a listed
// entry whose heroes stand at the level its row shows (an id two lists share with different
// levels would show one list's heroes under the other's row).
TEST_F(OtherPlayerRouteTest, EveryPlayerTheWorldListsAnswersATeam)
{
    const standin::PlayerWorld world = server().world();
    // The three lists have different entry types, so each entry is reduced to what the check
    // needs: where it was listed, its id and its level. An id in two lists stays as two rows, each
    // checked against its own level; if one said 40 and the other 50, a team at either level would
    // fail one of them.
    struct Row
    {
        std::string list, id;
        int level;
    };
    std::vector<Row> rows;
    for (const game::Rank& entry : world.arena_ladder())
    {
        rows.push_back({"arena", entry.id(), entry.level()});
    }
    for (const standin::SiegeLadder& ladder : world.siege_ladders())
    {
        for (const game::SiegeUser& user : ladder.users())
        {
            rows.push_back({"siege", user.id(), user.level()});
        }
    }
    for (const game::CrusadeUser& user : world.crusade().ranking())
    {
        rows.push_back({"crusade", user.id(), user.level()});
    }
    // Players with an account have cards of their own, whose levels need not equal the level in a
    // list. For them the loop below asks only for a team that is not empty.
    std::set<std::string> accounts;
    for (const standin::Player& player : world.players())
    {
        accounts.insert(player.profile().id());
    }
    standintest::Login login = logInVeteran();
    for (const Row& row : rows)
    {
        // An entry without an id gives no path to ask for, only "/users/".
        if (row.id.empty())
        {
            continue;
        }
        const standintest::HttpReply reply = standintest::sendSigned(port(), login, "GET", "/users/" + row.id);
        // The list name and id go into the message because one loop covers all three lists.
        ASSERT_EQ(0, reply.errorCode()) << row.list << " player " << row.id;
        game::m_users_show team;
        ASSERT_TRUE(team.ParseFromString(reply.envelope().data()));
        EXPECT_LT(0, team.cards_size()) << row.list << " player " << row.id;
        // Without an account the heroes have to be made up from the listed entry, so each card
        // must have the level of that row.
        if (accounts.count(row.id) == 0)
        {
            for (const game::Card& card : team.cards())
            {
                EXPECT_EQ(row.level, card.level()) << row.list << " player " << row.id;
            }
        }
    }
}

// Player 2101 must be in one of the world's lists and not among its players; giving it an account
// would make the route answer that account's team instead. The six hero types are compared in
// order, and each card must be at level 40.
TEST_F(OtherPlayerRouteTest, AListedPlayerWithoutAnAccountShowsItsHeroesAtItsLevel)
{
    standintest::Login login = logInVeteran();
    const game::m_message envelope = standintest::sendSigned(port(), login, "GET", "/users/2101").envelope();
    ASSERT_EQ(116, envelope.id());
    game::m_users_show team;
    ASSERT_TRUE(team.ParseFromString(envelope.data()));
    std::vector<int> types;
    for (const game::Card& card : team.cards())
    {
        types.push_back(card.card_type());
        EXPECT_EQ(40, card.level());
    }
    EXPECT_EQ((std::vector<int>{3, 4, 5, 6, 12, 18}), types);
}

// The id 9999 has to stay out of both the players and the lists of the world, or the route would
// have a team to answer.
TEST_F(OtherPlayerRouteTest, AnUnknownIdIsRefused)
{
    standintest::Login login = logInVeteran();
    EXPECT_EQ(standin::ErrorCodes::kUnknownUser,
              standintest::sendSigned(port(), login, "GET", "/users/9999").errorCode());
}

} // namespace
