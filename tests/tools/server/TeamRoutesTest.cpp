#include "ErrorCodes.h"
#include "StandInTest.h"
#include "TeamRules.h"

#include "game.pb.h"

#include <string>
#include <vector>

using standintest::Login;

namespace {

const char kMarshalId[] = "1008";

class TeamRoutesTest : public StandInTest
{
protected:
    Login logInMarshal() { return standintest::logIn(port(), "team@example.com", "team123"); }
    // The order number of each of the player's cards, in the world's card order.
    std::vector<int> orders(const char* playerId)
    {
        std::vector<int> found;
        const standin::PlayerWorld world = server().world();
        for (const standin::Player& player : world.players())
        {
            if (player.profile().id() == playerId)
            {
                for (const game::Card& card : player.cards())
                {
                    found.push_back(card.orderable());
                }
            }
        }
        return found;
    }
};

TEST_F(TeamRoutesTest, APermutationOfTheTeamReordersItsCards)
{
    Login login = logInMarshal();
    const game::m_message envelope = standintest::sendSigned(port(), login, "POST", "/teams/update_orders",
                                                             "orders[]=2&orders[]=1&orders[]=3&orders[]=4&orders[]=5&"
                                                             "orders[]=6&orders[]=8&orders[]=7&")
                                         .envelope();
    ASSERT_EQ(201, envelope.id());
    game::m_teams_update_orders reply;
    ASSERT_TRUE(reply.ParseFromString(envelope.data()));
    EXPECT_EQ(1, reply.ok());
    EXPECT_EQ((std::vector<int>{2, 1, 3, 4, 5, 6, 8, 7}), orders(kMarshalId));
}

TEST_F(TeamRoutesTest, AListThatIsNotAPermutationOfTheTeamChangesNothing)
{
    const char* const refused[] = {"orders[]=1&orders[]=1&orders[]=3&orders[]=4&orders[]=5&orders[]=6&orders[]=7&orders[]=8&",
                                   "orders[]=2&orders[]=1&",
                                   "orders[]=2&orders[]=1&orders[]=3&orders[]=4&orders[]=5&orders[]=6&orders[]=7&orders[]=9&",
                                   ""};
    Login login = logInMarshal();
    for (const char* body : refused)
    {
        EXPECT_EQ(standin::ErrorCodes::kBadOrders,
                  standintest::sendSigned(port(), login, "POST", "/teams/update_orders", body).errorCode())
            << body;
    }
    EXPECT_EQ((std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}), orders(kMarshalId));
}

TEST(TeamRulesTest, OrdersThatAreNotNumbersAreABadForm)
{
    standin::Player player;
    player.add_cards()->set_orderable(1);
    std::string cause;
    EXPECT_EQ(standin::ErrorCodes::kBadForm, standin::TeamRules::reorder(player, {"one"}, cause));
    EXPECT_EQ(standin::ErrorCodes::kBadForm, standin::TeamRules::reorder(player, {"-1"}, cause));
    EXPECT_EQ(0, standin::TeamRules::reorder(player, {"1"}, cause));
}

TEST(TeamRulesTest, CardsOutsideTheTeamKeepTheirOrder)
{
    standin::Player player;
    player.add_cards()->set_orderable(1);
    player.add_cards()->set_orderable(0);
    player.add_cards()->set_orderable(2);
    std::string cause;
    ASSERT_EQ(0, standin::TeamRules::reorder(player, {"2", "1"}, cause));
    EXPECT_EQ(2, player.cards(0).orderable());
    EXPECT_EQ(0, player.cards(1).orderable());
    EXPECT_EQ(1, player.cards(2).orderable());
}

} // namespace
