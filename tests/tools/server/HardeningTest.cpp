/*
 * Sends the server requests that are too large, hold too many pairs, name no route or carry
 * credentials, and checks the status, the error code or the log that results. The log checks read
 * server().log() after the requests of the same test, so those requests have to come first.
 */
#include "ErrorCodes.h"
#include "StandInTest.h"

using standintest::HttpReply;
using standintest::Login;

namespace {

using HardeningTest = StandInTest;

TEST_F(HardeningTest, ListensOnLoopbackOnly)
{
    // A find result of 0 means the URL starts with this text; a match further in, or none, fails.
    EXPECT_EQ(0u, server().baseUrl().find("http://127.0.0.1:"));
    EXPECT_EQ(0u, server().pushUrl().find("ws://127.0.0.1:"));
}

TEST_F(HardeningTest, OversizedBodyIsRefused)
{
    // The five bytes of "text=" come on top of kMaxBodyBytes, so the body is five bytes over the
    // limit.
    const std::string body = "text=" + std::string(standin::StandInServer::kMaxBodyBytes, 'x');
    const HttpReply reply = standintest::send(port(), "POST", "/chats", body, {"ver: 1.0.0"});
    EXPECT_EQ(413, reply.status);
    EXPECT_TRUE(server().log().contains("refused POST: a request over the size limit"));
}

TEST_F(HardeningTest, FormOverThePairLimitIsRefused)
{
    std::string query;
    // Because of <= the loop runs kMaxPairs + 1 times, one pair over the limit.
    for (size_t i = 0; i <= standin::FormFields::kMaxPairs; ++i)
    {
        query += "a=1&";
    }
    EXPECT_EQ(standin::ErrorCodes::kBadForm, standintest::sendToAccountHost(port(), "GET", "/servers?" + query).errorCode());
}

TEST_F(HardeningTest, PasswordsAndTokensNeverReachTheLog)
{
    Login login = logInVeteran();
    // An empty token would be found at position 0 of every line and fail the search below.
    ASSERT_FALSE(login.token.empty());
    standintest::sendSigned(port(), login, "GET", "/users/sync");
    standintest::sendToAccountHost(port(), "POST", "/accounts/verify",
                                   "email=veteran@example.com&password=" + standintest::md5Hex("hero123") + "&");
    standintest::sendToAccountHost(port(), "POST", "/accounts",
                                   "email=a@b.c&password=s3cr3t&password_confirmation=s3cr3t&");
    // The session id and token are the live ones but the sign is made up, so what is logged for
    // such a request is searched too.
    standintest::send(port(), "GET", "/users/sync", "", {"ver: 1.0.0", "Cookie: _session_id=" + login.sessionId,
                                                        "token: " + login.token, "sign: " + std::string(32, 'f')});
    for (const std::string& line : server().log().lines())
    {
        for (const std::string& secret : {std::string("hero123"), standintest::md5Hex("hero123"), std::string("s3cr3t"),
                                          login.token, login.sessionId})
        {
            EXPECT_EQ(std::string::npos, line.find(secret)) << line;
        }
    }
}

TEST_F(HardeningTest, UnknownPathIsNotFound)
{
    EXPECT_EQ(404, standintest::sendToAccountHost(port(), "GET", "/nowhere").status);
    EXPECT_EQ(404, standintest::sendToAccountHost(port(), "POST", "/cards/c1", "_method=patch&").status);
}

} // namespace
