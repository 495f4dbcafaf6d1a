#include "ErrorCodes.h"
#include "SocialRules.h"
#include "StandInTest.h"

#include "game.pb.h"

#include <string>

using standintest::Login;

namespace {

// These ids have to match the accounts used to log in, because the tests post under an account and
// look up the result by id.
const char kPostmanId[] = "1007";
const char kVeteranId[] = "1001";

class SocialRoutesTest : public StandInTest
{
protected:
    Login logInPostman() { return standintest::logIn(port(), "postman@example.com", "postman123"); }

    // Returns a copy of the player as of this call, so it has to be called again after a post. A
    // missing player is recorded as a failure, but the test carries on with an empty one: the
    // fatal assertions of GoogleTest cannot be used in a function that returns a value.
    standin::Player player(const std::string& id)
    {
        const standin::PlayerWorld world = server().world();
        for (const standin::Player& each : world.players())
        {
            if (each.profile().id() == id)
            {
                return each;
            }
        }
        ADD_FAILURE() << "no player " << id;
        return standin::Player();
    }

    // The pointer leads into the given owner, so the owner must be kept in a variable for as long
    // as the mail is used. It is null when no mail has that id.
    static const game::Message* mail(const standin::Player& owner, int id)
    {
        for (const game::Message& each : owner.mail())
        {
            if (each.id() == id)
            {
                return &each;
            }
        }
        return nullptr;
    }

    // A prop the player does not hold counts as 0, so a test can compare counts without first
    // asking whether the prop is there.
    static int propCount(const standin::Player& owner, int type)
    {
        for (const game::Prop& prop : owner.props())
        {
            if (prop.prop_type() == type)
            {
                return prop.num();
            }
        }
        return 0;
    }
};

// The same request is sent twice. The second is still answered with a proper message but with no
// gifts, and the silver has risen by 1000 and not by 2000, so the package was paid once. The open
// mark on the mail is stored as well.
TEST_F(SocialRoutesTest, TakingAMailGrantsItsPackageOnceAndMarksItTaken)
{
    Login login = logInPostman();
    const int before = player(kPostmanId).profile().silver();
    game::m_messages_update first;
    ASSERT_TRUE(first.ParseFromString(
        standintest::sendSigned(port(), login, "POST", "/messages/12", "_method=put&message_type=2&").envelope().data()));
    ASSERT_EQ(3, first.gifts_size());
    EXPECT_EQ(21001, first.gifts(1).gift_type());
    game::m_messages_update second;
    ASSERT_TRUE(second.ParseFromString(
        standintest::sendSigned(port(), login, "POST", "/messages/12", "_method=put&message_type=2&").envelope().data()));
    EXPECT_EQ(0, second.gifts_size());
    const standin::Player after = player(kPostmanId);
    EXPECT_EQ(before + 1000, after.profile().silver());
    EXPECT_EQ(2, propCount(after, 6000));
    EXPECT_EQ(1, mail(after, 12)->open());
}

// Without a listed package the mail still gives something: a single gift of type 6001, which ends
// up among the player's props with a count of 1.
TEST_F(SocialRoutesTest, AMailOfNoListedPackageGrantsItsGiftType)
{
    Login login = logInPostman();
    game::m_messages_update taken;
    ASSERT_TRUE(taken.ParseFromString(
        standintest::sendSigned(port(), login, "POST", "/messages/16", "_method=put&message_type=6&").envelope().data()));
    ASSERT_EQ(1, taken.gifts_size());
    EXPECT_EQ(6001, taken.gifts(0).gift_type());
    EXPECT_EQ(1, propCount(player(kPostmanId), 6001));
}

TEST_F(SocialRoutesTest, AWrittenMessageReachesTheAddresseeNamingItsSenderAndLongOnesAreRefused)
{
    Login login = logInPostman();
    // Twenty characters of three bytes each in UTF-8, 60 bytes in all. They are accepted and one
    // more letter is refused, so the limit counts characters and not bytes.
    const std::string twenty = "一二三四五六七八九十一二三四五六七八九十";
    EXPECT_EQ(1203, standintest::sendSigned(port(), login, "POST", "/messages",
                                            "user_id=1001&content=" + twenty + "&")
                        .envelope()
                        .id());
    const standin::Player veteran = player(kVeteranId);
    // New mail is added at the end, so the last one is the message just sent. Its content is
    // compared with the sender's name and not with the posted text.
    const game::Message& written = veteran.mail(veteran.mail_size() - 1);
    EXPECT_EQ("驿使", written.content());
    EXPECT_EQ(kPostmanId, written.sender_id());
    EXPECT_EQ(1, written.message_type());
    EXPECT_EQ(standin::ErrorCodes::kBadForm,
              standintest::sendSigned(port(), login, "POST", "/messages", "user_id=1001&content=" + twenty + "x&")
                  .errorCode());
    EXPECT_EQ(standin::ErrorCodes::kUnknownPlayer,
              standintest::sendSigned(port(), login, "POST", "/messages", "user_id=nobody&content=hi&").errorCode());
}

// A rank above 0 stands for a won battle, which is what brings the fragment. The reply names the
// gift and the stored player must hold the same type, so a fragment that is announced but not
// granted is caught.
TEST_F(SocialRoutesTest, AWonCounterAttackAnswersTheBattleAndGrantsTheFragment)
{
    Login login = logInPostman();
    game::m_fragments_create fought;
    ASSERT_TRUE(fought.ParseFromString(
        standintest::sendSigned(port(), login, "POST", "/fragments", "user_id=1003&frag_type=9002&").envelope().data()));
    ASSERT_GT(fought.battle().rank(), 0);
    EXPECT_EQ(9002, fought.gift().gift_type());
    const standin::Player after = player(kPostmanId);
    ASSERT_EQ(1, after.fragments_size());
    EXPECT_EQ(9002, after.fragments(0).frag_type());
    EXPECT_EQ(standin::ErrorCodes::kUnknownPlayer,
              standintest::sendSigned(port(), login, "POST", "/fragments", "user_id=1002&frag_type=9002&").errorCode());
}

// The order of the posts matters. The postman begins with 49 friends, the first invite makes 50,
// and the next is refused. Dropping f01 brings the count back to 49, so the very invite that was
// refused now succeeds and fills the list again.
TEST_F(SocialRoutesTest, InvitesStopAtFiftyFriendsAndDropsFreeAPlace)
{
    Login login = logInPostman();
    ASSERT_EQ(49, player(kPostmanId).friends_size());
    EXPECT_EQ(1303, standintest::sendSigned(port(), login, "POST", "/relations", "user_id=1001&").envelope().id());
    EXPECT_EQ(standin::ErrorCodes::kFriendsFull,
              standintest::sendSigned(port(), login, "POST", "/relations", "user_id=1005&").errorCode());
    game::m_relations_destroy dropped;
    ASSERT_TRUE(dropped.ParseFromString(
        standintest::sendSigned(port(), login, "POST", "/relations/f01", "_method=delete&").envelope().data()));
    EXPECT_EQ(1, dropped.ok());
    EXPECT_EQ(1303, standintest::sendSigned(port(), login, "POST", "/relations", "user_id=1005&").envelope().id());
    EXPECT_EQ(50, player(kPostmanId).friends_size());
}

TEST_F(SocialRoutesTest, SearchFindsOtherPlayersByNameAndLeavesFriendsOut)
{
    Login login = logInPostman();
    game::m_relations_search found;
    // The key is one character of three bytes in percent-encoded UTF-8, so it has to be decoded
    // before it can match a name.
    ASSERT_TRUE(found.ParseFromString(
        standintest::sendSigned(port(), login, "POST", "/relations/search", "key=%E8%80%81&").envelope().data()));
    ASSERT_EQ(1, found.users_size());
    EXPECT_EQ(kVeteranId, found.users(0).id());
    // An empty key finds more than one player, which gives the loop something to check: the player
    // who searches must not appear in the results.
    game::m_relations_search everyone;
    ASSERT_TRUE(everyone.ParseFromString(
        standintest::sendSigned(port(), login, "POST", "/relations/search", "key=&").envelope().data()));
    EXPECT_GT(everyone.users_size(), 1);
    for (const game::Relation& user : everyone.users())
    {
        EXPECT_NE(kPostmanId, user.id());
    }
}

// Type 1 refuses the request in mail 3. The reply still names the asking player, 1005, but the
// veteran keeps a single friend, and the mail is marked as dealt with.
TEST_F(SocialRoutesTest, AnAcceptedRequestMakesAFriendAndARefusedOneOnlyMarksTheMail)
{
    Login login = logInVeteran();
    game::m_relations_accept refused;
    ASSERT_TRUE(refused.ParseFromString(
        standintest::sendSigned(port(), login, "POST", "/relations/accept", "message_id=3&type=1&").envelope().data()));
    EXPECT_EQ("1005", refused.id());
    standin::Player veteran = player(kVeteranId);
    EXPECT_EQ(1, veteran.friends_size());
    EXPECT_EQ(1, mail(veteran, 3)->open());
    EXPECT_EQ(standin::ErrorCodes::kUnknownMail,
              standintest::sendSigned(port(), login, "POST", "/relations/accept", "message_id=1&type=0&").errorCode());
}

// Type 0 accepts the same mail that the test above refuses. The veteran's one friend becomes two,
// and the asking player is added at the end, hence index 1.
TEST_F(SocialRoutesTest, AcceptingAddsTheAskingPlayer)
{
    Login login = logInVeteran();
    ASSERT_EQ(1304,
              standintest::sendSigned(port(), login, "POST", "/relations/accept", "message_id=3&type=0&").envelope().id());
    const standin::Player veteran = player(kVeteranId);
    ASSERT_EQ(2, veteran.friends_size());
    EXPECT_EQ("1005", veteran.friends(1).id());
}

} // namespace
