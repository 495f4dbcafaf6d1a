/*
 * Checks the routes that change a team's card order and its card, equipment and skill slots. Each
 * route test logs in, sends signed forms and then reads the server's world directly, so it sees
 * what was stored and not only what the reply says. Refused requests are judged by their error
 * code and by an unchanged world. The last two tests call the reorder rule on a player built in
 * memory, without a server.
 */
#include "ErrorCodes.h"
#include "StandInTest.h"
#include "TeamRules.h"

#include "game.pb.h"

#include <string>
#include <vector>

using standintest::Login;

namespace {

// These ids pick the players out of the world, so they must belong to the accounts that the login
// helpers use.
const char kMarshalId[] = "1008";
const char kVeteranId[] = "1001";

class TeamRoutesTest : public StandInTest
{
protected:
    Login logInMarshal() { return standintest::logIn(port(), "team@example.com", "team123"); }
    // The order number of each of the player's cards, in the world's card order.
    std::vector<int> orders(const char* playerId)
    {
        std::vector<int> found;
        // A local copy of the world, so the loop works on one state; a later change shows only
        // after a new call.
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
    // The pointer leads into the caller's world, which must outlive it. A null return means that
    // the id is not in the world.
    const standin::Player* playerOf(const standin::PlayerWorld& world, const char* playerId)
    {
        for (const standin::Player& player : world.players())
        {
            if (player.profile().id() == playerId)
            {
                return &player;
            }
        }
        return nullptr;
    }
    // "id:position" of each card, item and skill of the player, in the world's order.
    std::string places(const char* playerId)
    {
        // Kept in a local because the player pointer below refers into it. The id must exist in
        // the world, since the pointer is used without a check.
        const standin::PlayerWorld world = server().world();
        const standin::Player* player = playerOf(world, playerId);
        std::string text;
        for (const game::Card& card : player->cards())
        {
            // Cards show their order number too: "c1:1/1" is card c1 at position 1 with order 1.
            // Items and skills show the position alone.
            text += card.id() + ":" + std::to_string(card.position()) + "/" + std::to_string(card.orderable()) + " ";
        }
        for (const game::Equip& item : player->equips())
        {
            text += item.id() + ":" + std::to_string(item.position()) + " ";
        }
        for (const game::Skill& skill : player->skills())
        {
            text += skill.id() + ":" + std::to_string(skill.position()) + " ";
        }
        return text;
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
    // The n-th number sent becomes the order of the n-th card: the first two cards swap, and so do
    // the last two.
    EXPECT_EQ((std::vector<int>{2, 1, 3, 4, 5, 6, 8, 7}), orders(kMarshalId));
}

TEST_F(TeamRoutesTest, AListThatIsNotAPermutationOfTheTeamChangesNothing)
{
    // In turn: 1 given twice and 2 missing, too few numbers, a 9 that no card of the team has, and
    // no list at all.
    const char* const refused[] = {"orders[]=1&orders[]=1&orders[]=3&orders[]=4&orders[]=5&orders[]=6&orders[]=7&orders[]=8&",
                                   "orders[]=2&orders[]=1&",
                                   "orders[]=2&orders[]=1&orders[]=3&orders[]=4&orders[]=5&orders[]=6&orders[]=7&orders[]=9&",
                                   ""};
    Login login = logInMarshal();
    // One login serves all the requests, as its beat goes up with each of them, refused or not.
    for (const char* body : refused)
    {
        EXPECT_EQ(standin::ErrorCodes::kBadOrders,
                  standintest::sendSigned(port(), login, "POST", "/teams/update_orders", body).errorCode())
            << body;
    }
    EXPECT_EQ((std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}), orders(kMarshalId));
}

// The veteran's team: c1 at position 1 wearing weapon e1 (code 1), armour e2 (2) and skill
// k1 (2); c2 at position 2 wearing nothing; c3 outside the team.
TEST_F(TeamRoutesTest, EachSlotChangeTakesTheSlotFromItsWearerAndFreesWhatSatThere)
{
    Login login = logInVeteran();
    const std::string before = places(kVeteranId);
    EXPECT_EQ("c1:1/1 c2:2/2 c3:0/0 e1:1 e2:2 e3:0 e4:0 k1:2 ", before);
    // The changes run in this order on one world, so the text compared at the end shows their sum.
    const struct
    {
        const char* path;
        const char* body;
        int netId;
    } changes[] = {
        {"/teams/update_equips", "equip_id=e1&position=5", 204},
        {"/teams/update_skills", "skill_id=k1&position=7", 203},
        {"/teams/update_cards", "card_id=c3&position=1&old_card_id=c1", 202},
    };
    for (const auto& change : changes)
    {
        const game::m_message envelope =
            standintest::sendSigned(port(), login, "POST", change.path, change.body).envelope();
        EXPECT_EQ(change.netId, envelope.id()) << change.body;
    }
    // c3 takes over both the position and the order number of c1, which drops to 0/0. The weapon
    // moves from 1 to 5 and the skill from 2 to 7; c2 and e2 stay as they were.
    EXPECT_EQ("c1:0/0 c2:2/2 c3:1/1 e1:5 e2:2 e3:0 e4:0 k1:7 ", places(kVeteranId));
}

TEST_F(TeamRoutesTest, ASlotChangeOutsideTheTeamOrOfAnUnheldIdIsRefusedAndChangesNothing)
{
    using standin::ErrorCodes::kBadTeamPosition;
    using standin::ErrorCodes::kWrongSlotKind;
    // Most rows change one thing in a form that could pass. Position 5 took weapon e1 in the test
    // above but is the wrong kind for armour e2 and for a skill. A position that is not a number
    // is a bad form, while a number outside the range is a bad position.
    const struct
    {
        const char* path;
        const char* body;
        int code;
    } refused[] = {
        {"/teams/update_cards", "card_id=c3&position=4", kBadTeamPosition},
        {"/teams/update_cards", "card_id=c3&position=0", kBadTeamPosition},
        {"/teams/update_cards", "card_id=c2&position=3", kBadTeamPosition},
        {"/teams/update_cards", "card_id=c9&position=3", standin::ErrorCodes::kUnknownCard},
        {"/teams/update_cards", "card_id=c3&position=1&old_card_id=c9", standin::ErrorCodes::kUnknownCard},
        {"/teams/update_cards", "card_id=c3&position=x", standin::ErrorCodes::kBadForm},
        {"/teams/update_skills", "skill_id=k1&position=9", kBadTeamPosition},
        {"/teams/update_skills", "skill_id=k1&position=0", kBadTeamPosition},
        {"/teams/update_skills", "skill_id=k1&position=5", kWrongSlotKind},
        {"/teams/update_skills", "skill_id=k9&position=7", standin::ErrorCodes::kUnknownSkill},
        {"/teams/update_equips", "equip_id=e1&position=13", kBadTeamPosition},
        {"/teams/update_equips", "equip_id=e2&position=5", kWrongSlotKind},
        {"/teams/update_equips", "equip_id=e1&position=5&old_equip_id=e9", standin::ErrorCodes::kUnknownEquip},
    };
    Login login = logInVeteran();
    // Taken before the first request, so a single comparison at the end catches a change made by
    // any row.
    const std::string before = places(kVeteranId);
    for (const auto& request : refused)
    {
        EXPECT_EQ(request.code, standintest::sendSigned(port(), login, "POST", request.path, request.body).errorCode())
            << request.path << " " << request.body;
    }
    EXPECT_EQ(before, places(kVeteranId));
}

TEST(TeamRulesTest, OrdersThatAreNotNumbersAreABadForm)
{
    standin::Player player;
    player.add_cards()->set_orderable(1);
    std::string cause;
    // reorder() returns 0 when it accepts the list and an error code otherwise. A sign is refused
    // as well as letters, and the plain "1" shows that the player itself is not the reason.
    EXPECT_EQ(standin::ErrorCodes::kBadForm, standin::TeamRules::reorder(player, {"one"}, cause));
    EXPECT_EQ(standin::ErrorCodes::kBadForm, standin::TeamRules::reorder(player, {"-1"}, cause));
    EXPECT_EQ(0, standin::TeamRules::reorder(player, {"1"}, cause));
}

// Order 0 marks a card outside the team. The list has one number for each team card, so "2" goes
// to the first card and "1" to the third, while the 0 between them is passed over.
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
