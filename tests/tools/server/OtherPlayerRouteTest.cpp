// GET /users/:id on the stand-in: another player's team as a ranking shows it.
#include "ErrorCodes.h"
#include "StandInTest.h"
#include "game.pb.h"

#include <string>
#include <vector>

namespace {

using OtherPlayerRouteTest = StandInTest;

TEST_F(OtherPlayerRouteTest, AnswersTheTeamItsItemsSkillsAndRenowns)
{
    standintest::Login login = logInVeteran();
    const game::m_message envelope = standintest::sendSigned(port(), login, "GET", "/users/1009").envelope();
    ASSERT_EQ(116, envelope.id());
    game::m_users_show team;
    ASSERT_TRUE(team.ParseFromString(envelope.data()));
    std::vector<int> positions;
    for (const game::Card& card : team.cards())
    {
        positions.push_back(card.position());
    }
    EXPECT_EQ((std::vector<int>{3, 1, 2, 2}), positions) << "the team as the world holds it, duplicate included";
    ASSERT_EQ(2, team.equips_size()) << "the mount in the pack is not the team's";
    EXPECT_EQ(6, team.equips(1).position());
    EXPECT_EQ(2, team.skills_size());
    EXPECT_EQ(3, team.renowns_size());
    EXPECT_EQ(0, team.card_fates_size());
}

TEST_F(OtherPlayerRouteTest, AnUnknownIdIsRefused)
{
    standintest::Login login = logInVeteran();
    EXPECT_EQ(standin::ErrorCodes::kUnknownUser,
              standintest::sendSigned(port(), login, "GET", "/users/9999").errorCode());
}

} // namespace
