// The bag's routes at the stand-in: a prop used with its effect, boxes and gift packs opened
// for the world's contents, and what the player does not hold refused.
#include "ErrorCodes.h"
#include "StandInTest.h"

#include "game.pb.h"

#include <string>

using standintest::Login;

namespace {

const char kVeteranId[] = "1001";

// Tests here check the reply and also the player the server holds afterwards, since a right reply
// alone would not show that the prop was taken or the effect kept.
class PropRoutesTest : public StandInTest
{
protected:
    // Returns a copy, so a player taken before a request keeps its old values for comparison with
    // one taken after it. If the veteran is not found, the failure is recorded and an empty player
    // lets the test go on.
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
    // Gives the count of the first entry of this type, or 0 when there is none. A 0 therefore
    // doesn't tell a removed entry from one left with a count of zero; holds() does.
    static int countOf(const standin::Player& player, int propType)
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
    static bool holds(const standin::Player& player, int propType)
    {
        for (const game::Prop& prop : player.props())
        {
            if (prop.prop_type() == propType)
            {
                return true;
            }
        }
        return false;
    }
};

// The delete is sent as a POST with _method=delete in the form, and the prop type is in the path.
// Both checks are relative to the player before: strength goes up by 100 and the count of 6014
// down by one.
TEST_F(PropRoutesTest, AStaminaPropAddsItsEffectAndTakesOneProp)
{
    Login login = logInVeteran();
    const standin::Player before = veteran();
    const game::m_message envelope =
        standintest::sendSigned(port(), login, "POST", "/props/6014", "_method=delete&").envelope();
    ASSERT_EQ(702, envelope.id());
    game::m_props_destroy reply;
    ASSERT_TRUE(reply.ParseFromString(envelope.data()));
    EXPECT_EQ(1, reply.ok());
    const standin::Player after = veteran();
    EXPECT_EQ(before.profile().strength() + 100, after.profile().strength());
    EXPECT_EQ(countOf(before, 6014) - 1, countOf(after, 6014));
}

TEST_F(PropRoutesTest, TheLastPropOfATypeLeavesTheList)
{
    Login login = logInVeteran();
    // The test needs exactly one prop of this type in the world file, so that one use takes the
    // last.
    ASSERT_EQ(1, countOf(veteran(), 6071));
    ASSERT_EQ(702, standintest::sendSigned(port(), login, "POST", "/props/6071", "_method=delete&").envelope().id());
    // The entry itself must go, not stay with a count of 0, and a second use is then refused
    // because nothing is held.
    EXPECT_FALSE(holds(veteran(), 6071));
    EXPECT_EQ(standin::ErrorCodes::kNoProp,
              standintest::sendSigned(port(), login, "POST", "/props/6071", "_method=delete&").errorCode());
}

// "x6014" holds a number but is not one, so it must be refused as a form error and not be read as
// 6014 or answered as a prop that isn't held.
TEST_F(PropRoutesTest, APropPathWithoutATypeIsABadForm)
{
    Login login = logInVeteran();
    EXPECT_EQ(standin::ErrorCodes::kBadForm,
              standintest::sendSigned(port(), login, "POST", "/props/x6014", "_method=delete&").errorCode());
}

TEST_F(PropRoutesTest, ABoxGivesTheWorldsContentsAndTakesTheBox)
{
    Login login = logInVeteran();
    const standin::Player before = veteran();
    const game::m_message envelope = standintest::sendSigned(port(), login, "POST", "/treasures", "type=6001&").envelope();
    ASSERT_EQ(703, envelope.id());
    game::m_treasures_create reply;
    ASSERT_TRUE(reply.ParseFromString(envelope.data()));
    // An ASSERT, since gifts(0) is read next.
    ASSERT_EQ(3, reply.gifts_size());
    EXPECT_EQ(21001, reply.gifts(0).gift_type());
    const standin::Player after = veteran();
    // One box is taken, and the contents reach the player in three places: 500 silver in the
    // profile, one more prop of type 6002 and one more piece of equipment.
    EXPECT_EQ(countOf(before, 6001) - 1, countOf(after, 6001));
    EXPECT_EQ(before.profile().silver() + 500, after.profile().silver());
    EXPECT_EQ(countOf(before, 6002) + 1, countOf(after, 6002));
    EXPECT_EQ(before.equips_size() + 1, after.equips_size());
}

// The veteran holds a single pack of type 6084, so opening it removes the entry, and the same
// request again finds no prop. Gold goes up by 20.
TEST_F(PropRoutesTest, AGiftPackGivesItsContentsOnce)
{
    Login login = logInVeteran();
    const standin::Player before = veteran();
    const game::m_message envelope = standintest::sendSigned(port(), login, "POST", "/gifts", "type=6084&").envelope();
    ASSERT_EQ(704, envelope.id());
    game::m_gifts_create reply;
    ASSERT_TRUE(reply.ParseFromString(envelope.data()));
    EXPECT_EQ(3, reply.gifts_size());
    const standin::Player after = veteran();
    EXPECT_FALSE(holds(after, 6084));
    EXPECT_EQ(before.profile().gold() + 20, after.profile().gold());
    EXPECT_EQ(standin::ErrorCodes::kNoProp,
              standintest::sendSigned(port(), login, "POST", "/gifts", "type=6084&").errorCode());
}

TEST_F(PropRoutesTest, APackWithoutContentsIsRefusedAndKept)
{
    Login login = logInVeteran();
    // Using one 6014 first leaves 2 of the veteran's 3. The prop is still held, so the refusal
    // that follows is for having no contents and not for a missing prop.
    ASSERT_EQ(702, standintest::sendSigned(port(), login, "POST", "/props/6014", "_method=delete&").envelope().id());
    EXPECT_EQ(standin::ErrorCodes::kNoContents,
              standintest::sendSigned(port(), login, "POST", "/treasures", "type=6014&").errorCode());
    // The count is still 2: the contents are looked up before anything is taken.
    EXPECT_EQ(2, countOf(veteran(), 6014));
    // The form has kind where type is expected, so it names no prop type at all.
    EXPECT_EQ(standin::ErrorCodes::kBadForm,
              standintest::sendSigned(port(), login, "POST", "/treasures", "kind=6001&").errorCode());
}

} // namespace
