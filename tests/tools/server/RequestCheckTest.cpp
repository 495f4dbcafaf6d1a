/*
 * Checks which requests the server accepts and how it refuses the others, by error code and often
 * by log line. The sign table compares the signing function with fixed digests, and
 * SignedRequestTest sends those same digests to a session whose last beat is 6, so beats 7 and 8
 * are still fresh. An accepted request uses up its beat, so the order of calls within a test
 * matters. HostCheckTest covers the version header and the requests that come without headers.
 */
#include "ErrorCodes.h"
#include "RequestSignature.h"
#include "StandInTest.h"

#include "game.pb.h"

using standintest::HttpReply;
using standintest::Login;

namespace {

const char kVeteranId[] = "1001";
const char kToken[] = "tok42";

struct SignCase
{
    const char* name;
    const char* method;
    const char* path;
    // Part of what is signed; the server takes the sign only if this lies above the session's last
    // beat.
    long long beat;
    const char* sign;
};

// The digests hold only for kVeteranId and kToken, so changing either one invalidates them.
// SignedRequestTest picks entry 0 for sync() and entry 1 for fight(), so new cases belong at the
// end.
const SignCase kSignCases[] = {
    {"GetSyncWithCapitals", "GET", "/Users/Sync", 7, "4c4332b2565ff16a22dff1530eb13a7c"},
    {"PostTasks", "POST", "/tasks", 8, "d413518065b817086943b85fa1ec3758"},
};

class SignatureTable : public ::testing::TestWithParam<SignCase>
{
};

TEST_P(SignatureTable, MatchesTheGivenSign)
{
    const SignCase& c = GetParam();
    // The request body is not among the inputs, so fight() can send one without affecting its
    // sign.
    EXPECT_EQ(c.sign, standin::RequestSignature::sign(c.method, c.path, kVeteranId, c.beat, kToken));
}

INSTANTIATE_TEST_SUITE_P(Given, SignatureTable, ::testing::ValuesIn(kSignCases),
                         [](const ::testing::TestParamInfo<SignCase>& info) { return std::string(info.param.name); });

// The game's requests of the given sign cases, header by header, on a login of player 1001
// whose last beat was 6.
class SignedRequestTest : public StandInTest
{
protected:
    void SetUp() override
    {
        StandInTest::SetUp();
        m_session = server().openSession(kVeteranId, kToken, 6);
    }

    // Builds the headers by hand so that a test can spoil the sign, the token or the cookie alone
    // while the rest stays valid.
    HttpReply request(const std::string& method, const std::string& path, const std::string& sign,
                      const std::string& token, bool withCookie, const std::string& body = std::string())
    {
        std::vector<std::string> headers = {"ver: 1.0.0"};
        if (withCookie)
        {
            headers.push_back("Cookie: _session_id=" + m_session);
        }
        headers.push_back("token: " + token);
        headers.push_back("sign: " + sign);
        return standintest::send(port(), method, path, body, headers);
    }

    HttpReply sync() { return request("GET", "/Users/Sync", kSignCases[0].sign, kToken, true); }
    HttpReply fight() { return request("POST", "/tasks", kSignCases[1].sign, kToken, true, "task_type=2&"); }

    std::string m_session;
};

TEST_F(SignedRequestTest, GivenSignsAreAcceptedInBeatOrder)
{
    const HttpReply synced = sync();
    EXPECT_EQ(117, synced.envelope().id());
    const HttpReply fought = fight();
    EXPECT_EQ(601, fought.envelope().id());
}

TEST_F(SignedRequestTest, RepeatedBeatIsRefusedAndLogged)
{
    ASSERT_EQ(117, sync().envelope().id());
    ASSERT_EQ(601, fight().envelope().id());
    // The second fight carries beat 8 again, but the last beat is now 8 too, so the digest that
    // just passed is refused.
    EXPECT_EQ(standin::ErrorCodes::kWrongSign, fight().errorCode());
    EXPECT_TRUE(server().log().contains("refused POST /tasks: a sign of no beat after the last"));
}

TEST_F(SignedRequestTest, EarlierBeatAfterLaterOneIsRefused)
{
    // Beat 8 is accepted straight after 6, so gaps are allowed, but the skipped beat 7 is lost
    // with it.
    ASSERT_EQ(601, fight().envelope().id());
    EXPECT_EQ(standin::ErrorCodes::kWrongSign, sync().errorCode());
}

TEST_F(SignedRequestTest, WrongSignIsRefusedAndLogged)
{
    const HttpReply reply = request("GET", "/Users/Sync", "0123456789abcdef0123456789abcdef", kToken, true);
    EXPECT_EQ(9999, reply.envelope().id());
    EXPECT_EQ(standin::ErrorCodes::kWrongSign, reply.errorCode());
    EXPECT_TRUE(server().log().contains("refused GET /Users/Sync: a sign of no beat"));
}

TEST_F(SignedRequestTest, UnknownTokenIsRefusedAndLogged)
{
    // The sign is the accepted one for beat 7, which leaves the token as the only fault.
    EXPECT_EQ(standin::ErrorCodes::kWrongToken, request("GET", "/Users/Sync", kSignCases[0].sign, "tok43", true).errorCode());
    EXPECT_TRUE(server().log().contains("refused GET /Users/Sync: a token that is not the login's"));
}

TEST_F(SignedRequestTest, MissingCookieIsRefusedAndLogged)
{
    EXPECT_EQ(standin::ErrorCodes::kNoSession, request("GET", "/Users/Sync", kSignCases[0].sign, kToken, false).errorCode());
    EXPECT_TRUE(server().log().contains("refused GET /Users/Sync: no session cookie"));
}

// A restarted server has forgotten every login: the game must be told to log in again.
TEST_F(SignedRequestTest, CookieOfAnEndedLoginSaysTheSessionIsGone)
{
    server().dropSessions();
    EXPECT_EQ(standin::ErrorCodes::kSessionGone, sync().errorCode());
    EXPECT_TRUE(server().log().contains("refused GET /Users/Sync: a session cookie of no live login"));
}

TEST_F(SignedRequestTest, RefusalNamesTheFailedRequestsNetId)
{
    const HttpReply reply = request("GET", "/Users/Sync", "bad", kToken, true);
    game::m_error failure;
    ASSERT_TRUE(failure.ParseFromString(reply.envelope().data()));
    // 117 is the id a successful sync reply has; a refusal's envelope has id 9999 and carries the
    // request's own id inside m_error.
    EXPECT_EQ(117, failure.id());
}

using HostCheckTest = StandInTest;

TEST_F(HostCheckTest, AccountHostWantsExactlyVersionOne)
{
    EXPECT_EQ(101, standintest::sendToAccountHost(port(), "GET", "/servers?source=pp").envelope().id());
    EXPECT_EQ(standin::ErrorCodes::kVersionHeader,
              standintest::send(port(), "GET", "/servers?source=pp", "", {}).errorCode());
    EXPECT_EQ(standin::ErrorCodes::kVersionHeader,
              standintest::send(port(), "GET", "/servers?source=pp", "", {"ver: 1.0.1"}).errorCode());
    // The logged route leaves out the query string, so the text has no ?source=pp.
    EXPECT_TRUE(server().log().contains("refused GET /servers: the ver header is missing or not 1.0.0"));
}

TEST_F(HostCheckTest, BareGameRequestIsAcceptedOnlyOnTheLoginPath)
{
    const Login login = logInVeteran();
    EXPECT_FALSE(login.sessionId.empty());
    // With no headers at all a game path answers kUnsigned; with some headers but no ver it
    // answers kVersionHeader, as the last test here expects.
    EXPECT_EQ(standin::ErrorCodes::kUnsigned, standintest::send(port(), "GET", "/users/sync", "", {}).errorCode());
    EXPECT_TRUE(server().log().contains("refused GET /users/sync: a request without headers off the login path"));
}

TEST_F(HostCheckTest, SignedLoginIsCheckedLikeAnyGameRequest)
{
    Login login = logInVeteran();
    const HttpReply again =
        standintest::sendSigned(port(), login, "POST", "/sessions", "email=veteran@example.com&password=hero123&");
    EXPECT_EQ(104, again.envelope().id());
    login.token = "forged";
    EXPECT_EQ(standin::ErrorCodes::kWrongToken,
              standintest::sendSigned(port(), login, "POST", "/sessions", "email=x&").errorCode());
}

TEST_F(HostCheckTest, SignedRequestWithoutVersionHeaderIsRefused)
{
    const Login login = logInVeteran();
    // The sign is missing as well, so the expected code also fixes an order: the version header is
    // judged before the sign.
    const HttpReply reply = standintest::send(port(), "GET", "/users/sync", "",
                                              {"Cookie: _session_id=" + login.sessionId, "token: " + login.token});
    EXPECT_EQ(standin::ErrorCodes::kVersionHeader, reply.errorCode());
}

} // namespace
