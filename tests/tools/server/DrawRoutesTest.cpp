/*
 * Exercises the hero draws and the package sale, checking replies against the player's gold,
 * cards, souls and bag. draw() makes a draw that must succeed, refusal() sends a request for its
 * error code, and veteran() fetches the player's current record. The order of requests matters,
 * because a draw moves the player's turn on, may start a wait and may cost gold. The last fixture
 * extends the world with two players to compare a draw made during the guide with an ordinary one.
 */
#include "ErrorCodes.h"
#include "StandInTest.h"

#include "game.pb.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

using standintest::HttpReply;
using standintest::Login;

namespace {

const char kVeteranId[] = "1001";
// Price of a paid draw of type 1, the default form of draw().
const int kFirstDrawPrice = 10;

class DrawRoutesTest : public StandInTest
{
protected:
    // Its checks record failures but let the test go on, so a caller that reads cards(0) should
    // first be sure there is a card. Without use_gold in the form, the draw is asked for free.
    game::m_explorations_create draw(Login& login, const char* form = "type=1&use_gold=1&")
    {
        const game::m_message envelope = standintest::sendSigned(port(), login, "POST", "/explorations", form).envelope();
        EXPECT_EQ(901, envelope.id());
        game::m_explorations_create drawn;
        EXPECT_TRUE(drawn.ParseFromString(envelope.data()));
        return drawn;
    }

    game::m_explorations_index drawState(Login& login)
    {
        const game::m_message envelope = standintest::sendSigned(port(), login, "GET", "/explorations", "").envelope();
        EXPECT_EQ(902, envelope.id());
        game::m_explorations_index state;
        EXPECT_TRUE(state.ParseFromString(envelope.data()));
        return state;
    }

    // For requests that are expected to fail; the reply's data is dropped and the error code alone
    // comes back.
    int refusal(Login& login, const std::string& method, const std::string& path, const std::string& form)
    {
        return standintest::sendSigned(port(), login, method, path, form).errorCode();
    }

    // Takes a new copy of the world into m_world and returns a reference into it. The next call
    // replaces that copy, so copy the player or the value if it is needed for longer.
    const standin::Player& veteran()
    {
        m_world = server().world();
        for (const standin::Player& player : m_world.players())
        {
            if (player.profile().id() == kVeteranId)
            {
                return player;
            }
        }
        ADD_FAILURE() << "no veteran";
        return m_world.players(0);
    }

private:
    standin::PlayerWorld m_world;
};

TEST_F(DrawRoutesTest, DrawsComeInOrderThenFromTheFirstAgain)
{
    Login login = logInVeteran();
    // The three arrays run in parallel, one entry per draw. The order has three draws, so the
    // fourth repeats the first: 151, the souls of 45, 32, then 151 again.
    const int heroes[] = {151, 45, 32, 151};
    const bool souls[] = {false, true, false, false};
    const int indexes[] = {1, 0, 3, 1};
    for (int i = 0; i < 4; ++i)
    {
        const game::m_explorations_create drawn = draw(login);
        ASSERT_EQ(1, drawn.cards_size()) << i;
        EXPECT_EQ(heroes[i], drawn.cards(0).card_type()) << i;
        EXPECT_EQ(souls[i], drawn.cards(0).ghost()) << i;
        EXPECT_EQ(indexes[i], drawn.index()) << i;
        EXPECT_EQ(6, drawn.items_size()) << i;
        EXPECT_EQ(1, drawn.gifts_size()) << i;
    }
}

TEST_F(DrawRoutesTest, ThePlayerKeepsTheHeroTheSoulsAndTheGifts)
{
    Login login = logInVeteran();
    const int silver = veteran().profile().silver();
    const int gold = veteran().profile().gold();
    const int cards = veteran().cards_size();

    const game::m_explorations_create hero = draw(login);
    ASSERT_EQ(cards + 1, veteran().cards_size());
    // A new card is appended, so the old count is its index. The reference is valid until the next
    // veteran() call, which is why the checks on it come first.
    const game::Card& added = veteran().cards(cards);
    EXPECT_EQ(151, added.card_type());
    EXPECT_EQ(hero.cards(0).id(), added.id());
    EXPECT_EQ(1, added.level());
    EXPECT_EQ(silver, veteran().profile().silver()) << "the game reads a draw's gifts as souls only";

    const game::m_explorations_create souls = draw(login);
    bool found = false;
    // The loop walks the copy held in m_world, so its body must not call veteran().
    for (const game::CardGhost& soul : veteran().souls())
    {
        if (soul.card_type() == 45)
        {
            found = true;
            EXPECT_EQ(30, soul.num());
            EXPECT_EQ(souls.cards(0).id(), soul.id());
        }
    }
    EXPECT_TRUE(found);
    // Two paid draws at 10 gold make 20.
    EXPECT_EQ(gold - 2 * kFirstDrawPrice, veteran().profile().gold());
    // A copy, so that both iterators passed to any_of below belong to the same list.
    const standin::Player after = veteran();
    // These souls came as gifts beside the two draws and are not the drawn cards themselves.
    for (const int giftSoul : {4, 27})
    {
        EXPECT_TRUE(std::any_of(after.souls().begin(), after.souls().end(),
                                [giftSoul](const game::CardGhost& soul) { return soul.card_type() == giftSoul; }))
            << "the gift's soul " << giftSoul;
    }
    EXPECT_EQ(cards + 1, veteran().cards_size()) << "souls are no hero";

    const game::m_explorations_create again = draw(login);
    EXPECT_NE(hero.cards(0).id(), again.cards(0).id()) << "every drawn hero gets an id of its own";
}

TEST_F(DrawRoutesTest, ADrawWithoutItsTypeIsRefusedAndTakesNoTurn)
{
    Login login = logInVeteran();
    const int cards = veteran().cards_size();
    const HttpReply refused = standintest::sendSigned(port(), login, "POST", "/explorations", "use_gold=1&");
    EXPECT_EQ(standin::ErrorCodes::kBadForm, refused.errorCode());
    EXPECT_EQ(cards, veteran().cards_size());
    // Still the first hero of the order, so the refused request did not move the turn on.
    EXPECT_EQ(151, draw(login).cards(0).card_type());
}

// Each player meets the draws from the first, whatever others drew before: the guide's draw
// of a new player must not depend on who played first.
TEST_F(DrawRoutesTest, EachPlayerMeetsTheDrawsFromTheFirst)
{
    Login veteranLogin = logInVeteran();
    draw(veteranLogin);
    draw(veteranLogin);
    Login newbieLogin = standintest::logIn(port(), "newbie@example.com", "newbie123");
    const game::m_explorations_create drawn = draw(newbieLogin);
    ASSERT_EQ(1, drawn.cards_size());
    EXPECT_EQ(151, drawn.cards(0).card_type());
    EXPECT_FALSE(drawn.cards(0).ghost());
    // After two draws of his own the veteran is at the third, 32; the newbie's draw in between has
    // not shifted it.
    EXPECT_EQ(32, draw(veteranLogin).cards(0).card_type()) << "the veteran's own turn goes on";
}

// A free draw starts its wait at once; asking for it free again is refused, paying is not.
TEST_F(DrawRoutesTest, FreeDrawsStartTheirWaitAndArePaidForUntilItRunsOut)
{
    Login login = logInVeteran();
    const game::m_explorations_index fresh = drawState(login);
    EXPECT_EQ(0, fresh.exploration_1_count());
    EXPECT_EQ(0, fresh.exploration_3_seconds());
    EXPECT_FALSE(fresh.exploration_pay_3());
    const int gold = veteran().profile().gold();

    // With use_gold left out this asks for the free draw, which starts the wait for type 3.
    draw(login, "type=3&");
    const game::m_explorations_index waiting = drawState(login);
    // 259200 seconds are three days. Up to a minute may pass between the draw and this reading
    // before the check fails.
    EXPECT_GT(waiting.exploration_3_seconds(), 259200 - 60);
    EXPECT_LE(waiting.exploration_3_seconds(), 259200);
    EXPECT_TRUE(waiting.exploration_pay_3());
    EXPECT_EQ(0, waiting.exploration_2_seconds()) << "the other draws keep their own waits";
    EXPECT_EQ(gold, veteran().profile().gold()) << "a free draw costs nothing";

    const int cards = veteran().cards_size();
    EXPECT_EQ(standin::ErrorCodes::kDrawNotFree, refusal(login, "POST", "/explorations", "type=3&"));
    EXPECT_EQ(cards, veteran().cards_size());
    // Paying works while the wait still runs. The gold was read before the free draw, so the 300
    // missing below are the price of this one draw.
    draw(login, "type=3&use_gold=1&");
    EXPECT_EQ(gold - 300, veteran().profile().gold()) << "the price taken";
}

TEST_F(DrawRoutesTest, TheFirstDrawIsFreeFiveTimesTenMinutesApart)
{
    Login login = logInVeteran();
    draw(login, "type=1&");
    const game::m_explorations_index state = drawState(login);
    EXPECT_EQ(1, state.exploration_1_count());
    // Ten minutes are 600 seconds, so anything above 540 and up to 600 passes.
    EXPECT_GT(state.exploration_1_seconds(), 600 - 60);
    EXPECT_LE(state.exploration_1_seconds(), 600);
    // One free draw has been used so far, so it is the running wait that refuses this one.
    EXPECT_EQ(standin::ErrorCodes::kDrawNotFree, refusal(login, "POST", "/explorations", "type=1&"));
}

TEST_F(DrawRoutesTest, PaidDrawsBeyondTheGoldAndUnknownTypesAreRefusedAndTakeNothing)
{
    Login login = logInVeteran();
    // Two paid draws at 300 each bring the veteran below the price of a third. This relies on the
    // world giving him from 600 to 899 gold; the assertion below catches an amount that is too
    // high.
    draw(login, "type=3&use_gold=1&");
    draw(login, "type=3&use_gold=1&");
    const int gold = veteran().profile().gold();
    ASSERT_LT(gold, 300);
    const int cards = veteran().cards_size();
    EXPECT_EQ(standin::ErrorCodes::kNoGold, refusal(login, "POST", "/explorations", "type=3&use_gold=1&"));
    // Types 4 and 0 lie just outside the draws 1 to 3 and are refused as a bad form, whether or
    // not gold is offered.
    EXPECT_EQ(standin::ErrorCodes::kBadForm, refusal(login, "POST", "/explorations", "type=4&"));
    EXPECT_EQ(standin::ErrorCodes::kBadForm, refusal(login, "POST", "/explorations", "type=0&use_gold=1&"));
    EXPECT_EQ(gold, veteran().profile().gold());
    EXPECT_EQ(cards, veteran().cards_size());
}

// The package goes into the bag for its charged price times the count.
TEST_F(DrawRoutesTest, APackageIsSoldForItsChargedPriceIntoTheBag)
{
    Login login = logInVeteran();
    // Taken from the world instead of being written out, so the test follows whichever package is
    // first on sale.
    const game::Item package = server().world().gift_bags(0);
    const int gold = veteran().profile().gold();
    const game::m_message envelope =
        standintest::sendSigned(port(), login, "POST", "/packages",
                                "num=2&prop_type=" + std::to_string(package.gift_type()) + "&")
            .envelope();
    EXPECT_EQ(1604, envelope.id());
    game::m_packages_create bought;
    ASSERT_TRUE(bought.ParseFromString(envelope.data()));
    ASSERT_EQ(1, bought.gifts_size());
    EXPECT_EQ(package.gift_type(), bought.gifts(0).gift_type());
    EXPECT_EQ(2, bought.gifts(0).num());
    // The discount field holds the price charged for one package, so two cost twice that.
    EXPECT_EQ(gold - 2 * package.discount(), veteran().profile().gold());
    // Adds up all entries of this type, so the check does not depend on how the bag splits them.
    // It also needs the veteran to start without this package.
    int held = 0;
    for (const game::Prop& prop : veteran().props())
    {
        held += prop.prop_type() == package.gift_type() ? prop.num() : 0;
    }
    EXPECT_EQ(2, held);
}

// Covers a count too dear to pay, a type that is not on sale and a count of zero. The gold is
// compared once at the end, so none of the three may take any.
TEST_F(DrawRoutesTest, PackagesBeyondTheGoldOrNotOnSaleAreRefused)
{
    Login login = logInVeteran();
    const game::Item package = server().world().gift_bags(0);
    const int gold = veteran().profile().gold();
    const std::string type = std::to_string(package.gift_type());
    EXPECT_EQ(standin::ErrorCodes::kNoGold, refusal(login, "POST", "/packages", "num=999&prop_type=" + type + "&"));
    // The type is checked for being on sale: 6000 gets an error of its own, although the form is
    // well formed.
    EXPECT_EQ(standin::ErrorCodes::kUnknownItem, refusal(login, "POST", "/packages", "num=1&prop_type=6000&"));
    EXPECT_EQ(standin::ErrorCodes::kBadForm, refusal(login, "POST", "/packages", "num=0&prop_type=" + type + "&"));
    EXPECT_EQ(gold, veteran().profile().gold());
}

} // namespace

namespace {

// A player whose guide waits on the market's draw and who already holds the first draw's hero
// (151; the second draw brings souls), and one past the guide holding 151 (password "climb123").
class GuideDrawRoutesTest : public StandInTest
{
protected:
    // The world is protobuf text, where repeated fields add up, so appended accounts and players
    // join those of the file. Both players hold hero 151 and have the gold for a paid first draw;
    // what sets them apart for the test is newbie_step, 3 against 15.
    std::string worldText() const override
    {
        std::ifstream file(STANDIN_WORLD_FILE);
        const std::string world((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        return world + R"(
accounts { email: "guided@example.com" password_md5: "f1baa978406ef30a2ab626213c4b242d" }
accounts { email: "collector@example.com" password_md5: "f1baa978406ef30a2ab626213c4b242d" }
players {
  account: "guided@example.com"
  profile { id: "1400" name: "引路" newbie_step: 3 level: 1 exp: 0 silver: 0 gold: 100
            strength: 30 combat: 12 vip: 0 renown: 0 task_type: 3 rank: 0 }
  cards { id: "c1400" level: 1 exp: 0 card_type: 151 position: 1 orderable: 1 attack: 0 defense: 0 blood: 0
          force: 0 stage: 0 skill_level: 1 skill_exp: 0 potential: 0 }
}
players {
  account: "collector@example.com"
  profile { id: "1401" name: "收藏" newbie_step: 15 level: 1 exp: 0 silver: 0 gold: 100
            strength: 30 combat: 12 vip: 0 renown: 0 task_type: 3 rank: 0 }
  cards { id: "c1402" level: 1 exp: 0 card_type: 151 position: 1 orderable: 1 attack: 0 defense: 0 blood: 0
          force: 0 stage: 0 skill_level: 1 skill_exp: 0 potential: 0 }
}
)";
    }

    // Gives 0 for souls or for any number of cards but one, so such a draw can't pass for an
    // expected hero.
    int drawnHero(Login& login)
    {
        const game::m_message envelope =
            standintest::sendSigned(port(), login, "POST", "/explorations", "type=1&use_gold=1&").envelope();
        game::m_explorations_create drawn;
        EXPECT_TRUE(drawn.ParseFromString(envelope.data()));
        EXPECT_EQ(1, drawn.cards_size());
        return drawn.cards_size() == 1 && !drawn.cards(0).ghost() ? drawn.cards(0).card_type() : 0;
    }
};

} // namespace

// The guide's next step puts the drawn hero into the line-up, so the draw it leads to brings,
// in the world's order, the first hero the player lacks; other draws keep the plain order.
TEST_F(GuideDrawRoutesTest, TheGuidesDrawBringsAHeroThePlayerLacks)
{
    // For the guided player the order is 151, which he holds, then the souls of 45, which are no
    // hero, then 32, which he gets. The collector is past the guide and draws 151 although he
    // holds it already.
    const struct
    {
        const char* email;
        int expectedHero;
    } cases[] = {
        {"guided@example.com", 32},
        {"collector@example.com", 151},
    };
    // Both players draw on the same server. As the turn is kept per player, the first case does
    // not shift the second.
    for (const auto& each : cases)
    {
        Login login = standintest::logIn(port(), each.email, "climb123");
        EXPECT_EQ(each.expectedHero, drawnHero(login)) << each.email;
    }
}
