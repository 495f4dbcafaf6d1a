/*
 * Checks that awakening a hero spends souls, raises its stage and adds potential, and that a
 * refusal leaves everything as it was. The route tests log in, post a signed form that names the
 * soul stack in the path and the hero in the body, and compare snapshots of the player taken
 * before and after. The rules tests skip the server: they look up the cost and potential tables
 * and run single awakenings on a small world built for each case.
 */
#include "AwakeningRules.h"
#include "ErrorCodes.h"
#include "StandInTest.h"

#include "game.pb.h"

#include <string>

using standintest::Login;

namespace {

const char kVeteranId[] = "1001";

class AwakeningRoutesTest : public StandInTest
{
protected:
    // Returns a copy taken at the time of the call, so a player read before a request keeps its
    // old values for comparison.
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
        ADD_FAILURE() << "no veteran";
        return standin::Player();
    }
    // The pointer leads into the player passed in, so that player must outlive it: keep the result
    // of veteran() in a variable first. Null means the hero is not held.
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
    // Gives -1 for a stack that does not exist, so it cannot be confused with an empty one.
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
    // The deletion travels as a POST with _method=delete in the form. Only the envelope is
    // returned, so the refusal checks send the request themselves to get at the error code.
    game::m_message awaken(Login& login, const char* soul, const char* cardId)
    {
        return standintest::sendSigned(port(), login, "POST", std::string("/card_ghosts/") + soul,
                                       std::string("_method=delete&type=1&card_id=") + cardId + "&")
            .envelope();
    }
};

// The veteran's hero c2 (a star of 2) at stage 0
// and the 12 souls of g1: the first awakening costs 6, the next 15.
TEST_F(AwakeningRoutesTest, AnAwakeningRaisesTheStageAddsPotentialAndSpendsTheSouls)
{
    Login login = logInVeteran();
    const standin::Player before = veteran();
    // These must hold before going on: the pointer is used right after, and the costs below assume
    // stage 0 and 12 souls.
    ASSERT_NE(nullptr, card(before, "c2"));
    ASSERT_EQ(0, card(before, "c2")->stage());
    ASSERT_EQ(12, souls(before, "g1"));
    const game::m_message envelope = awaken(login, "g1", "c2");
    ASSERT_EQ(503, envelope.id());
    game::m_card_ghosts_destroy reply;
    ASSERT_TRUE(reply.ParseFromString(envelope.data()));
    EXPECT_EQ("c2", reply.id());
    const standin::Player after = veteran();
    EXPECT_EQ(1, card(after, "c2")->stage());
    // 25 is the gain for reaching stage 1, added to what the hero already had.
    EXPECT_EQ(card(before, "c2")->potential() + 25, card(after, "c2")->potential());
    EXPECT_EQ(6, souls(after, "g1"));
    // The same request again now needs 15 souls, and 12 - 6 = 6 are left.
    EXPECT_EQ(standin::ErrorCodes::kNoSouls,
              standintest::sendSigned(port(), login, "POST", "/card_ghosts/g1", "_method=delete&type=1&card_id=c2&")
                  .errorCode());
    EXPECT_EQ(6, souls(veteran(), "g1")) << "a refused awakening spends nothing";
    // c3 is of star 3, as the hero table has it: its first awakening costs 15, more than is left.
    EXPECT_EQ(standin::ErrorCodes::kNoSouls,
              standintest::sendSigned(port(), login, "POST", "/card_ghosts/g1", "_method=delete&type=1&card_id=c3&")
                  .errorCode());
    EXPECT_EQ(6, souls(veteran(), "g1"));
}

TEST_F(AwakeningRoutesTest, SoulsOrAHeroThePlayerDoesNotHoldAreRefused)
{
    Login login = logInVeteran();
    // An unknown stack and an unknown hero are answered with the same code; each request has just
    // one of the two wrong.
    EXPECT_EQ(standin::ErrorCodes::kUnknownCard,
              standintest::sendSigned(port(), login, "POST", "/card_ghosts/none", "_method=delete&type=1&card_id=c2&")
                  .errorCode());
    EXPECT_EQ(standin::ErrorCodes::kUnknownCard,
              standintest::sendSigned(port(), login, "POST", "/card_ghosts/g1", "_method=delete&type=1&card_id=none&")
                  .errorCode());
    EXPECT_EQ(12, souls(veteran(), "g1"));
}

TEST(AwakeningRulesTest, CostAndPotentialTables)
{
    // The cost takes the star and the current stage, while the potential gain takes the stage
    // reached. So stage 9 is the last with a cost, and 10 the last with a gain; beyond them come
    // -1 and 0.
    EXPECT_EQ(30, standin::AwakeningRules::cost(4, 0));
    EXPECT_EQ(35, standin::AwakeningRules::cost(3, 1));
    EXPECT_EQ(210, standin::AwakeningRules::cost(6, 9));
    EXPECT_EQ(-1, standin::AwakeningRules::cost(2, 10));
    EXPECT_EQ(-1, standin::AwakeningRules::cost(7, 0));
    EXPECT_EQ(-1, standin::AwakeningRules::cost(1, 0));
    EXPECT_EQ(25, standin::AwakeningRules::potentialGain(1));
    EXPECT_EQ(112775, standin::AwakeningRules::potentialGain(10));
    EXPECT_EQ(0, standin::AwakeningRules::potentialGain(11));
}

TEST(AwakeningRulesTest, TheLastStageAndAStarOutsideTheTableAreRefused)
{
    struct Case
    {
        const char* name;
        int star;
        int stage;
        int souls;
        int code;
    };
    // The first case has exactly the 210 souls it needs, the second 29 of 30. The last two hold
    // 500, so a shortage cannot be the reason for their refusal.
    const Case cases[] = {
        {"StarSixAtStageNineExactly", 6, 9, 210, 0},
        {"OneSoulShort", 4, 0, 29, standin::ErrorCodes::kNoSouls},
        {"AtTheLastStage", 6, 10, 500, standin::ErrorCodes::kTopStage},
        {"StarOutsideTheTable", 1, 0, 500, standin::ErrorCodes::kTopStage},
    };
    for (const Case& c : cases)
    {
        standin::PlayerWorld world;
        // The star comes from the world's grade table through the card type, so hero, soul stack
        // and grade share type 7.
        standin::CardGrade& grade = *world.add_card_grades();
        grade.set_card_type(7);
        grade.set_star(c.star);
        standin::Player player;
        game::Card& hero = *player.add_cards();
        hero.set_id("c9");
        hero.set_card_type(7);
        hero.set_stage(c.stage);
        hero.set_potential(0);
        game::CardGhost& stack = *player.add_souls();
        stack.set_id("g9");
        stack.set_card_type(7);
        stack.set_num(c.souls);
        int level = 0;
        std::string cause;
        EXPECT_EQ(c.code, standin::AwakeningRules::awaken(world, player, "g9", "c9", level, cause)) << c.name;
        EXPECT_EQ(c.code == 0 ? c.stage + 1 : c.stage, player.cards(0).stage()) << c.name;
        // Only the first case succeeds; it reaches stage 10, whose gain is 112775.
        EXPECT_EQ(c.code == 0 ? 112775 : 0, player.cards(0).potential()) << c.name;
        // Spending the exact cost empties the stack, which is then removed and not kept at 0.
        EXPECT_EQ(c.code == 0 ? 0 : 1, player.souls_size()) << c.name;
    }
}

} // namespace
