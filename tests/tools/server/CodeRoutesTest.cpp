/*
 * Drives the chat, gift code and invite code routes over HTTP and compares the replies with the
 * world the server holds afterwards. A refused request is read as an error code, an accepted one
 * as an envelope whose data parses into a game message. player() reads the world anew on every
 * call, so values taken before and after a request show what that request changed. Requests within
 * a test build on one another, so their order matters.
 */
#include "CodeRules.h"
#include "ErrorCodes.h"
#include "StandInTest.h"

#include "game.pb.h"

#include <string>

using standintest::Login;

namespace {

const char kChatterId[] = "1010";
const char kVeteranId[] = "1001";

class CodeRoutesTest : public StandInTest
{
protected:
    Login logInChatter() { return standintest::logIn(port(), "chat@example.com", "chat123"); }

    // Returns a copy because the world it searches is local to the call. An unknown id records a
    // failure without stopping the test, which then goes on with an empty player.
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

    // An absent entry and an entry with num 0 both give 0, so a test that cares whether the entry
    // is gone has to look at props_size() too.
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

    int sendChat(Login& login) { return standintest::sendSigned(port(), login, "POST", "/chats", "text=hi&").errorCode(); }

    // The segment goes into the path as it stands, so the caller escapes it. The removal travels
    // as a POST whose form names the delete method.
    standintest::HttpReply takeCode(Login& login, const std::string& segment)
    {
        return standintest::sendSigned(port(), login, "POST", "/codes/" + segment, "_method=delete&");
    }
};

TEST_F(CodeRoutesTest, EachChatLineSpendsOneChatItemAndNoneLeftIsRefused)
{
    Login login = logInChatter();
    EXPECT_EQ(0, sendChat(login));
    EXPECT_EQ(1, propCount(player(kChatterId), standin::CodeRules::kChatItem));
    EXPECT_EQ(0, sendChat(login));
    EXPECT_EQ(0, player(kChatterId).props_size()) << "the spent item leaves the bag";
    // Counted after the two accepted lines, so the refused third one must leave the number as it
    // is.
    const int lines = server().world().chats_size();
    EXPECT_EQ(standin::ErrorCodes::kNoChatItem, sendChat(login));
    EXPECT_EQ(lines, server().world().chats_size());
}

TEST_F(CodeRoutesTest, AGiftCodeGrantsItsGiftsOnceAndUnknownCodesAreRefused)
{
    Login chatter = logInChatter();
    const int silver = player(kChatterId).profile().silver();
    game::m_codes_destroy taken;
    ASSERT_TRUE(taken.ParseFromString(takeCode(chatter, "GIFT2014").envelope().data()));
    ASSERT_EQ(3, taken.gifts_size());
    EXPECT_EQ(silver + 500, player(kChatterId).profile().silver());
    EXPECT_EQ(2, propCount(player(kChatterId), 6001));
    Login veteran = logInVeteran();
    // The veteran tries the code the chatter has just taken, which shows that it is used up for
    // everyone. The last segment decodes to "WEL/COME?", and its escaped slash must still end in
    // an unknown code.
    const struct
    {
        const char* segment;
        int code;
    } refused[] = {{"GIFT2014", standin::ErrorCodes::kUnknownCode},
                   {"NOSUCHCODE", standin::ErrorCodes::kUnknownCode},
                   {"WEL%2FCOME%3F", standin::ErrorCodes::kUnknownCode}};
    for (const auto& c : refused)
    {
        EXPECT_EQ(c.code, takeCode(veteran, c.segment).errorCode()) << c.segment;
    }
}

TEST_F(CodeRoutesTest, AnEscapedSegmentIsDecodedIntoOneCode)
{
    EXPECT_EQ("A/B?C D", standin::CodeRules::codeOfSegment("A%2FB%3FC%20D"));
    // A percent sign that is not followed by two hex digits stays in the code unchanged.
    EXPECT_EQ("100%", standin::CodeRules::codeOfSegment("100%"));
    EXPECT_EQ("%zz", standin::CodeRules::codeOfSegment("%zz"));
}

TEST_F(CodeRoutesTest, AnInviteCodeIsStoredOnceAndCarriedByTheNextLogin)
{
    Login chatter = logInChatter();
    // The chatter's own code has an error of its own, while an empty code counts as an unknown
    // one.
    const struct
    {
        const char* code;
        int error;
    } refused[] = {{"CHAT1010", standin::ErrorCodes::kOwnInvite}, {"NOBODY", standin::ErrorCodes::kUnknownInvite},
                   {"", standin::ErrorCodes::kUnknownInvite}};
    for (const auto& c : refused)
    {
        EXPECT_EQ(c.error,
                  standintest::sendSigned(port(), chatter, "POST", "/users/invite", std::string("code=") + c.code + "&")
                      .errorCode())
            << c.code;
    }
    EXPECT_FALSE(player(kChatterId).has_invited_code());
    game::m_users_invite accepted;
    ASSERT_TRUE(accepted.ParseFromString(
        standintest::sendSigned(port(), chatter, "POST", "/users/invite", "code=VET1001&").envelope().data()));
    ASSERT_EQ(1, accepted.gifts_size());
    EXPECT_EQ("VET1001", player(kChatterId).invited_code());
    // The code is still valid, so this refusal comes from the one already stored.
    EXPECT_EQ(standin::ErrorCodes::kInvitedBefore,
              standintest::sendSigned(port(), chatter, "POST", "/users/invite", "code=VET1001&").errorCode());
    game::m_sessions_create again;
    const standintest::HttpReply login =
        standintest::send(port(), "POST", "/sessions", "email=chat@example.com&password=chat123&", {});
    ASSERT_TRUE(again.ParseFromString(login.envelope().data()));
    EXPECT_EQ("VET1001", again.be_invited_code());
    EXPECT_FALSE(player(kVeteranId).has_invited_code());
}

} // namespace
