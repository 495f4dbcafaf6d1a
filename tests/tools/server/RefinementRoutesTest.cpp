/*
 * Tests hero refinement at two levels. Over HTTP, refine() asks for a proposal and apply() keeps
 * it, and the tests compare copies of the player taken from server().world() before and after. The
 * rule tests call RefinementRules::propose and apply directly on a small world built in memory,
 * where props, gold and potential can be set exactly. The order is the same in both: a proposal
 * takes props and gold at once and waits as pending, and the hero's values change when it is
 * applied.
 */
#include "ErrorCodes.h"
#include "RefinementRules.h"
#include "RefiningPropWorld.h"
#include "StandInTest.h"

#include "game.pb.h"

#include <string>

using standintest::Login;

namespace {

const char kVeteranId[] = "1001";
// The hero screens' player, whose 张飞 (c3) has earned no potential yet.
const char kHeroesId[] = "1012";
// The veteran's gold in the world file.
constexpr int kVeteranGold = 800;

// The veteran holds 60 refining props; the world proposes (life +12, attack -3, defence 0,
// power +5), then (life -6, attack +4, defence +2, power 0).
class RefinementRoutesTest : public StandInTest
{
protected:
    // Changes the world file's text so that the veteran holds exactly 60 refining props. The
    // counts below depend on it: 5 + 50 + 5 uses them up, and a single tenfold refinement leaves
    // 10.
    std::string worldText() const override
    {
        return testkit::refiningPropWorld(testkit::worldFileText(STANDIN_WORLD_FILE), 60);
    }
    standin::Player veteran() { return player(kVeteranId); }
    standin::Player player(const std::string& id)
    {
        const standin::PlayerWorld world = server().world();
        for (const standin::Player& held : world.players())
        {
            if (held.profile().id() == id)
            {
                return held;
            }
        }
        ADD_FAILURE() << "no player " << id;
        return standin::Player();
    }
    // The result refers into the player passed in. With a temporary such as card(veteran(), "c1")
    // it is valid only within that statement, so callers copy the card or read one value at once.
    static const game::Card& card(const standin::Player& player, const std::string& id)
    {
        for (const game::Card& held : player.cards())
        {
            if (held.id() == id)
            {
                return held;
            }
        }
        // A static card gives the returned reference something to refer to when the hero isn't
        // found.
        static const game::Card none;
        ADD_FAILURE() << "no hero " << id;
        return none;
    }
    static int refiningProps(const standin::Player& player)
    {
        for (const game::Prop& prop : player.props())
        {
            if (prop.prop_type() == testkit::kRefiningPropType)
            {
                return prop.num();
            }
        }
        return 0;
    }
    // The form is put straight after _method=put&, so it has to be whole key=value& pairs; an
    // empty one sends no type.
    standintest::HttpReply refine(Login& login, const std::string& form, const std::string& cardId = "c1")
    {
        return standintest::sendSigned(port(), login, "POST", "/cards/" + cardId, "_method=put&" + form);
    }
    // Returns the reply's ok: 1 when a proposal was applied and 0 when none was waiting for this
    // hero. Both come as a normal 504 reply, so a 0 is not an error code.
    int apply(Login& login, const std::string& cardId = "c1")
    {
        const game::m_message envelope =
            standintest::sendSigned(port(), login, "POST", "/cards/" + cardId + "/apply_change", "a=1&").envelope();
        EXPECT_EQ(504, envelope.id());
        game::m_cards_apply_change reply;
        EXPECT_TRUE(reply.ParseFromString(envelope.data()));
        return reply.ok();
    }
};

TEST_F(RefinementRoutesTest, EachTypeTakesItsPropsAndGoldAndProposesTheWorldsChangesInTurn)
{
    struct Case
    {
        const char* form;
        int props;
        int gold;
        int blood;
        int attack;
    };
    // Type 0 costs 5 props and type 1 costs 50, and use_gold adds 1 gold to a type 0. The world
    // has two proposals, so the third request gets the first one again.
    const Case cases[] = {{"type=0&", 5, 0, 12, -3},
                          {"type=1&", 50, 0, -6, 4},
                          {"type=0&use_gold=1&", 5, 1, 12, -3}};
    Login login = logInVeteran();
    for (const Case& c : cases)
    {
        // The server keeps its state between the cases, so the player is read afresh each time and
        // only the differences are compared.
        const standin::Player before = veteran();
        const game::m_message envelope = refine(login, c.form).envelope();
        ASSERT_EQ(502, envelope.id()) << c.form;
        game::m_cards_update proposal;
        ASSERT_TRUE(proposal.ParseFromString(envelope.data())) << c.form;
        EXPECT_EQ(c.blood, proposal.blood()) << c.form;
        EXPECT_EQ(c.attack, proposal.attack()) << c.form;
        const standin::Player after = veteran();
        EXPECT_EQ(refiningProps(before) - c.props, refiningProps(after)) << c.form;
        EXPECT_EQ(before.profile().gold() - c.gold, after.profile().gold()) << c.form;
    }
    EXPECT_EQ(0, refiningProps(veteran())) << "the last five went with the third";
}

TEST_F(RefinementRoutesTest, TheLastProposalAppliesOnceToTheHerosValues)
{
    Login login = logInVeteran();
    // Nothing is waiting at first, so apply answers 0 and must leave the hero alone.
    EXPECT_EQ(0, apply(login)) << "nothing proposed yet";
    const game::Card before = card(veteran(), "c1");
    ASSERT_EQ(502, refine(login, "type=0&").envelope().id());
    ASSERT_EQ(502, refine(login, "type=0&").envelope().id());
    // Applying for the wrong hero must not use up the waiting proposal, since the next line still
    // applies it to c1.
    EXPECT_EQ(0, apply(login, "c2")) << "the proposal was for c1";
    EXPECT_EQ(1, apply(login));
    const game::Card after = card(veteran(), "c1");
    // The second proposal replaced the first: life -6, attack +4, defence +2, power 0.
    EXPECT_EQ(before.blood() - 6, after.blood());
    EXPECT_EQ(before.attack() + 4, after.attack());
    EXPECT_EQ(before.defense() + 2, after.defense());
    EXPECT_EQ(before.force(), after.force());
    // Applying moves the four values but never the potential earned. Here the changes -6, 4, 2 and
    // 0 add up to 0, so the amount left to spend stays the same as well.
    EXPECT_EQ(before.potential(), after.potential());
    // The first apply cleared the proposal, so the second finds none and life is lowered by 6
    // once, not twice.
    EXPECT_EQ(0, apply(login)) << "a second apply";
    EXPECT_EQ(before.blood() - 6, card(veteran(), "c1").blood());
}

// The potential earned and not yet spent on the four values, as the game shows it.
long long unallocated(const game::Card& card)
{
    // Widening the first operand makes the whole subtraction run in 64 bits, so no step can
    // overflow an int. A negative result means that more is spent than was earned.
    return static_cast<long long>(card.potential()) - card.attack() - card.defense() - card.blood() - card.force();
}

// Checks the world file itself: no hero may start out owing potential, as the refinement tests
// would then begin from a state that proposals are meant to prevent.
TEST_F(RefinementRoutesTest, EveryHeroOfTheWorldHasSpentNoMoreThanItsPotential)
{
    const standin::PlayerWorld world = server().world();
    for (const standin::Player& held : world.players())
    {
        for (const game::Card& card : held.cards())
        {
            EXPECT_LE(0, unallocated(card)) << held.account() << " hero " << card.id();
        }
    }
}

TEST_F(RefinementRoutesTest, AKeptProposalOfAHeroWithNoPotentialLeftLeavesNoneOwing)
{
    Login login = standintest::logIn(port(), "heroes@example.com", "heroes123");
    const game::Card before = card(player(kHeroesId), "c3");
    // The test depends on this hero having nothing left, so that any rise in the proposal has to
    // be paid for by a fall in the same proposal.
    ASSERT_EQ(0, unallocated(before));
    const game::m_message envelope = refine(login, "type=0&", "c3").envelope();
    ASSERT_EQ(502, envelope.id());
    game::m_cards_update proposal;
    ASSERT_TRUE(proposal.ParseFromString(envelope.data()));
    EXPECT_EQ(1, apply(login, "c3"));
    const game::Card after = card(player(kHeroesId), "c3");
    // Still 0 means the changes added up to exactly 0. The checks below compare with the proposal
    // in the reply, so the limit must already be in what the player was shown and not be applied
    // later.
    EXPECT_EQ(0, unallocated(after));
    EXPECT_EQ(before.blood() + proposal.blood(), after.blood()) << "applied as proposed";
    EXPECT_EQ(before.attack() + proposal.attack(), after.attack());
    EXPECT_EQ(before.defense() + proposal.defense(), after.defense());
    EXPECT_EQ(before.force() + proposal.force(), after.force());
}

TEST_F(RefinementRoutesTest, RefusalsSpendNothing)
{
    struct Case
    {
        const char* name;
        const char* form;
        const char* cardId;
        int code;
    };
    // Ten props are enough for a type 0, so the first case can fail only for its unknown hero. An
    // unknown type and no type at all give the same code.
    const Case cases[] = {
        {"UnknownHero", "type=0&", "none", standin::ErrorCodes::kUnknownCard},
        {"OtherType", "type=2&", "c1", standin::ErrorCodes::kBadRefinement},
        {"NoType", "", "c1", standin::ErrorCodes::kBadRefinement},
        {"TooFewPropsForTen", "type=1&", "c1", standin::ErrorCodes::kNoRefiningProps},
    };
    Login login = logInVeteran();
    // 60 - 50 leaves 10: too few for another tenfold refinement.
    ASSERT_EQ(502, refine(login, "type=1&").envelope().id());
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.code, refine(login, c.form, c.cardId).errorCode()) << c.name;
        // Checked after every case, so a refusal that took something is reported under its own
        // name.
        EXPECT_EQ(10, refiningProps(veteran())) << c.name;
        EXPECT_EQ(kVeteranGold, veteran().profile().gold()) << c.name;
    }
}

TEST(RefinementRulesTest, GoldShortOrNoPropsAreRefused)
{
    struct Case
    {
        const char* name;
        int props;
        int gold;
        const char* type;
        int code;
    };
    // Each refused case lacks one thing only. A tenfold refinement with gold costs 10, so 9 is one
    // short and 10 is just enough; a single one costs 1.
    const Case cases[] = {
        {"TenfoldWithNineGold", 50, 9, "1", standin::ErrorCodes::kNoGold},
        {"OnceWithNoGold", 5, 0, "0", standin::ErrorCodes::kNoGold},
        {"NoPropsHeld", 0, 100, "0", standin::ErrorCodes::kNoRefiningProps},
        {"TenfoldWithTenGold", 50, 10, "1", 0},
    };
    for (const Case& c : cases)
    {
        // This world lists no refinements, yet the last case still has to end with a pending
        // proposal.
        standin::PlayerWorld world;
        standin::Player player;
        player.mutable_profile()->set_gold(c.gold);
        game::Card& hero = *player.add_cards();
        hero.set_id("c9");
        hero.set_card_type(1);
        // Holding no props means having no entry at all, not an entry with a count of 0.
        if (c.props > 0)
        {
            game::Prop& prop = *player.add_props();
            prop.set_id("p9");
            prop.set_prop_type(standin::RefinementRules::kRefiningProp);
            prop.set_num(c.props);
        }
        standin::RefinementChange proposal;
        std::string cause;
        // The true asks for gold to be used, which is why gold can run short here; the test below
        // passes false and needs none.
        EXPECT_EQ(c.code, standin::RefinementRules::propose(world, player, "c9", c.type, true, 0, proposal, cause))
            << c.name;
        // A refusal leaves the gold as it was, while the accepted case spends 10 of 10 and ends at
        // 0.
        EXPECT_EQ(c.code == 0 ? 0 : c.gold, player.profile().gold()) << c.name;
        // The accepted case uses all 50 props, so their entry is removed. After a refusal the
        // entry is still there if the case had one.
        EXPECT_EQ(c.code == 0 ? 0 : (c.props > 0 ? 1 : 0), player.props_size()) << c.name;
        EXPECT_EQ(c.code == 0, player.has_pending_refinement()) << c.name;
    }
}

// The world proposes (life +12, attack -3, defence 0, power +5): a proposal spends at most
// what the hero has left, and a hero already owing owes no more.
TEST(RefinementRulesTest, AProposalSpendsNoMoreThanTheHerosUnallocatedPotential)
{
    struct Case
    {
        const char* name;
        int potential;
        int spentLife;
        int life;
        int attack;
        int power;
        long long left;
    };
    // The world's changes add up to 12 - 3 + 5 = 14. With 15 left they fit and leave 1. With 9
    // left they are 5 too many, and life drops from 12 to 7. With none left, life goes to 0 and
    // power to 3, which the -3 of attack pays for. Owing 20 counts as none left, so the debt stays
    // at 20.
    const Case cases[] = {
        {"NoneLeft", 0, 0, 0, -3, 3, 0},
        {"FifteenLeft", 15, 0, 12, -3, 5, 1},
        {"NineLeft", 9, 0, 7, -3, 5, 0},
        {"OwingTwenty", 30, 50, 0, -3, 3, -20},
    };
    for (const Case& c : cases)
    {
        standin::PlayerWorld world;
        standin::RefinementChange& seeded = *world.add_refinements();
        seeded.set_blood(12);
        seeded.set_attack(-3);
        seeded.set_defense(0);
        seeded.set_force(5);
        standin::Player player;
        game::Card& hero = *player.add_cards();
        hero.set_id("c9");
        hero.set_card_type(3);
        hero.set_potential(c.potential);
        hero.set_blood(c.spentLife);
        game::Prop& prop = *player.add_props();
        prop.set_id("p9");
        prop.set_prop_type(standin::RefinementRules::kRefiningProp);
        // Five props pay for exactly one refinement of type 0.
        prop.set_num(5);
        standin::RefinementChange proposal;
        std::string cause;
        ASSERT_EQ(0, standin::RefinementRules::propose(world, player, "c9", "0", false, 0, proposal, cause)) << c.name;
        EXPECT_EQ(c.life, proposal.blood()) << c.name;
        EXPECT_EQ(c.attack, proposal.attack()) << c.name;
        EXPECT_EQ(0, proposal.defense()) << c.name;
        EXPECT_EQ(c.power, proposal.force()) << c.name;
        ASSERT_TRUE(standin::RefinementRules::apply(player, "c9")) << c.name;
        // Measured after apply, so it checks the proposal and its effect on the hero together: for
        // NineLeft, 9 - (7 - 3 + 5) = 0.
        EXPECT_EQ(c.left, unallocated(player.cards(0))) << c.name;
    }
}

} // namespace
