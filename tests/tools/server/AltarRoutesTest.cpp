#include "AltarRules.h"
#include "ErrorCodes.h"
#include "StandInTest.h"

#include "game.pb.h"

#include <string>

using standintest::Login;

namespace {

const char kVeteranId[] = "1001";

// The veteran (level 12) holds hero c3 outside the team, c1 and c2 in it, and 12 souls g1 of
// star 4; its life beast stands at 95.
class AltarRoutesTest : public StandInTest
{
protected:
    // Works on a snapshot of the world and returns a copy, so a result shows the state at the time
    // of the call. Call it again after a request to see its effect.
    standin::Player veteran()
    {
        const standin::PlayerWorld world = server().world();
        for (const standin::Player& player : world.players())
        {
            if (player.profile().id() == kVeteranId)
            {
                return player;
            }
        }
        // Marks the test as failed but lets it go on with an empty player, so later expectations
        // may fail as well.
        ADD_FAILURE() << "no veteran";
        return standin::Player();
    }
    static bool holdsCard(const standin::Player& player, const std::string& id)
    {
        for (const game::Card& card : player.cards())
        {
            if (card.id() == id)
            {
                return true;
            }
        }
        return false;
    }
    // Returns -1 when no stack has the id, which tells a removed stack from one left behind with a
    // count of 0.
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
    standintest::HttpReply sacrifice(Login& login, const std::string& form)
    {
        return standintest::sendSigned(port(), login, "POST", "/teams/upgrade", form);
    }
};

TEST_F(AltarRoutesTest, ASacrificeRaisesTheBeastAndTakesTheHeroesAndSouls)
{
    Login login = logInVeteran();
    const standintest::HttpReply reply =
        sacrifice(login, "type=2&cards[]=c3&card_ghosts[][id]=g1&card_ghosts[][num]=5&");
    const game::m_message envelope = reply.envelope();
    // The id has to be checked before the data is parsed, since the envelope can carry other
    // messages; a refusal shows its error code here.
    ASSERT_EQ(205, envelope.id()) << "error " << reply.errorCode();
    game::m_teams_upgrade upgraded;
    ASSERT_TRUE(upgraded.ParseFromString(envelope.data()));
    EXPECT_EQ(1, upgraded.ok());
    const standin::Player after = veteran();
    EXPECT_FALSE(holdsCard(after, "c3"));
    EXPECT_EQ(7, souls(after, "g1"));
    // c3 is of star 3: 6; five souls of star 4: 15.
    EXPECT_EQ(95 + 6 + 15, after.altar().blood());
    EXPECT_EQ(0, after.altar().force());
}

TEST_F(AltarRoutesTest, SoulsAboveTheStackTakeTheStack)
{
    Login login = logInVeteran();
    // Asks for 40 souls where the stack holds 12. The request is accepted and cut down to the
    // stack.
    ASSERT_EQ(205, sacrifice(login, "type=3&card_ghosts[][id]=g1&card_ghosts[][num]=40&").envelope().id());
    const standin::Player after = veteran();
    EXPECT_EQ(-1, souls(after, "g1")) << "the emptied stack stays";
    // The gain counts the 12 souls taken, not the 40 asked for: 36 in all.
    EXPECT_EQ(12 * 3, after.altar().force());
}

TEST_F(AltarRoutesTest, RefusalsChangeNothing)
{
    struct Case
    {
        const char* name;
        const char* form;
        int code;
    };
    // At level 12 the player is below the unlock levels 15 and 20 of defence and attack. HeroTwice
    // names a hero that would be accepted once, so the repetition alone causes the refusal.
    const Case cases[] = {
        {"LineUpHero", "type=2&cards[]=c1&", standin::ErrorCodes::kTeamSacrifice},
        {"HeroNotHeld", "type=2&cards[]=c99&", standin::ErrorCodes::kUnknownCard},
        {"HeroTwice", "type=2&cards[]=c3&cards[]=c3&", standin::ErrorCodes::kUnknownCard},
        {"SoulsNotHeld", "type=2&card_ghosts[][id]=g9&card_ghosts[][num]=1&", standin::ErrorCodes::kUnknownSouls},
        {"NoSoulCounted", "type=2&card_ghosts[][id]=g1&card_ghosts[][num]=0&", standin::ErrorCodes::kUnknownSouls},
        {"DefenceLockedAtTwelve", "type=1&cards[]=c3&", standin::ErrorCodes::kAltarLocked},
        {"AttackLockedAtTwelve", "type=0&cards[]=c3&", standin::ErrorCodes::kAltarLocked},
        {"TypeOutsideTheBeasts", "type=4&cards[]=c3&", standin::ErrorCodes::kBadAltarType},
        {"NoType", "cards[]=c3&", standin::ErrorCodes::kBadAltarType},
        {"Nothing", "type=2&", standin::ErrorCodes::kEmptySacrifice},
        // A line-up hero refuses the whole request, the valid souls with it.
        {"LineUpHeroWithSouls", "type=2&cards[]=c2&card_ghosts[][id]=g1&card_ghosts[][num]=2&",
         standin::ErrorCodes::kTeamSacrifice},
    };
    // One login and one world serve all the cases, so a case that changed anything would also
    // upset the checks of those after it.
    Login login = logInVeteran();
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.code, sacrifice(login, c.form).errorCode()) << c.name;
        const standin::Player after = veteran();
        EXPECT_TRUE(holdsCard(after, "c1") && holdsCard(after, "c2") && holdsCard(after, "c3")) << c.name;
        EXPECT_EQ(12, souls(after, "g1")) << c.name;
        EXPECT_EQ(95, after.altar().blood()) << c.name;
    }
}

TEST_F(AltarRoutesTest, TheSessionAndSyncRepliesCarryTheTotals)
{
    Login login = logInVeteran();
    // Two souls of star 4 give 2 * 3 = 6, so both replies below must show 101.
    ASSERT_EQ(205, sacrifice(login, "type=2&card_ghosts[][id]=g1&card_ghosts[][num]=2&").envelope().id());
    const game::m_message synced = standintest::sendSigned(port(), login, "GET", "/users/sync").envelope();
    ASSERT_EQ(117, synced.id());
    game::m_users_sync sync;
    ASSERT_TRUE(sync.ParseFromString(synced.data()));
    EXPECT_EQ(95 + 6, sync.blood_exp());
    EXPECT_EQ(0, sync.attack_exp());
    // A second login builds a new session reply, which must carry the stored total and not the one
    // from the first login.
    const standintest::HttpReply again = standintest::send(
        port(), "POST", "/sessions", "email=veteran@example.com&password=hero123&udid=u1&source=pp&", {});
    game::m_sessions_create session;
    ASSERT_TRUE(session.ParseFromString(again.envelope().data()));
    EXPECT_EQ(95 + 6, session.blood_exp());
}

TEST(AltarRulesTest, GainsByStarAndUnlockLevels)
{
    struct Case
    {
        int star;
        int hero;
        int soul;
    };
    // Columns are star, gain for a hero and gain for one soul. Stars 1 and 7 lie just outside the
    // range that gives anything.
    const Case cases[] = {{1, 0, 0}, {2, 1, 1}, {3, 6, 2}, {4, 27, 3}, {5, 72, 4}, {6, 150, 5}, {7, 0, 0}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.hero, standin::AltarRules::heroExp(c.star)) << c.star;
        EXPECT_EQ(c.soul, standin::AltarRules::soulExp(c.star)) << c.star;
    }
    EXPECT_EQ(5, standin::AltarRules::unlockLevel(standin::AltarRules::kLife));
    EXPECT_EQ(10, standin::AltarRules::unlockLevel(standin::AltarRules::kQi));
    EXPECT_EQ(15, standin::AltarRules::unlockLevel(standin::AltarRules::kDefence));
    EXPECT_EQ(20, standin::AltarRules::unlockLevel(standin::AltarRules::kAttack));
    // Beast types run from 0 to 3, so 4 is the first unknown one and has no level.
    EXPECT_EQ(-1, standin::AltarRules::unlockLevel(4));
}

TEST(AltarRulesTest, ATotalNearTheTopStaysThere)
{
    standin::PlayerWorld world;
    standin::Player player;
    player.mutable_profile()->set_level(12);
    // Only 7 below the largest signed 32-bit value, so a plain addition of a larger gain would
    // overflow. The total must stop at 2147483647.
    player.mutable_altar()->set_blood(2147483640);
    game::CardGhost& stack = *player.add_souls();
    stack.set_id("g1");
    stack.set_card_type(4);
    stack.set_num(20);
    std::string cause;
    // Type, ids and counts are passed as text, the way a form delivers them.
    ASSERT_EQ(0, standin::AltarRules::sacrifice(world, player, "2", {}, {{"g1", "20"}}, cause)) << cause;
    EXPECT_EQ(2147483647, player.altar().blood());
}

} // namespace
