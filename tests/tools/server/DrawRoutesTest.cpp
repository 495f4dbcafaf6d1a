#include "ErrorCodes.h"
#include "StandInTest.h"

#include "game.pb.h"

#include <string>

using standintest::HttpReply;
using standintest::Login;

namespace {

const char kVeteranId[] = "1001";
const int kSilver = 21001;
const int kGold = 21002;

class DrawRoutesTest : public StandInTest
{
protected:
    game::m_explorations_create draw(Login& login, const char* form = "type=1&")
    {
        const game::m_message envelope = standintest::sendSigned(port(), login, "POST", "/explorations", form).envelope();
        EXPECT_EQ(901, envelope.id());
        game::m_explorations_create drawn;
        EXPECT_TRUE(drawn.ParseFromString(envelope.data()));
        return drawn;
    }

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
    const game::Card& added = veteran().cards(cards);
    EXPECT_EQ(151, added.card_type());
    EXPECT_EQ(hero.cards(0).id(), added.id());
    EXPECT_EQ(1, added.level());
    EXPECT_EQ(silver + 500, veteran().profile().silver());

    const game::m_explorations_create souls = draw(login);
    bool found = false;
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
    EXPECT_EQ(gold + 5, veteran().profile().gold());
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
    EXPECT_EQ(151, draw(login).cards(0).card_type());
}

} // namespace
