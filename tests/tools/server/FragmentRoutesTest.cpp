#include "ErrorCodes.h"
#include "RefiningPropWorld.h"
#include "StandInTest.h"

#include "game.pb.h"

#include <string>

using standintest::Login;

namespace {

const char kVeteranId[] = "1001";
// The order matters: it makes 9000 slot 0 and 9002 slot 1 of the offer, and the fights below pick
// by these positions.
const char kBothMissing[] = "frag_types[]=9000&frag_types[]=9002&";

class FragmentRoutesTest : public StandInTest
{
protected:
    standin::Player veteran()
    {
        const standin::PlayerWorld world = server().world();
        for (const standin::Player& each : world.players())
        {
            if (each.profile().id() == kVeteranId)
            {
                return each;
            }
        }
        ADD_FAILURE() << "no veteran";
        return standin::Player();
    }

    // Adds up the numbers of all records of the type, so it does not matter whether fragments are
    // stacked in one record or spread over several. No record gives 0.
    static int fragmentCount(const standin::Player& owner, int type)
    {
        int count = 0;
        for (const game::Fragment& fragment : owner.fragments())
        {
            count += fragment.frag_type() == type ? fragment.num() : 0;
        }
        return count;
    }

    // Some tests call this only for its effect on the server, which from then on accepts fights
    // for the offered slots.
    game::m_fragments_list offer(Login& login)
    {
        game::m_fragments_list list;
        EXPECT_TRUE(list.ParseFromString(
            standintest::sendSigned(port(), login, "GET", "/fragments/list", kBothMissing).envelope().data()));
        return list;
    }
};

TEST_F(FragmentRoutesTest, OpponentsComeForTheAskedFragmentsInTurn)
{
    Login login = logInVeteran();
    const game::m_fragments_list list = offer(login);
    ASSERT_EQ(2, list.users_size());
    EXPECT_EQ(9000, list.users(0).frag_type());
    EXPECT_EQ(9002, list.users(1).frag_type());
    EXPECT_EQ("2201", list.users(0).id());
    EXPECT_EQ(2, list.users(1).cards_size());
    EXPECT_EQ(13, list.users(1).level());
    // A request that names no fragment types is valid and gets an empty list, not an error.
    game::m_fragments_list none;
    ASSERT_TRUE(none.ParseFromString(standintest::sendSigned(port(), login, "GET", "/fragments/list").envelope().data()));
    EXPECT_EQ(0, none.users_size());
}

TEST_F(FragmentRoutesTest, AFightOnAnOfferedSlotCostsACombatPointAndWinsItsFragment)
{
    Login login = logInVeteran();
    const int combat = veteran().profile().combat();
    offer(login);
    game::m_fragments_create fought;
    // The type field is the slot here, not a fragment type: 1 picks the second opponent, who was
    // offered for 9002.
    ASSERT_TRUE(fought.ParseFromString(
        standintest::sendSigned(port(), login, "POST", "/fragments", "type=1&").envelope().data()));
    ASSERT_GT(fought.battle().rank(), 0);
    EXPECT_EQ(9002, fought.gift().gift_type());
    const standin::Player after = veteran();
    EXPECT_EQ(combat - 1, after.profile().combat());
    EXPECT_EQ(1, fragmentCount(after, 9002));
}

TEST_F(FragmentRoutesTest, FightsOutsideTheOfferAreRefused)
{
    Login login = logInVeteran();
    // Slot 0 would exist in an offer, but none has been asked for yet, so even the first slot is
    // unknown.
    EXPECT_EQ(standin::ErrorCodes::kUnknownSlot,
              standintest::sendSigned(port(), login, "POST", "/fragments", "type=0&").errorCode());
    offer(login);
    // The offer has two opponents, in slots 0 and 1; 2 is the first position past the end and -1
    // lies before the start.
    for (const char* form : {"type=2&", "type=-1&"})
    {
        EXPECT_EQ(standin::ErrorCodes::kUnknownSlot,
                  standintest::sendSigned(port(), login, "POST", "/fragments", form).errorCode())
            << form;
    }
    EXPECT_EQ(standin::ErrorCodes::kBadForm,
              standintest::sendSigned(port(), login, "GET", "/fragments/list", "frag_types[]=x&").errorCode());
}

TEST_F(FragmentRoutesTest, ACompleteSetCompoundsIntoItsSkillOnce)
{
    Login login = logInVeteran();
    game::m_skills_create made;
    ASSERT_TRUE(made.ParseFromString(
        standintest::sendSigned(port(), login, "POST", "/skills", "skill_type=1005&").envelope().data()));
    ASSERT_EQ(1, made.gifts_size());
    EXPECT_EQ(1005, made.gifts(0).gift_type());
    const standin::Player after = veteran();
    // Making the skill uses up the fragments of its set, which is why the same request is refused
    // as incomplete further down.
    EXPECT_EQ(0, fragmentCount(after, 9010) + fragmentCount(after, 9012));
    // The gift must carry the id of the new skill record, which is expected at the end of the
    // player's skills.
    EXPECT_EQ(made.gifts(0).id(), after.skills(after.skills_size() - 1).id());
    EXPECT_EQ(1005, after.skills(after.skills_size() - 1).skill_type());
    EXPECT_EQ(standin::ErrorCodes::kIncompleteSet,
              standintest::sendSigned(port(), login, "POST", "/skills", "skill_type=1005&").errorCode());
    EXPECT_EQ(standin::ErrorCodes::kIncompleteSet,
              standintest::sendSigned(port(), login, "POST", "/skills", "skill_type=1004&").errorCode());
    // A skill type that is not known gets its own error, distinct from that of 1004, which is
    // known but whose set is not complete.
    EXPECT_EQ(standin::ErrorCodes::kUnknownSkill,
              standintest::sendSigned(port(), login, "POST", "/skills", "skill_type=7777&").errorCode());
}

class SpentFragmentRoutesTest : public FragmentRoutesTest
{
protected:
    // Sets the player's combat points from 12 to 0 in the world text. The world file has to
    // contain exactly this wording, since replace throws when find gives no position.
    std::string worldText() const override
    {
        std::string text = testkit::worldFileText(STANDIN_WORLD_FILE);
        const std::string full = "combat: 12 vip: 2";
        return text.replace(text.find(full), full.size(), "combat: 0 vip: 2");
    }
};

TEST_F(SpentFragmentRoutesTest, AFightWithoutCombatPointsIsRefused)
{
    Login login = logInVeteran();
    // With a valid offer in place the refusal can only come from the missing combat points and not
    // from an unknown slot.
    offer(login);
    EXPECT_EQ(standin::ErrorCodes::kNoCombat,
              standintest::sendSigned(port(), login, "POST", "/fragments", "type=0&").errorCode());
    EXPECT_EQ(0, fragmentCount(veteran(), 9000));
}

} // namespace
