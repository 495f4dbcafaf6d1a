// The experience transfer (POST /cards/:id with delete) and the soul recruit (POST
// /card_ghosts/:id with delete and type 0) of the heroes player: c2 (exp 500) goes into
// c1 (exp 1000, star 2) for the one rune 6068 (80 percent); g2 holds 16 souls of a star-4 hero.
#include "ErrorCodes.h"
#include "SoulRecruitRules.h"
#include "StandInTest.h"
#include "TransferRules.h"

#include "game.pb.h"

#include <string>

using standintest::Login;

namespace {

// Must be the id of the account in logInHerder(), because the tests act through the login and
// check through this id.
const char kHerderId[] = "1012";

class TransferRoutesTest : public StandInTest
{
protected:
    Login logInHerder() { return standintest::logIn(port(), "heroes@example.com", "heroes123"); }
    // Returns a copy of the player as it is now, so a test calls it again after a request to see
    // the effect. If the player is missing, the test is marked as failed and goes on with an empty
    // one.
    standin::Player herder()
    {
        const standin::PlayerWorld world = server().world();
        for (const standin::Player& player : world.players())
        {
            if (player.profile().id() == kHerderId)
            {
                return player;
            }
        }
        ADD_FAILURE() << "no heroes player";
        return standin::Player();
    }
    // The pointer leads into the player passed in, so callers keep that player in a local variable
    // while they use it.
    static const game::Card* card(const standin::Player& player, const std::string& id)
    {
        for (const game::Card& held : player.cards())
        {
            if (held.id() == id)
            {
                return &held;
            }
        }
        return nullptr;
    }
    // 0 stands both for a stack that is gone and for one that is empty, so a test need not know
    // which of the two a spent rune leaves.
    static int held(const standin::Player& player, int propType)
    {
        for (const game::Prop& prop : player.props())
        {
            if (prop.prop_type() == propType)
            {
                return prop.num();
            }
        }
        return 0;
    }
    // Unlike held(), a missing stack gives -1, which keeps it apart from one with 0 souls.
    static int souls(const standin::Player& player, const std::string& id)
    {
        for (const game::CardGhost& stack : player.souls())
        {
            if (stack.id() == id)
            {
                return stack.num();
            }
        }
        return -1;
    }
    standintest::HttpReply transfer(Login& login, const std::string& consumed, const std::string& form)
    {
        // The request is a POST whose form names delete as the method. The consumed card's id is
        // part of the path and so of the signature; the form is not signed.
        return standintest::sendSigned(port(), login, "POST", "/cards/" + consumed, "_method=delete&" + form);
    }
    standintest::HttpReply recruit(Login& login, const std::string& soul, const std::string& cardType)
    {
        return standintest::sendSigned(port(), login, "POST", "/card_ghosts/" + soul,
                                       "_method=delete&type=0&card_type=" + cardType + "&");
    }
};

TEST_F(TransferRoutesTest, TheConsumedHeroAndTheRuneGoAndTheReceiverTakesItsShare)
{
    Login login = logInHerder();
    const game::m_message envelope = transfer(login, "c2", "card_id=c1&prop_type=6068&").envelope();
    ASSERT_EQ(501, envelope.id());
    game::m_cards_destroy reply;
    ASSERT_TRUE(reply.ParseFromString(envelope.data()));
    // 1000 + 0.8 x 500; at star 2 level L needs 12.5 x L x (L - 1): 1375 for level 11.
    EXPECT_EQ(1400, reply.exp());
    // Level 12 would need 12.5 x 12 x 11 = 1650, so 1400 stops at level 11.
    EXPECT_EQ(11, reply.level());
    const standin::Player after = herder();
    EXPECT_EQ(nullptr, card(after, "c2"));
    ASSERT_NE(nullptr, card(after, "c1"));
    EXPECT_EQ(11, card(after, "c1")->level());
    EXPECT_EQ(1400, card(after, "c1")->exp());
    // On the same curve 1000 experience is level 9, between 900 and 1125, so reaching level 11
    // gains two levels at 15 potential each.
    EXPECT_EQ(10 + 2 * 15, card(after, "c1")->potential());
    EXPECT_EQ(0, held(after, 6068));
}

TEST_F(TransferRoutesTest, RefusedTransfersChangeNothing)
{
    struct Case
    {
        const char* name;
        const char* consumed;
        const char* form;
        int code;
    };
    // Each row differs in one point from the transfer that succeeds above, c2 into c1 with rune
    // 6068, so the code returned belongs to that point.
    const Case cases[] = {
        {"UnknownConsumed", "none", "card_id=c1&prop_type=6068&", standin::ErrorCodes::kUnknownCard},
        {"UnknownReceiver", "c2", "card_id=none&prop_type=6068&", standin::ErrorCodes::kUnknownCard},
        {"ItselfAsReceiver", "c2", "card_id=c2&prop_type=6068&", standin::ErrorCodes::kSelfTransfer},
        {"LineUpHeroConsumed", "c3", "card_id=c1&prop_type=6068&", standin::ErrorCodes::kTeamHeroConsumed},
        {"NotARune", "c2", "card_id=c1&prop_type=6072&", standin::ErrorCodes::kNotARune},
        {"NoRuneField", "c2", "card_id=c1&", standin::ErrorCodes::kNotARune},
        {"RuneNotHeld", "c2", "card_id=c1&prop_type=6069&", standin::ErrorCodes::kNoProp},
    };
    // The rows share one world: a transfer that went through by mistake would also change what the
    // later rows meet.
    Login login = logInHerder();
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.code, transfer(login, c.consumed, c.form).errorCode()) << c.name;
    }
    const standin::Player after = herder();
    EXPECT_NE(nullptr, card(after, "c2"));
    EXPECT_EQ(1000, card(after, "c1")->exp());
    EXPECT_EQ(1, held(after, 6068));
}

TEST_F(TransferRoutesTest, ARecruitMakesALevelOneHeroAndSpendsTheSouls)
{
    Login login = logInHerder();
    const game::m_message envelope = recruit(login, "g2", "45").envelope();
    ASSERT_EQ(503, envelope.id());
    game::m_card_ghosts_destroy reply;
    ASSERT_TRUE(reply.ParseFromString(envelope.data()));
    const standin::Player after = herder();
    // The new hero's id is known only from the reply, which is then used to find the card in the
    // world.
    const game::Card* hero = card(after, reply.id());
    ASSERT_NE(nullptr, hero) << reply.id();
    EXPECT_EQ(45, hero->card_type());
    EXPECT_EQ(1, hero->level());
    EXPECT_EQ(0, hero->position());
    EXPECT_EQ(1, souls(after, "g2")) << "a star-4 recruit costs 15 of the 16 souls";
    // The one soul left would not pay for another recruit, yet the answer is that the hero is
    // held, so that check comes before the price.
    EXPECT_EQ(standin::ErrorCodes::kHeroHeld, recruit(login, "g2", "45").errorCode());
}

TEST_F(TransferRoutesTest, RefusedRecruitsChangeNothing)
{
    struct Case
    {
        const char* name;
        const char* soul;
        const char* cardType;
        int code;
    };
    // g2 holds souls of type 45, so asking for 27 does not fit it. g3 has the type asked for but
    // only 2 souls, and the hero of g1 is already among the player's cards.
    const Case cases[] = {
        {"UnknownSouls", "none", "45", standin::ErrorCodes::kUnknownCard},
        {"OtherType", "g2", "27", standin::ErrorCodes::kBadForm},
        {"TooFewSouls", "g3", "27", standin::ErrorCodes::kNoSouls},
        {"HeroAlreadyHeld", "g1", "2", standin::ErrorCodes::kHeroHeld},
    };
    Login login = logInHerder();
    // Counted before the requests, so a hero added by any row shows up as a difference afterwards.
    const size_t cards = herder().cards_size();
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.code, recruit(login, c.soul, c.cardType).errorCode()) << c.name;
    }
    const standin::Player after = herder();
    EXPECT_EQ(cards, static_cast<size_t>(after.cards_size()));
    EXPECT_EQ(16, souls(after, "g2"));
    EXPECT_EQ(2, souls(after, "g3"));
    // Sent without recruit(), because that helper fixes the type at 0 and adds a card type.
    EXPECT_EQ(standin::ErrorCodes::kBadForm,
              standintest::sendSigned(port(), login, "POST", "/card_ghosts/g2", "_method=delete&type=2&")
                  .errorCode());
}

TEST(TransferRulesTest, LevelsFollowTheCurveAtTheStarAndStopAtItsEnd)
{
    standin::PlayerWorld world;
    EXPECT_EQ(1, standin::TransferRules::levelFor(world, 100000, 2)) << "no curve: level 1";
    standin::HeroExpCurve& curve = *world.mutable_hero_exp_curve();
    // With these values star 2 needs 25 experience for level 2 and 1375 for level 11.
    curve.set_step(50);
    curve.set_square(50);
    curve.set_last_level(60);
    struct Case
    {
        int experience;
        int star;
        int level;
    };
    // The pairs 24 and 25, and 1374 and 1375, sit on both sides of a threshold: reaching the exact
    // number is enough. A higher star needs more, as 1400 gives only level 8 at star 3. The last
    // row is held at the curve's last level, 60.
    const Case cases[] = {{0, 2, 1}, {24, 2, 1}, {25, 2, 2}, {1374, 2, 10}, {1375, 2, 11},
                          {1400, 3, 8}, {2000000000, 6, 60}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.level, standin::TransferRules::levelFor(world, c.experience, c.star))
            << c.experience << " at star " << c.star;
    }
    // 1000 + 500 x 80 / 100 = 1400, the same sum as in the route test.
    EXPECT_EQ(1400, standin::TransferRules::experienceAfter(1000, 500, 80));
    // The plain sum would not fit an int; the result is held 127 below the largest int instead of
    // wrapping to a negative number.
    EXPECT_EQ(2147483520, standin::TransferRules::experienceAfter(2147483647, 2147483647, 100));
    EXPECT_EQ(15, standin::SoulRecruitRules::cost(4));
    // -1 says that a star has no recruit price, which a caller must tell apart from a real cost.
    EXPECT_EQ(-1, standin::SoulRecruitRules::cost(1));
}

} // namespace
