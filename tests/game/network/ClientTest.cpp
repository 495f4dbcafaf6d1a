#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Awaiting.h"
#include "CCConfiguration.h"
#include "CCDirector.h"
#include "FixedStepClock.h"
#include "Game/Record/PlayerRecord.h"
#include "LocalHttpServer.h"
#include "LogCapture.h"
#include "ScopedSetting.h"
#include "StandInFixture.h"
#include "TempDir.h"
#include "network/Client.h"
#include "network/GameEvent.h"
#include "network/MD5.h"
#include "network/MessageCenter.h"
#include "network/MessageObserver.h"
#include "network/RequestData.h"
#include "network/ServerUrlPolicy.h"
#include "login.pb.h"
#include "support/user_default/CCUserDefault.h"

using engine2d::extension::CCHttpRequest;
using engine2d::extension::CCHttpResponse;

using testkit::ScopedSetting;

namespace {

const std::chrono::seconds kDeadline(10);
const char kPlayerId[] = "1001";
const char kToken[] = "secret-token-xyz";

// Builds the expected signatures with the same MD5 class the program has. That is meaningful
// because the reference digests below pin the class on its own.
std::string md5(const std::string& text)
{
    MD5 digest;
    digest.update(text);
    return digest.toString();
}

// Counts the transport-failure and account-host-failure events it is told about.
class FailureListener : public engine2d::CCObject
{
public:
    // The payload pointer is ignored; what matters is which of the two counters moves, since that
    // tells a game server failure from an account host failure.
    void onFailure(void*) { ++failures; }
    void onAccountHostFailure(void*) { ++accountHostFailures; }
    int failures = 0;
    int accountHostFailures = 0;
};

// The login reads the device id while it is called; a stored one keeps the stand-in's
// identifier file out of the user's own writable directory.
void withStoredDeviceId(const std::function<void()>& call)
{
    // The stored id is overwritten as soon as the call returns, so this works just for operations
    // that read it during the call and not in a later frame.
    engine2d::CCUserDefault::sharedUserDefault()->setStringForKey("uuid", "device-1");
    call();
    engine2d::CCUserDefault::sharedUserDefault()->setStringForKey("uuid", "");
}

class ClientTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_server.start(testkit::StandInFixture::Hosts::Both));
        // The listener is a fixture member, so it outlives TearDown, where MessageCenter is
        // purged. Both events go to the same object but to different methods.
        MessageCenter::getInstance()->addObserver(&m_listener, GameEvent::kTransportFailure,
                                                  message_selector(FailureListener::onFailure));
        MessageCenter::getInstance()->addObserver(&m_listener, GameEvent::kAccountHostFailure,
                                                  message_selector(FailureListener::onAccountHostFailure));
    }

    void TearDown() override
    {
        Client::purge();
        delete PlayerRecord::m_ptr;
        MessageCenter::purge();
        m_server.stop();
    }

    Client* client() { return Client::getInstance(); }

    // Runs frames until the condition holds or the deadline passes.
    bool runUntil(const std::function<bool()>& condition)
    {
        const auto frame = [this] {
            m_clock.step();
            engine2d::CCDirector::sharedDirector()->mainLoop();
        };
        return testkit::awaitWithSteps(condition, frame, kDeadline);
    }

    bool awaitReceived(size_t count)
    {
        return runUntil([&] { return m_server->received().size() >= count; });
    }

    // Takes the last element without checking for an empty list, so a successful awaitReceived has
    // to come first.
    standin::ReceivedRequest lastReceived() { return m_server->received().back(); }

    // The response the HTTP client would hand over, with the given header text and body.
    void complete(bool succeeded, const std::string& header, const std::string& body, const char* tag = "game")
    {
        // Builds the request and response by hand and calls the completion handler directly, so no
        // network or frame is involved and the effect can be checked as soon as this returns. The
        // tag travels on the request; the default marks it as a game request.
        CCHttpRequest* request = new CCHttpRequest();
        request->setTag(tag);
        CCHttpResponse* response = new CCHttpResponse(request);
        response->setSucceeded(succeeded);
        // Header and body are copied as plain character ranges without a terminating zero, so the
        // client has to go by their length.
        response->getResponseHeader()->assign(header.begin(), header.end());
        response->getResponseData()->assign(body.begin(), body.end());
        client()->onHttpRequestCompleted(nullptr, response);
        // Both objects were made with new, so this function gives up its own reference to each
        // once the handler has returned.
        response->release();
        request->release();
    }

    // A login the stand-in knows, with the client holding its cookie and the record its token.
    void logIn(int lastBeat)
    {
        const std::string session = m_server->openSession(kPlayerId, kToken, lastBeat);
        // The empty body logs a parse error but raises no failure event, so the listener's
        // counters stay as they were.
        complete(true, "HTTP/1.1 200 OK\r\nSet-Cookie: _session_id=" + session + "; path=/\r\n", "");
        PlayerRecord* record = PlayerRecord::GetSingletonPtr();
        record->setToken(kToken);
        record->setID(kPlayerId);
        record->setBeat(lastBeat);
    }

    testkit::StandInFixture m_server;
    FailureListener m_listener;
    testkit::FixedStepClock m_clock;
};

struct Md5Case
{
    const char* input;
    const char* digest;
};

// Makes a failing case print its input text instead of the raw bytes of the struct.
void PrintTo(const Md5Case& value, std::ostream* out)
{
    *out << '"' << value.input << '"';
}

class Md5SuiteTest : public ::testing::TestWithParam<Md5Case>
{
};

TEST_P(Md5SuiteTest, DigestMatchesTheReferenceSuite)
{
    // The expected digest is a character pointer, but the other side is a std::string, so the
    // contents are compared and not the addresses.
    EXPECT_EQ(GetParam().digest, md5(GetParam().input));
}

// Two inputs matter for block handling: 62 characters leave no room in MD5's 64-byte block for the
// padding byte and the 8-byte length, so a second block is needed, and 80 characters fill more
// than one block by themselves. The cases are named by index, Vector0 to Vector6, because the
// inputs are not valid test names.
INSTANTIATE_TEST_SUITE_P(
    Rfc1321, Md5SuiteTest,
    ::testing::Values(Md5Case{"", "d41d8cd98f00b204e9800998ecf8427e"}, Md5Case{"a", "0cc175b9c0f1b6a831c399e269772661"},
                      Md5Case{"abc", "900150983cd24fb0d6963f7d28e17f72"},
                      Md5Case{"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
                      Md5Case{"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
                      Md5Case{"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
                              "d174ab98d277d9f5a5611c2c9f419d9f"},
                      Md5Case{"1234567890123456789012345678901234567890"
                              "1234567890123456789012345678901234567890",
                              "57edf4a22be3c955ac49da2e2107b67a"}),
    [](const ::testing::TestParamInfo<Md5Case>& info) { return "Vector" + std::to_string(info.index); });

TEST(Md5Test, ToStringFinalisesOnceAndPiecesMatchTheWhole)
{
    MD5 digest;
    // The two pieces together make the suite's "message digest" input, so its digest must come
    // out. Asking twice covers finalising: padding the state a second time would change the second
    // result.
    digest.update("message ");
    digest.update("digest");
    EXPECT_EQ("f96b697d7cb7938d525a2f31aaf161d0", digest.toString());
    EXPECT_EQ("f96b697d7cb7938d525a2f31aaf161d0", digest.toString());
}

TEST(RequestDataTest, FieldsGoOutByKindThenByName)
{
    // Fields are added as b then a, yet a goes out first: single fields are sorted by name, then
    // come lists, then maps. A map entry becomes an id and num pair, so {"7", "3"} turns into
    // d[][id]=7&d[][num]=3&. Passing false leaves the map part out, and the trailing ampersand
    // stays in both forms.
    RequestData data;
    data.addField("b", "2");
    data.addField("a", "1");
    data.addFields("c", {"x", "y"});
    data.addMapFields("d", {{"7", "3"}});
    EXPECT_EQ("a=1&b=2&c[]=x&c[]=y&d[][id]=7&d[][num]=3&", data.encode(true));
    EXPECT_EQ("a=1&b=2&c[]=x&c[]=y&", data.encode(false));
}

TEST(RequestDataTest, PairFieldsKeepTheOrderGivenWhereMapFieldsGoByKey)
{
    RequestData data;
    // Both kinds get the same two entries, 9 before 1. The map puts key 1 first, while the pairs
    // keep 9 first. Maps also go out before pairs, although the pairs were added first here.
    data.addPairFields("p", {{"9", "1"}, {"1", "2"}});
    data.addMapFields("m", {{"9", "1"}, {"1", "2"}});
    EXPECT_EQ("m[][id]=1&m[][num]=2&m[][id]=9&m[][num]=1&p[][id]=9&p[][num]=1&p[][id]=1&p[][num]=2&",
              data.encode(true));
}

TEST(RequestDataTest, RepeatedNameKeepsItsFirstValue)
{
    RequestData data;
    data.addField("a", "first");
    // A second add under the same name is dropped, not merged: the single field stays "first", and
    // the list stays at its one element instead of growing to two.
    data.addField("a", "second");
    data.addFields("l", {"1"});
    data.addFields("l", {"2"});
    EXPECT_EQ("a=first&l[]=1&", data.encode(true));
}

TEST(RequestDataTest, ValuesAndKeysArePercentEncodedButUnreservedTextIsNot)
{
    RequestData data;
    // Without encoding, the ampersand and equals sign in this value would end the field and start
    // a second one named _method. Encoded as %26 and %3D, they stay part of the text.
    data.addField("text", "x&_method=delete");
    data.addField("receipt", "ab+/c=");
    data.addField("plain", "Az09-._~");
    // Keys of map entries are encoded like values, and a space becomes %20 rather than a plus. The
    // brackets that the encoder adds itself stay as they are.
    data.addMapFields("m", {{"k&1", "v 2"}});
    EXPECT_EQ("plain=Az09-._~&receipt=ab%2B%2Fc%3D&text=x%26_method%3Ddelete&m[][id]=k%261&m[][num]=v%202&",
              data.encode(true));
}

TEST_F(ClientTest, GetWithAnEmptyBagEndsInAQuestionMarkAndWithoutABagHasNone)
{
    // An empty bag and a null one are different: the first still adds the question mark, the
    // second leaves the path untouched and gives a POST an empty body. The indexes below rely on
    // the requests arriving in the order they were sent.
    RequestData empty;
    client()->send("/strengths/need", CCHttpRequest::kHttpGet, &empty);
    client()->send("/users/sync", CCHttpRequest::kHttpGet, nullptr);
    client()->send("/sieges", CCHttpRequest::kHttpPost, nullptr);
    ASSERT_TRUE(awaitReceived(3));
    const std::vector<standin::ReceivedRequest> received = m_server->received();
    EXPECT_EQ("/strengths/need?", received[0].target);
    EXPECT_EQ("/users/sync", received[1].target);
    EXPECT_EQ("", received[2].body);
}

TEST_F(ClientTest, BeforeATokenNoHeaderIsSentAndNoBeatUsed)
{
    // There was no logIn, so the record holds no token. Then even the version line is left out of
    // a game request, not just the token and signature.
    client()->request_sync();
    ASSERT_TRUE(awaitReceived(1));
    const standin::ReceivedRequest request = lastReceived();
    EXPECT_EQ(0u, request.headers.count("ver"));
    EXPECT_EQ(0u, request.headers.count("token"));
    EXPECT_EQ(0u, request.headers.count("sign"));
    // Reading the beat advances it: 1 means no request used one.
    EXPECT_EQ(1, PlayerRecord::GetSingletonPtr()->getBeat());
}

TEST_F(ClientTest, SignedRequestsCarryTheFourLinesAndConsecutiveBeats)
{
    logIn(5);
    client()->request_sync();
    client()->request_tasks_index();
    ASSERT_TRUE(awaitReceived(2));
    const std::vector<standin::ReceivedRequest> received = m_server->received();
    EXPECT_EQ("1.0.0", received[0].headers.at("ver"));
    EXPECT_EQ(kToken, received[0].headers.at("token"));
    // The signed text is the method and path, then ID, BEAT and TOKEN, each on its own line with
    // no newline after the last. Starting from beat 5, the first request signs with 6 and the
    // second with 7, so the beat advances once per signed request.
    EXPECT_EQ(md5(std::string("GET /users/sync\nID=") + kPlayerId + "\nBEAT=6\nTOKEN=" + kToken),
              received[0].headers.at("sign"));
    EXPECT_EQ(md5(std::string("GET /tasks\nID=") + kPlayerId + "\nBEAT=7\nTOKEN=" + kToken),
              received[1].headers.at("sign"));
    EXPECT_EQ("_session_id=" + client()->getSessionId(), received[0].headers.at("Cookie"));
    EXPECT_FALSE(m_server->log().contains("refused")) << "the stand-in did not accept the signature";
}

TEST_F(ClientTest, PathWithCapitalsKeepsThemInTheUrlOnly)
{
    logIn(0);
    // The path is lowered for the signature but sent as given, so whoever checks the signature has
    // to lower the path too. The method stays in capitals on both sides.
    client()->send("/Users/Sync", CCHttpRequest::kHttpGet, nullptr);
    ASSERT_TRUE(awaitReceived(1));
    const standin::ReceivedRequest request = lastReceived();
    EXPECT_EQ("/Users/Sync", request.target);
    EXPECT_EQ(md5(std::string("GET /users/sync\nID=") + kPlayerId + "\nBEAT=1\nTOKEN=" + kToken),
              request.headers.at("sign"));
}

// The lines a request carries beyond the transfer's own, in the order they went out.
std::vector<std::string> gameLines(const testkit::LocalHttpServer::SeenRequest& request)
{
    std::vector<std::string> lines;
    for (const std::string& line : request.headers)
    {
        for (const char* name : {"ver:", "Cookie:", "token:", "sign:"})
        {
            // Compares just the start of the line, and case counts: a header whose name merely
            // contains "token:" further along is not picked up.
            if (line.compare(0, std::string(name).size(), name) == 0)
            {
                lines.push_back(line);
            }
        }
    }
    return lines;
}

TEST_F(ClientTest, HeaderLinesGoOutInTheirOrder)
{
    testkit::LocalHttpServer recorder;
    logIn(0);
    client()->setServerURL(recorder.url(""));
    client()->send("/users/sync", CCHttpRequest::kHttpGet, nullptr);
    // Points account requests at the same recorder until the end of the test. The path is the same
    // kind of GET, so what differs between the two requests is the sending method.
    ScopedSetting accountHost(Client::kAccountHostSetting, recorder.url(""));
    client()->sendLogin("/alerts", CCHttpRequest::kHttpGet, nullptr);
    ASSERT_TRUE(runUntil([&] { return recorder.requests().size() >= 2; }));
    const std::vector<testkit::LocalHttpServer::SeenRequest> seen = recorder.requests();
    const std::string sign = md5(std::string("GET /users/sync\nID=") + kPlayerId + "\nBEAT=1\nTOKEN=" + kToken);
    EXPECT_EQ((std::vector<std::string>{"ver: 1.0.0", "Cookie: _session_id=" + client()->getSessionId(),
                                        std::string("token: ") + kToken, "sign: " + sign}),
              gameLines(seen[0]));
    // Even with a token, cookie and beat at hand, an account request carries the version line and
    // none of the login's data.
    EXPECT_EQ((std::vector<std::string>{"ver: 1.0.0"}), gameLines(seen[1]));
}

struct CookieCase
{
    const char* name;
    const char* header;
    // The session id the client should hold after reading the header, which is the earlier "old"
    // where the header is rejected.
    const char* expected;
};

void PrintTo(const CookieCase& value, std::ostream* out)
{
    *out << value.name;
}

class ClientCookieTest : public ClientTest, public ::testing::WithParamInterface<CookieCase>
{
};

TEST_P(ClientCookieTest, SessionCookieIsKeptOnlyWhenWellFormed)
{
    // A first, valid cookie gives the client something to lose: a rejected header then shows as
    // "old" still being there, which an initially empty id could not show.
    complete(true, "HTTP/1.1 200 OK\r\nSet-Cookie: _session_id=old; path=/\r\n", "");
    complete(true, GetParam().header, "");
    EXPECT_EQ(GetParam().expected, client()->getSessionId());
}

// The first three are rejected: a value with no closing semicolon, an empty value, and a cookie
// name at the very first character of the header text. The last one is well formed and replaces
// "old" with f00d, cut at the semicolon.
INSTANTIATE_TEST_SUITE_P(
    Cookies, ClientCookieTest,
    ::testing::Values(CookieCase{"NoSemicolon", "HTTP/1.1 200 OK\r\nSet-Cookie: _session_id=abc", "old"},
                      CookieCase{"SemicolonRightAfter", "HTTP/1.1 200 OK\r\nSet-Cookie: _session_id=;", "old"},
                      CookieCase{"AtTheVeryStart", "_session_id=abc;", "old"},
                      CookieCase{"NormalValue", "HTTP/1.1 200 OK\r\nSet-Cookie: _session_id=f00d; path=/", "f00d"}),
    [](const ::testing::TestParamInfo<CookieCase>& info) { return info.param.name; });

TEST_F(ClientTest, EmptyBodyLogsAParseErrorAndRaisesNothing)
{
    testkit::LogCapture log;
    // The transfer itself succeeded, and just its content is unusable. For a game request that is
    // a log line and not a transport failure, so the counter stays at zero.
    complete(true, "HTTP/1.1 200 OK\r\n", "");
    EXPECT_TRUE(log.contains("Engine2d: parse message error ."));
    EXPECT_EQ(0, m_listener.failures);
}

TEST_F(ClientTest, Status500OfAGameRequestRaisesTheFailureEvenAfterAnAccountRequest)
{
    standin::Fault fault;
    fault.kind = standin::Fault::Kind::Status500;
    // Faults are keyed by method and path, so the account request that follows is answered
    // normally.
    m_server->faults().set("GET /users/sync", fault);
    client()->request_sync();
    // Sent while the first request may still be open. If the client judged a failure by the latest
    // request instead of the one that failed, the event would be lost here.
    client()->request_alerts();
    // Waits for both the failure and the arrival of the second request, so the exact count below
    // is taken with both requests on their way.
    ASSERT_TRUE(runUntil([&] { return m_listener.failures > 0 && m_server->received().size() >= 2; }));
    EXPECT_EQ(1, m_listener.failures);
}

TEST_F(ClientTest, FailedAccountRequestRaisesOnlyTheAccountHostFailureEvenBeforeAGameRequest)
{
    standin::Fault fault;
    fault.kind = standin::Fault::Kind::Status500;
    m_server->faults().set("GET /alerts", fault);
    testkit::LogCapture log;
    // The mirror image of the previous test: now the account request fails, and a game request
    // follows it. A mix-up between the two would show as a game server failure.
    client()->request_alerts();
    client()->request_sync();
    // The log line ends the wait whichever event the failure raised, so a wrong event shows up as
    // a wrong count and not as a timeout.
    ASSERT_TRUE(runUntil([&] { return log.contains("Engine2d: response failed") && m_server->received().size() >= 2; }));
    EXPECT_EQ(0, m_listener.failures);
    EXPECT_EQ(1, m_listener.accountHostFailures);
}

// Every way the account host can fail the server list ends in the one event the login
// answers with its message, and never in the game server's.
TEST_F(ClientTest, AccountHostFailureOfEveryKindRaisesItsEvent)
{
    testkit::LocalHttpServer garbageHost;
    const char* faults[] = {"GET /servers=500", "GET /servers=close", "GET /servers=empty", nullptr};
    for (const char* spec : faults)
    {
        // Lives for one pass of the loop, so the account host setting applies to the garbage case
        // and is put back when the pass ends.
        std::unique_ptr<ScopedSetting> host;
        if (spec)
        {
            std::string route;
            standin::Fault fault;
            // Splits the text at hand into a route and a fault, such as "GET /servers=500" into
            // the route "GET /servers" and a status 500.
            ASSERT_TRUE(standin::FaultPlan::parse(spec, route, fault)) << spec;
            m_server->faults().set(route, fault);
        }
        else
        {
            // A 200 whose body is no reply envelope: the echo of the request line.
            host.reset(new ScopedSetting(Client::kAccountHostSetting, garbageHost.url("")));
        }
        // The counter keeps growing over the four cases, so each one is measured from its own
        // start and must add exactly one.
        const int before = m_listener.accountHostFailures;
        client()->request_server_list();
        EXPECT_TRUE(runUntil([&] { return m_listener.accountHostFailures == before + 1; })) << (spec ? spec : "garbage");
        // Removes this pass's fault, so the next case runs under its own fault alone.
        m_server->faults().clear();
    }
    // Shows that the last case really went to the garbage host, and that the client did not try a
    // second time.
    EXPECT_EQ(1u, garbageHost.requests().size());
    EXPECT_EQ(0, m_listener.failures);
}

// A redirect is a failed request: the password, device id, token and signature never go on
// to the host it names.
TEST_F(ClientTest, RedirectsAreNotFollowedForGameOrAccountRequests)
{
    testkit::LocalHttpServer elsewhere;
    testkit::LocalHttpServer redirecting;
    redirecting.redirectEverythingTo(elsewhere.url(""));
    // Both hosts now point to the redirecting server, so account and game requests alike meet the
    // redirect.
    ScopedSetting accountHost(Client::kAccountHostSetting, redirecting.url(""));
    client()->setServerURL(redirecting.url(""));
    // The login goes to the game server, although it carries a password, while the registration
    // goes to the account host. With the later sync that makes two game failures and one account
    // host failure, the numbers awaited below.
    withStoredDeviceId([&] { client()->request_login("a@b", "hunter2-pass"); });
    client()->request_register("a@b", "hunter2-pass");
    logIn(0);
    client()->request_sync();
    ASSERT_TRUE(runUntil([&] { return m_listener.failures == 2 && m_listener.accountHostFailures == 1; }));
    EXPECT_EQ(3u, redirecting.requests().size());
    // The sync is the third request and the first one sent after logIn, so it is the one with a
    // token. Checking for it shows that there was a token to leak when the redirect came back.
    EXPECT_TRUE(redirecting.requests()[2].hasHeader(std::string("token: ") + kToken));
    EXPECT_TRUE(elsewhere.requests().empty());
}

// The reply cap of the engine's settings holds for the game's replies: past it the request
// fails like any other.
TEST_F(ClientTest, ReplyPastTheCapIsAFailedRequest)
{
    testkit::TempDir settingsDir;
    // The cap is read from an engine settings file, so the test writes one into a temporary
    // directory and loads it before the request goes out.
    const std::string settings = settingsDir.writeFile(
        "settings.plist",
        "<plist version=\"1.0\"><dict><key>engine2d.http.max_reply_bytes</key><integer>1024</integer></dict></plist>");
    engine2d::CCConfiguration::sharedConfiguration()->loadConfigFile(settings.c_str());
    testkit::LocalHttpServer echo;
    client()->setServerURL(echo.url(""));
    testkit::LogCapture log;
    // The text alone is 2000 characters, so what the echo server sends back goes past the cap of
    // 1024 bytes.
    client()->request_chat(std::string(2000, 'x').c_str());
    EXPECT_TRUE(runUntil([&] { return m_listener.failures == 1; }));
    EXPECT_EQ(1, log.countContaining("error buffer: reply larger than 1024 bytes"));
    // The configuration is shared by the whole process, so it is dropped here to keep the small
    // cap out of later tests. The checks above are non-fatal, so this line runs even when they
    // fail.
    engine2d::CCConfiguration::purgeConfiguration();
}

struct ServerUrlCase
{
    const char* url;
    bool accepted;
    bool acceptedWithPlainHttpAllowed;
};

// Each address is tried without and with the development setting that allows plain ones.
void expectAcceptance(const std::vector<ServerUrlCase>& cases, bool (*accepts)(const std::string&))
{
    // The first check runs before the setting exists. The setting is scoped to one pass of the
    // loop, so the next address again starts without it.
    for (const ServerUrlCase& c : cases)
    {
        EXPECT_EQ(c.accepted, accepts(c.url)) << c.url;
        ScopedSetting allowed(ServerUrlPolicy::kAllowPlainHttpSetting, "1");
        EXPECT_EQ(c.acceptedWithPlainHttpAllowed, accepts(c.url)) << c.url << " (plain http allowed)";
    }
}

TEST(ServerUrlPolicyTest, OnlyHttpsOrAllowedPlainHttpUrlsAreAccepted)
{
    expectAcceptance({
        {"https://game.example.com", true, true},
        {"https://game.example.com:8443/api", true, true},
        {"http://127.0.0.1:3000", true, true},
        {"http://localhost:3000", true, true},
        {"http://game.example.com", false, true},
        {"HTTP://game.example.com", false, true},
        {"ftp://game.example.com", false, false},
        {"file:///etc/passwd", false, false},
        {"game.example.com", false, false},
        {"", false, false},
        {"https://", false, false},
    }, &ServerUrlPolicy::accepts);
}

TEST(ServerUrlPolicyTest, OnlyWssOrAllowedPlainPushAddressesAreAccepted)
{
    // An address without a scheme counts as a plain one: it passes for the loopback host and needs
    // the setting elsewhere. The host is compared as a whole, so 127.0.0.1.example.com is not
    // loopback although it begins like it. Unlike a server URL, an empty address passes once the
    // setting is on.
    expectAcceptance({
        {"wss://push.example.com/socket", true, true},
        {"wss://push.example.com:8443", true, true},
        {"ws://127.0.0.1:4000/push", true, true},
        {"ws://localhost/push", true, true},
        {"127.0.0.1:4000/push", true, true},
        {"ws://push.example.com/socket", false, true},
        {"push.example.com/socket", false, true},
        {"ws://127.0.0.1.example.com/push", false, true},
        {"", false, true},
    }, &ServerUrlPolicy::acceptsPushAddress);
}

// A server the client may not use never reaches the list the login offers.
TEST_F(ClientTest, ServerListKeepsOnlyTheServersWithAcceptedAddresses)
{
    game::m_servers list;
    list.set_version("1");
    const char* urls[] = {"https://a.example.com", "http://b.example.com", "javascript:alert(1)", "http://127.0.0.1:9"};
    for (const char* url : urls)
    {
        game::m_server* server = list.add_servers();
        // Id and URL are the same text here, so a kept server can be recognised by its URL.
        server->set_id(url);
        server->set_url(url);
        server->set_power(0);
        server->set_name("n");
    }
    game::m_message envelope;
    // The id under which parseMessage treats the payload as the server list.
    envelope.set_id(101);
    list.SerializeToString(envelope.mutable_data());
    client()->parseMessage(envelope);
    std::vector<std::string> kept;
    for (const game::m_server* server : *client()->getServers())
    {
        kept.push_back(server->url());
    }
    // The https address and the loopback one stay, in the order of the reply; the plain remote
    // address and the javascript one are dropped. One bad entry does not spoil the rest of the
    // list.
    EXPECT_EQ((std::vector<std::string>{"https://a.example.com", "http://127.0.0.1:9"}), kept);
}

TEST_F(ClientTest, RefusedConnectionRaisesTheFailureForAGameRequestOnly)
{
    testkit::LogCapture log;
    // A loopback address, so the client may use it over plain http, and the request fails at the
    // connection and not at the address check.
    client()->setServerURL("http://127.0.0.1:1");
    client()->request_sync();
    ASSERT_TRUE(runUntil([&] { return m_listener.failures == 1; }));
    // Emptied so that the wait below can be met just by a line logged after this point, from the
    // account request.
    log.clear();
    ScopedSetting refused(Client::kAccountHostSetting, "http://127.0.0.1:1");
    client()->request_alerts();
    ASSERT_TRUE(runUntil([&] { return log.contains("Engine2d: response failed"); }));
    // Still the one failure of the game request; the refused account request has added nothing to
    // this counter.
    EXPECT_EQ(1, m_listener.failures);
}

TEST_F(ClientTest, NoSelectedServerSendsNeitherChatListNorNotices)
{
    // These three requests name the selected server in their parameters, and none is selected, so
    // they are dropped without being sent.
    client()->request_chat_list();
    client()->request_chat_list(3);
    client()->request_notices(3);
    // Needs no server and is sent last. Its arrival gives the dropped ones time to show up, so a
    // total of one means that nothing else went out.
    client()->request_alerts();
    ASSERT_TRUE(awaitReceived(1));
    EXPECT_EQ(1u, m_server->received().size());
}

TEST_F(ClientTest, EmptyListsSendNothingWhereTheOperationSaysSo)
{
    // An empty list makes these calls do nothing, unlike the fragment list request, which still
    // goes out with an empty list.
    client()->request_team_update_orders({});
    client()->request_equip_sell({});
    client()->request_alerts();
    ASSERT_TRUE(awaitReceived(1));
    // Had either empty call been sent, it would have been the first to arrive and so would stand
    // here in place of /alerts.
    EXPECT_EQ("/alerts", lastReceived().target);
}

TEST_F(ClientTest, LogsShowNoPasswordTokenOrReceipt)
{
    // Capture starts before logIn, so lines logged while the token and cookie are being set up are
    // searched as well.
    testkit::LogCapture log;
    logIn(0);
    client()->request_login("veteran@example.com", "hunter2-pass");
    client()->request_change_password("veteran@example.com", "old-pass-1", "new-pass-2");
    client()->request_recharge("gold_100", "UkVDRUlQVA==");
    client()->request_message_YaoQin("INVITE77");
    ASSERT_TRUE(awaitReceived(3));
    for (const std::string& line : log.lines())
    {
        // The address is looked for both plain and percent-encoded, as it would appear in a form
        // body. The receipt is given without its trailing equals signs, so it is found whether or
        // not those were encoded.
        for (const char* secret : {"hunter2-pass", "old-pass-1", "new-pass-2", "UkVDRUlQVA", kToken, "INVITE77",
                                   "veteran@example.com", "veteran%40example.com"})
        {
            EXPECT_EQ(std::string::npos, line.find(secret)) << line;
        }
    }
}

struct OperationCase
{
    const char* name;
    // Any call on the client, arguments included, so one test body can serve operations with
    // different signatures.
    std::function<void(Client*)> call;
    // The method really sent. Deletes and updates go out as POST with a _method field of delete or
    // put, as the expected bodies show.
    const char* method;
    // Path and query together. No question mark means no field bag, a bare one an empty bag as in
    // /strengths/need?, and a filled bag ends in an ampersand as in /sieges/top?type=2&. Ids put
    // into the path are encoded: 4/2?x becomes 4%2F2%3Fx, so it cannot add a path segment or start
    // a query.
    const char* target;
    // The exact form text, so field order counts too. It is empty for the GET cases. Some POST
    // operations that have nothing to say send a=1 instead of an empty body.
    const char* body;
    // Decides whether a version line is expected, since that is the one header difference between
    // the two hosts before a token. Login is false here, unlike Register and ChangePassword.
    bool accountHost;
};

void PrintTo(const OperationCase& value, std::ostream* out)
{
    *out << value.name;
}

class ClientOperationTest : public ClientTest, public ::testing::WithParamInterface<OperationCase>
{
};

// Before a token: account-host requests carry the version line only, game requests nothing.
TEST_P(ClientOperationTest, StandInReceivesTheRequestAsBuilt)
{
    // The client is given the address of this local object, so the selection is set back to null
    // at the end, before the object goes out of scope.
    game::m_server server;
    server.set_id("s1");
    client()->setSelectedServer(&server);
    GetParam().call(client());
    ASSERT_TRUE(awaitReceived(1));
    const standin::ReceivedRequest request = lastReceived();
    EXPECT_EQ(GetParam().method, request.method);
    EXPECT_EQ(GetParam().target, request.target);
    EXPECT_EQ(GetParam().body, request.body);
    // Written as a count, so a missing header gives zero to compare instead of an exception from a
    // lookup.
    EXPECT_EQ(GetParam().accountHost ? 1u : 0u, request.headers.count("ver"));
    EXPECT_EQ(0u, request.headers.count("token"));
    EXPECT_EQ(0u, request.headers.count("sign"));
    EXPECT_FALSE(m_server->log().contains("undecodable form"));
    client()->setSelectedServer(nullptr);
}

// Optional arguments are not treated alike: an empty old card id drops its field, whereas an empty
// user id in the rank request is sent as user_id= and just null drops it. Sharing gives weixin for
// 2 and weibo for 1 and 3. With type 1, nowait leaves out its second argument; with type 0 it
// sends it as task_type. Team upgrade keeps the ghosts in the order given, g2 before g10, which
// sorting by text would reverse. The case names become test names.
INSTANTIATE_TEST_SUITE_P(
    Operations, ClientOperationTest,
    ::testing::Values(
        OperationCase{"ServerList", [](Client* c) { c->request_server_list(); }, "GET", "/servers?source=pp&", "", true},
        OperationCase{"ChatList", [](Client* c) { c->request_chat_list(); }, "GET", "/chats?server_id=s1&", "", true},
        OperationCase{"ChatListAfter", [](Client* c) { c->request_chat_list(9); }, "GET", "/chats?last_id=9&server_id=s1&", "", true},
        OperationCase{"Register", [](Client* c) { c->request_register("a@b", "pw"); }, "POST", "/accounts", "email=a%40b&password=pw&password_confirmation=pw&source=pp&", true},
        OperationCase{"ChangePassword", [](Client* c) { c->request_change_password("a@b", "old", "new"); }, "POST", "/accounts/change_password", "email=a%40b&old_password=old&password=new&password_confirmation=new&", true},
        OperationCase{"Login", [](Client* c) { withStoredDeviceId([&] { c->request_login("a@b", "pw"); }); }, "POST", "/sessions", "email=a%40b&password=pw&source=pp&udid=device-1&", false},
        OperationCase{"Chat", [](Client* c) { c->request_chat("x&_method=delete"); }, "POST", "/chats", "text=x%26_method%3Ddelete&", false},
        OperationCase{"SelectHero", [](Client* c) { c->request_select_hero(3); }, "POST", "/users/init", "card_type=3&", false},
        OperationCase{"SetName", [](Client* c) { c->request_set_name("Bo"); }, "POST", "/users/set_name", "name=Bo&", false},
        OperationCase{"ResetName", [](Client* c) { c->request_reset_name("Bo"); }, "POST", "/users/set_name", "name=Bo&prop_type=6071&", false},
        OperationCase{"GetAward", [](Client* c) { c->request_get_award(); }, "POST", "/users/get_award", "a=1&", false},
        OperationCase{"Relations", [](Client* c) { c->request_relations(); }, "GET", "/relations", "", false},
        OperationCase{"RelationsSearch", [](Client* c) { c->request_relations_search("k"); }, "POST", "/relations/search", "key=k&", false},
        OperationCase{"RelationsAdd", [](Client* c) { c->request_relations_add("42"); }, "POST", "/relations", "user_id=42&", false},
        OperationCase{"RelationsAbandon", [](Client* c) { c->request_relations_abandon("42"); }, "POST", "/relations/42", "_method=delete&", false},
        OperationCase{"RelationsAbandonOddId", [](Client* c) { c->request_relations_abandon("4/2?x"); }, "POST", "/relations/4%2F2%3Fx", "_method=delete&", false},
        OperationCase{"RelationsAccept", [](Client* c) { c->request_relations_accep(5, 1); }, "POST", "/relations/accept", "message_id=5&type=1&", false},
        OperationCase{"Messages", [](Client* c) { c->request_messages(); }, "GET", "/messages", "", false},
        OperationCase{"MessagesPut", [](Client* c) { c->request_messages_Put(8, 2); }, "POST", "/messages/8", "_method=put&message_type=2&", false},
        OperationCase{"MessagesContent", [](Client* c) { c->request_messages_Content("7", "hi"); }, "POST", "/messages", "content=hi&user_id=7&", false},
        OperationCase{"Crusades", [](Client* c) { c->request_crusades(); }, "GET", "/crusades", "", false},
        OperationCase{"CrusadesRank", [](Client* c) { c->request_crusades_rank(); }, "GET", "/crusades/top", "", false},
        OperationCase{"CrusadesStart", [](Client* c) { c->request_crusades_start(2); }, "POST", "/crusades", "type=2&", false},
        OperationCase{"CrusadesHero", [](Client* c) { c->resquest_crusades_hero("7"); }, "GET", "/users/7", "", false},
        OperationCase{"TeamOrders", [](Client* c) { c->request_team_update_orders({3, 1}); }, "POST", "/teams/update_orders", "orders[]=3&orders[]=1&", false},
        OperationCase{"TeamCards", [](Client* c) { c->request_team_update_cards("c1", 2, "c0"); }, "POST", "/teams/update_cards", "card_id=c1&old_card_id=c0&position=2&", false},
        OperationCase{"TeamCardsNoOld", [](Client* c) { c->request_team_update_cards("c1", 2, ""); }, "POST", "/teams/update_cards", "card_id=c1&position=2&", false},
        OperationCase{"TeamSkills", [](Client* c) { c->request_team_update_skills("s1", 1, nullptr); }, "POST", "/teams/update_skills", "position=1&skill_id=s1&", false},
        OperationCase{"TeamEquips", [](Client* c) { c->request_team_update_equips("e1", 0, "e0"); }, "POST", "/teams/update_equips", "equip_id=e1&old_equip_id=e0&position=0&", false},
        OperationCase{"Tasks", [](Client* c) { c->request_tasks(4, false); }, "POST", "/tasks", "task_type=4&", false},
        OperationCase{"TasksFlag", [](Client* c) { c->request_tasks(4, true); }, "POST", "/tasks", "task_type=4&type=1&", false},
        OperationCase{"TasksDrink", [](Client* c) { c->request_tasks_driank(2); }, "POST", "/tasks/drink", "stage=2&", false},
        OperationCase{"TasksIndex", [](Client* c) { c->request_tasks_index(); }, "GET", "/tasks", "", false},
        OperationCase{"EquipUpdate", [](Client* c) { c->request_equip_update("e1"); }, "POST", "/equips/e1", "_method=put&", false},
        OperationCase{"EquipSell", [](Client* c) { c->request_equip_sell({"e2", "e1"}); }, "POST", "/equips/sold", "equips[]=e2&equips[]=e1&", false},
        OperationCase{"SkillUpdate", [](Client* c) { c->request_skill_update("s1", {"s2"}); }, "POST", "/skills/s1", "_method=put&skills[]=s2&", false},
        OperationCase{"SkillTalent", [](Client* c) { c->request_skill_talent_update("c1", {"s2", "s3"}); }, "POST", "/skills/talent", "card_id=c1&skills[]=s2&skills[]=s3&", false},
        OperationCase{"HeroDestroy", [](Client* c) { c->request_hero_destory("c1", "c2", 9); }, "POST", "/cards/c1", "_method=delete&card_id=c2&prop_type=9&", false},
        OperationCase{"HeroUpdate", [](Client* c) { c->request_hero_update("c1", 1, false); }, "POST", "/cards/c1", "_method=put&type=1&", false},
        OperationCase{"HeroUpdateGold", [](Client* c) { c->request_hero_update("c1", 1, true); }, "POST", "/cards/c1", "_method=put&type=1&use_gold=1&", false},
        OperationCase{"HeroApply", [](Client* c) { c->request_hero_update_apply("c1"); }, "POST", "/cards/c1/apply_change", "a=1&", false},
        OperationCase{"HeroRecruit", [](Client* c) { c->request_hero_recruit("g1", 12); }, "POST", "/card_ghosts/g1", "_method=delete&card_type=12&type=0&", false},
        OperationCase{"HeroBreak", [](Client* c) { c->request_hero_break("g1", "c1"); }, "POST", "/card_ghosts/g1", "_method=delete&card_id=c1&type=1&", false},
        OperationCase{"TeamUpgrade", [](Client* c) { c->request_team_upgrade(1, {"c1"}, {{"g2", 3}, {"g10", 1}}); }, "POST", "/teams/upgrade", "type=1&cards[]=c1&card_ghosts[][id]=g2&card_ghosts[][num]=3&card_ghosts[][id]=g10&card_ghosts[][num]=1&", false},
        OperationCase{"TeamUpgradeNoSouls", [](Client* c) { c->request_team_upgrade(1, {}, {}); }, "POST", "/teams/upgrade", "type=1&", false},
        OperationCase{"FragmentList", [](Client* c) { c->request_fragment_list(); }, "GET", "/fragments", "", false},
        OperationCase{"PackageList", [](Client* c) { c->request_get_package_bag_list(); }, "GET", "/packages", "", false},
        OperationCase{"BuyItem", [](Client* c) { c->request_buy_item(5, 2); }, "POST", "/stores", "num=2&prop_type=5&", false},
        OperationCase{"BuyGift", [](Client* c) { c->request_buy_gift(5, 2); }, "POST", "/packages", "num=2&prop_type=5&", false},
        OperationCase{"StoreList", [](Client* c) { c->request_get_item_to_buy_list(); }, "GET", "/stores", "", false},
        OperationCase{"PskillFight", [](Client* c) { c->request_pskill_fight(3); }, "POST", "/fragments", "type=3&", false},
        OperationCase{"PskillCompound", [](Client* c) { c->request_pskill_compound(3); }, "POST", "/skills", "skill_type=3&", false},
        OperationCase{"FragmentGet", [](Client* c) { c->request_fragment_get("7", 3); }, "POST", "/fragments", "frag_type=3&user_id=7&", false},
        OperationCase{"FightPskillList", [](Client* c) { c->request_get_fight_pskill_list({2, 1}); }, "GET", "/fragments/list?frag_types[]=2&frag_types[]=1&", "", false},
        OperationCase{"FightPskillListEmpty", [](Client* c) { c->request_get_fight_pskill_list({}); }, "GET", "/fragments/list?", "", false},
        OperationCase{"Explore", [](Client* c) { c->request_explorations(2, true); }, "POST", "/explorations", "type=2&use_gold=1&", false},
        OperationCase{"PropsList", [](Client* c) { c->request_props_list(); }, "GET", "/props", "", false},
        OperationCase{"PropsUse", [](Client* c) { c->request_props_use(15); }, "POST", "/props/15", "_method=delete&", false},
        OperationCase{"Treasures", [](Client* c) { c->request_props_treasures(1); }, "POST", "/treasures", "type=1&", false},
        OperationCase{"Gifts", [](Client* c) { c->request_props_gift(1); }, "POST", "/gifts", "type=1&", false},
        OperationCase{"Ranks", [](Client* c) { c->request_ranks(); }, "GET", "/ranks", "", false},
        OperationCase{"RankNoUser", [](Client* c) { c->request_rank(3, nullptr); }, "POST", "/ranks", "rank=3&", false},
        OperationCase{"RankEmptyUser", [](Client* c) { c->request_rank(3, ""); }, "POST", "/ranks", "rank=3&user_id=&", false},
        OperationCase{"RankView", [](Client* c) { c->request_rank_view(3); }, "GET", "/ranks/3", "", false},
        OperationCase{"Sieges", [](Client* c) { c->request_sieges(); }, "GET", "/sieges", "", false},
        OperationCase{"SiegesRank", [](Client* c) { c->request_sieges_rank(2); }, "GET", "/sieges/top?type=2&", "", false},
        OperationCase{"SiegesStart", [](Client* c) { c->request_sieges_start(); }, "POST", "/sieges", "a=1&", false},
        OperationCase{"SiegesAddition", [](Client* c) { c->request_sieges_addition(1); }, "POST", "/sieges/addition", "type=1&", false},
        OperationCase{"SiegesNpcs", [](Client* c) { c->request_sieges_npcs(4); }, "GET", "/sieges/4", "", false},
        OperationCase{"SiegesFight", [](Client* c) { c->request_sieges_fight(1); }, "POST", "/sieges/battle", "type=1&", false},
        OperationCase{"SiegesExchangeList", [](Client* c) { c->request_sieges_exchange_list(); }, "GET", "/sieges/extra", "", false},
        OperationCase{"SiegesExchange", [](Client* c) { c->request_sieges_exchange(1); }, "POST", "/sieges/exchange_extra", "type=1&", false},
        OperationCase{"SiegesAwardList", [](Client* c) { c->request_sieges_award_list(); }, "GET", "/sieges/award", "", false},
        OperationCase{"SiegesGetAward", [](Client* c) { c->request_sieges_get_award(); }, "POST", "/sieges/get_award", "a=1&", false},
        OperationCase{"Alerts", [](Client* c) { c->request_alerts(); }, "GET", "/alerts", "", true},
        OperationCase{"Redeem", [](Client* c) { c->request_message_duihuan("ABC"); }, "POST", "/codes/ABC", "_method=delete&", false},
        OperationCase{"Invite", [](Client* c) { c->request_message_YaoQin("C1"); }, "POST", "/users/invite", "code=C1&", false},
        OperationCase{"Notices", [](Client* c) { c->request_notices(4); }, "GET", "/notices?last_id=4&server_id=s1&", "", true},
        OperationCase{"Renowns", [](Client* c) { c->request_renowns(); }, "GET", "/renowns", "", false},
        OperationCase{"Recharges", [](Client* c) { c->request_recharges(); }, "GET", "/recharges?source=pp&", "", false},
        OperationCase{"Recharge", [](Client* c) { c->request_recharge("p1", "ab+/c="); }, "POST", "/recharges", "product_id=p1&receipt=ab%2B%2Fc%3D&source=pp&", false},
        OperationCase{"ExplorationState", [](Client* c) { c->request_explorations(); }, "GET", "/explorations", "", false},
        OperationCase{"RanksExchange", [](Client* c) { c->request_ranks_exchange(); }, "POST", "/ranks/exchange", "a=1&", false},
        OperationCase{"RanksGift", [](Client* c) { c->request_ranks_gift(2); }, "POST", "/ranks/gift", "type=2&", false},
        OperationCase{"NowaitType1", [](Client* c) { c->request_nowait(1, 5); }, "POST", "/tasks/nowait", "type=1&", false},
        OperationCase{"NowaitType0", [](Client* c) { c->request_nowait(0, 5); }, "POST", "/tasks/nowait", "task_type=5&type=0&", false},
        OperationCase{"BuyStrength", [](Client* c) { c->request_buy_strength(); }, "POST", "/strengths", "use_gold=1&", false},
        OperationCase{"BuyCombat", [](Client* c) { c->request_buy_combat(); }, "POST", "/combats", "use_gold=1&", false},
        OperationCase{"NeedStrength", [](Client* c) { c->request_need_stregth(); }, "GET", "/strengths/need?", "", false},
        OperationCase{"NeedCombats", [](Client* c) { c->request_need_combats(); }, "GET", "/combats/need?", "", false},
        OperationCase{"Sync", [](Client* c) { c->request_sync(); }, "GET", "/users/sync", "", false},
        OperationCase{"SetWeibo", [](Client* c) { c->request_set_weibo("w1"); }, "POST", "/users/set_weibo", "wid=w1&", false},
        OperationCase{"Notify", [](Client* c) { c->request_notify(); }, "GET", "/users/notify", "", false},
        OperationCase{"ShareWeixin", [](Client* c) { c->request_share(2); }, "POST", "/users/share", "source=weixin&", false},
        OperationCase{"ShareWeibo1", [](Client* c) { c->request_share(1); }, "POST", "/users/share", "source=weibo&", false},
        OperationCase{"ShareWeibo3", [](Client* c) { c->request_share(3); }, "POST", "/users/share", "source=weibo&", false},
        OperationCase{"PushAddress", [](Client* c) { c->request_wesocket(); }, "GET", "/users/websocket", "", false}),
    [](const ::testing::TestParamInfo<OperationCase>& info) { return info.param.name; });

} // namespace
