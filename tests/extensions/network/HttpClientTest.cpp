/*
 * Drives the HTTP client against a server on this machine and checks what reaches the request's
 * callback. A test calls send(), which builds a request and hands it to the client's singleton,
 * then runs director frames until the Receiver has copied the reply into its list. The assertions
 * read those copies and, where it matters, the requests the server recorded. Tests that change a
 * setting load it before they first touch the client, and TearDown purges the configuration so
 * that the next test starts from the defaults.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "AssertCatcher.h"
#include "CCConfiguration.h"
#include "EngineReset.h"
#include "LocalHttpServer.h"
#include "NetworkTestKit.h"
#include "TempDir.h"
#include "network/HttpClient.h"
#include "network/NetworkWorkers.h"

using namespace engine2d;
using namespace engine2d::extension;
using testkit::LocalHttpServer;

namespace {

struct Delivery
{
    // Frames completed before the one that delivered: the runner counts up only after mainLoop()
    // returns, so a callback in the very first frame records 0.
    int frame;
    // Compared with the test's own thread to show that the callback runs where the frames run, not
    // on a worker.
    std::thread::id thread;
    std::string tag;
    bool succeeded;
    // The HTTP status, or -1 where the transfer itself failed, as with a refused connection, a
    // timeout or a reply past the cap.
    int code;
    std::string body;
    std::string header;
    std::string error;
};

// Copies what each response carries, since the response goes away after the callback.
class Receiver : public CCObject
{
public:
    explicit Receiver(const nettest::FrameRunner* frames) : m_frames(frames) {}

    void onResponse(CCHttpClient* client, CCHttpResponse* response)
    {
        EXPECT_EQ(CCHttpClient::getInstance(), client);
        const std::vector<char>& body = *response->getResponseData();
        const std::vector<char>& header = *response->getResponseHeader();
        // Body and header are copied by their full range, so a zero byte inside a body does not
        // cut it short.
        deliveries.push_back({m_frames->frame(), std::this_thread::get_id(),
                              response->getHttpRequest()->getTag(), response->isSucceeded(),
                              response->getResponseCode(), std::string(body.begin(), body.end()),
                              std::string(header.begin(), header.end()), response->getErrorBuffer()});
    }

    std::vector<Delivery> deliveries;

private:
    // Borrowed from the fixture, where the runner is a member and so outlives the receiver that
    // TearDown releases.
    const nettest::FrameRunner* m_frames;
};

// Holds what the HTTP tests share and takes it down in a fixed order: first the client, then the
// receiver its callbacks go to, then the configuration and the engine.
class HttpClientTest : public ::testing::Test
{
protected:
    void SetUp() override { receiver = new Receiver(&frames); }

    void TearDown() override
    {
        // destroyInstance() asserts when there is no instance, so a test that never made a client,
        // or destroyed it itself, must skip this.
        if (clientMade)
        {
            CCHttpClient::destroyInstance();
        }
        // Drops the fixture's own reference. The client is gone by now, so no callback can still
        // be on its way to the receiver.
        receiver->release();
        CCConfiguration::purgeConfiguration();
        testkit::purgeEngine();
    }

    // Tests get the client through here rather than from getInstance(), so that TearDown knows
    // there is an instance to destroy.
    CCHttpClient* client()
    {
        clientMade = true;
        return CCHttpClient::getInstance();
    }

    // Sends a request and lets go of the test's own reference at once, as callers do.
    void send(CCHttpRequest::HttpRequestType type, const std::string& url, const std::string& tag,
              const std::string& body = std::string(), const std::vector<std::string>& headers = {},
              bool followRedirects = true)
    {
        CCHttpRequest* request = new CCHttpRequest();
        request->setFollowRedirects(followRedirects);
        request->setRequestType(type);
        request->setUrl(url.c_str());
        request->setTag(tag.c_str());
        // The length is passed along with the pointer, so a body may contain zero bytes.
        request->setRequestData(body.data(), static_cast<unsigned int>(body.size()));
        request->setHeaders(headers);
        // From here the request holds a reference to the receiver, until its response has been
        // delivered.
        request->setResponseCallback(receiver, httpresponse_selector(Receiver::onResponse));
        client()->send(request);
        request->release();
    }

    // Waits for one delivery more than there are at the time of the call: with two already in the
    // list it waits for the third. Call it after send() and before running other frames, or it
    // waits for a reply that has already come. The reference points into the vector, so it holds
    // only until the next delivery is appended.
    const Delivery& awaitOne()
    {
        const size_t wanted = receiver->deliveries.size() + 1;
        EXPECT_TRUE(frames.runUntil([&] { return receiver->deliveries.size() >= wanted; }));
        return receiver->deliveries.back();
    }

    // A URL on 127.0.0.1 where nothing listens: the port of a server that has gone.
    static std::string refusedUrl()
    {
        // The temporary server lives until the return expression is complete: the URL is built
        // while it still has its port, and the server has gone by the time the caller gets the
        // string.
        return LocalHttpServer().url("/echo");
    }

    nettest::FrameRunner frames;
    testkit::TempDir settingsDir;
    Receiver* receiver = nullptr;
    // Set by client(); a test that destroys the client itself has to clear it again.
    bool clientMade = false;
};

struct MethodCase
{
    const char* name;
    CCHttpRequest::HttpRequestType type;
    // A std::string rather than a C string, so that a case can carry a zero byte.
    std::string body;
    const char* method;
};

// GoogleTest finds this overload by argument-dependent lookup and prints a case by its name
// instead of dumping the bytes of the struct.
void PrintTo(const MethodCase& c, std::ostream* os)
{
    *os << c.name;
}

// Uses WithParamInterface and not TestWithParam, because the fixture already derives from
// ::testing::Test.
class HttpMethodTest : public HttpClientTest, public ::testing::WithParamInterface<MethodCase>
{
};

TEST_P(HttpMethodTest, SendsMethodHeadersAndBodyAndDeliversTheWholeReply)
{
    LocalHttpServer server;
    const MethodCase& c = GetParam();
    send(c.type, server.url("/echo"), "t", c.body, {"X-Test: one", "X-Other: two"});
    const Delivery& d = awaitOne();

    ASSERT_EQ(1u, server.requests().size());
    const LocalHttpServer::SeenRequest seen = server.requests()[0];
    EXPECT_EQ(c.method, seen.method);
    EXPECT_EQ(c.body, seen.body);
    EXPECT_TRUE(seen.hasHeader("X-Test: one"));
    EXPECT_TRUE(seen.hasHeader("X-Other: two"));

    EXPECT_TRUE(d.succeeded);
    EXPECT_EQ(200, d.code);
    // The echo answers method, path and body with a space between them: a PUT of "put body" gives
    // "PUT /echo put body", and an empty body leaves a trailing space, as in "GET /echo ".
    EXPECT_EQ(std::string(c.method) + " /echo " + c.body, d.body);
    // Position 0 means the header text starts with the status line; the fields follow it in the
    // same string.
    EXPECT_EQ(0u, d.header.find("HTTP/1.1 200 Test\r\n")) << d.header;
    EXPECT_NE(std::string::npos, d.header.find("X-Echo-Method: " + std::string(c.method) + "\r\n"));
    EXPECT_EQ("", d.error);
    EXPECT_EQ(std::this_thread::get_id(), d.thread);
    EXPECT_EQ("t", d.tag);
}

// The binary body is given with its length of 5, since a string made from the bare literal would
// stop at the zero and hold only "a". The names become part of the test names, so they must be
// unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Methods, HttpMethodTest,
    ::testing::Values(MethodCase{"Get", CCHttpRequest::kHttpGet, "", "GET"},
                      MethodCase{"PostWithBinaryBody", CCHttpRequest::kHttpPost, std::string("a\0b=c", 5), "POST"},
                      MethodCase{"PostWithEmptyBody", CCHttpRequest::kHttpPost, "", "POST"},
                      MethodCase{"Put", CCHttpRequest::kHttpPut, "put body", "PUT"},
                      MethodCase{"Delete", CCHttpRequest::kHttpDelete, "", "DELETE"}),
    [](const ::testing::TestParamInfo<MethodCase>& info) { return std::string(info.param.name); });

struct StatusCase
{
    const char* name;
    CCHttpRequest::HttpRequestType type;
    const char* path;
    int code;
    const char* body;
};

void PrintTo(const StatusCase& c, std::ostream* os)
{
    *os << c.name;
}

class HttpStatusTest : public HttpClientTest, public ::testing::WithParamInterface<StatusCase>
{
};

// Only exactly 200 counts as success; the body arrives whatever the code.
TEST_P(HttpStatusTest, AnyCodeButTwoHundredFailsWithThatCode)
{
    LocalHttpServer server;
    const StatusCase& c = GetParam();
    send(c.type, server.url(c.path), "t");
    const Delivery& d = awaitOne();
    EXPECT_EQ(c.code, d.code);
    // The rule is spelled out here rather than stored in each case: 201 expects a failure, while
    // 200 at the end of a followed redirect expects success.
    EXPECT_EQ(c.code == 200, d.succeeded);
    EXPECT_EQ(c.body, d.body);
    EXPECT_EQ("", d.error);
}

// A followed redirect reports the final reply, so the GET ends with 200 and the echo's body. The
// POST stays at the redirect itself, with 302 and no body.
INSTANTIATE_TEST_SUITE_P(
    Codes, HttpStatusTest,
    ::testing::Values(StatusCase{"NotFound", CCHttpRequest::kHttpGet, "/status/404", 404, "status 404"},
                      StatusCase{"ServerError", CCHttpRequest::kHttpPost, "/status/500", 500, "status 500"},
                      StatusCase{"Created", CCHttpRequest::kHttpGet, "/status/201", 201, "status 201"},
                      StatusCase{"GetFollowsRedirect", CCHttpRequest::kHttpGet, "/redirect", 200, "GET /echo "},
                      StatusCase{"PostDoesNotFollowRedirect", CCHttpRequest::kHttpPost, "/redirect", 302, ""}),
    [](const ::testing::TestParamInfo<StatusCase>& info) { return std::string(info.param.name); });

// A request that says so does not follow, so its headers never reach the Location's host;
// the redirect is a failure with its code.
TEST_F(HttpClientTest, RedirectIsNotFollowedWhenTheRequestSaysSo)
{
    LocalHttpServer server;
    // POST is not in the list because it stays at a redirect even when following is allowed, as
    // the status cases show.
    for (CCHttpRequest::HttpRequestType type : {CCHttpRequest::kHttpGet, CCHttpRequest::kHttpDelete})
    {
        send(type, server.url("/redirect"), "stay", "", {"token: secret"}, false);
        const Delivery& d = awaitOne();
        EXPECT_FALSE(d.succeeded);
        EXPECT_EQ(302, d.code);
    }
    // A followed redirect would show up here as a request for the Location's path.
    for (const LocalHttpServer::SeenRequest& seen : server.requests())
    {
        EXPECT_EQ("/redirect", seen.path);
    }
    // The loop above would also pass with nothing recorded, so the count is checked too: one
    // request for each type.
    EXPECT_EQ(2u, server.requests().size());
}

struct ReplySizeCase
{
    const char* name;
    CCHttpRequest::HttpRequestType type;
    std::string path;
    std::string body;
    bool succeeded;
};

void PrintTo(const ReplySizeCase& c, std::ostream* os)
{
    *os << c.name;
}

class HttpReplySizeTest : public HttpClientTest, public ::testing::WithParamInterface<ReplySizeCase>
{
};

// Whether the reply announces its length or not, one past the cap from the settings fails
// with a reason instead of growing without end.
TEST_P(HttpReplySizeTest, ReplyPastTheCapFails)
{
    // Has to come before send(), which makes the client; the cap then is 1024 instead of the
    // default four mebibytes.
    nettest::loadSettings(settingsDir, "<key>engine2d.http.max_reply_bytes</key><integer>1024</integer>");
    LocalHttpServer server;
    const ReplySizeCase& c = GetParam();
    // For the echo the request's body sets the size of the reply: 1013 bytes come back as 1024,
    // just at the cap, and 1014 as 1025, one past it. The unsized replies take their size from the
    // path.
    send(c.type, server.url(c.path), "sized", c.body);
    const Delivery& d = awaitOne();
    EXPECT_EQ(c.succeeded, d.succeeded);
    // A reply past the cap counts as a failed transfer, so -1 takes the place of the status.
    EXPECT_EQ(c.succeeded ? 200 : -1, d.code);
    EXPECT_EQ(c.succeeded ? "" : "reply larger than 1024 bytes", d.error);
    // Holds for the failed cases too: whatever is left of a reply that was cut off stays within
    // the cap.
    EXPECT_LE(d.body.size(), 1024u);
}

// The echo answers "POST /echo " and the request body: 11 bytes more than the body.
INSTANTIATE_TEST_SUITE_P(
    Sizes, HttpReplySizeTest,
    ::testing::Values(ReplySizeCase{"LengthAtTheCap", CCHttpRequest::kHttpPost, "/echo", std::string(1013, 'x'), true},
                      ReplySizeCase{"LengthPastTheCap", CCHttpRequest::kHttpPost, "/echo", std::string(1014, 'x'), false},
                      ReplySizeCase{"UnsizedAtTheCap", CCHttpRequest::kHttpGet, "/unsized/1024", "", true},
                      ReplySizeCase{"UnsizedFarPastTheCap", CCHttpRequest::kHttpGet, "/unsized/300000", "", false}),
    [](const ::testing::TestParamInfo<ReplySizeCase>& info) { return std::string(info.param.name); });

// 4 * 1024 * 1024 is 4194304, so the path asks for exactly one byte more than the default allows.
TEST_F(HttpClientTest, DefaultReplyCapIsFourMebibytes)
{
    LocalHttpServer server;
    send(CCHttpRequest::kHttpGet, server.url("/unsized/4194305"), "big");
    const Delivery& d = awaitOne();
    EXPECT_FALSE(d.succeeded);
    EXPECT_EQ("reply larger than 4194304 bytes", d.error);
}

TEST_F(HttpClientTest, RefusedConnectionFailsWithoutCodeAndWithAReason)
{
    send(CCHttpRequest::kHttpGet, refusedUrl(), "refused");
    const Delivery& d = awaitOne();
    EXPECT_FALSE(d.succeeded);
    EXPECT_EQ(-1, d.code);
    // Only the presence of a reason is checked, not its wording.
    EXPECT_NE("", d.error);
    EXPECT_EQ("", d.body);
}

// Both requests are queued before any frame runs, the refused one first. The 404 that follows is a
// complete transfer that fails by its code alone, so any error text on it would be left over from
// the refused one.
TEST_F(HttpClientTest, ErrorTextOfAFailedTransferDoesNotCarryOverToTheNextReply)
{
    LocalHttpServer server;
    send(CCHttpRequest::kHttpGet, refusedUrl(), "refused");
    send(CCHttpRequest::kHttpGet, server.url("/status/404"), "missing");
    ASSERT_TRUE(frames.runUntil([&] { return receiver->deliveries.size() == 2; }));
    EXPECT_NE("", receiver->deliveries[0].error);
    EXPECT_EQ(404, receiver->deliveries[1].code);
    EXPECT_EQ("", receiver->deliveries[1].error);
}

// One second keeps the wait well inside the runner's ten-second deadline, which the default read
// timeout of 60 seconds would overrun.
TEST_F(HttpClientTest, ReadTimeoutFromTheSettingsEndsAnUnansweredRequest)
{
    nettest::loadSettings(settingsDir, "<key>engine2d.http.read_timeout</key><integer>1</integer>");
    LocalHttpServer server;
    EXPECT_EQ(1, client()->getTimeoutForRead());
    // The settings name only the read timeout, so the one for connecting keeps its default.
    EXPECT_EQ(30, client()->getTimeoutForConnect());
    send(CCHttpRequest::kHttpGet, server.url("/hang"), "slow");
    const Delivery& d = awaitOne();
    EXPECT_FALSE(d.succeeded);
    EXPECT_EQ(-1, d.code);
    EXPECT_NE(std::string::npos, d.error.find("timed out")) << d.error;
}

// Relies on TearDown purging the configuration: a timeout loaded by another test must not last
// until this one.
TEST_F(HttpClientTest, DefaultTimeoutsAreThirtyAndSixtySeconds)
{
    EXPECT_EQ(30, client()->getTimeoutForConnect());
    EXPECT_EQ(60, client()->getTimeoutForRead());
}

TEST_F(HttpClientTest, RequestsRunInSendingOrderAndArriveOnePerFrame)
{
    LocalHttpServer server;
    const std::vector<std::string> tags = {"a", "b", "c", "d", "e"};
    // All five are queued before the first frame, so the client has to keep them in order by
    // itself.
    for (const std::string& tag : tags)
    {
        send(CCHttpRequest::kHttpPost, server.url("/echo"), tag, tag);
    }
    ASSERT_TRUE(frames.runUntil([&] { return receiver->deliveries.size() == tags.size(); }));

    const std::vector<LocalHttpServer::SeenRequest> seen = server.requests();
    ASSERT_EQ(tags.size(), seen.size());
    for (size_t i = 0; i < tags.size(); ++i)
    {
        // The server's record shows the order in which the requests were performed, the deliveries
        // the order in which the replies arrived.
        EXPECT_EQ(tags[i], seen[i].body);
        EXPECT_EQ(tags[i], receiver->deliveries[i].tag);
        EXPECT_EQ("POST /echo " + tags[i], receiver->deliveries[i].body);
        if (i > 0)
        {
            // Strictly less, because two callbacks within one frame would carry the same frame
            // number.
            EXPECT_LT(receiver->deliveries[i - 1].frame, receiver->deliveries[i].frame);
        }
    }
}

// The request is turned down before any connection is made, as the server's empty record shows,
// yet the callback still hears of it.
TEST_F(HttpClientTest, RequestWhoseTypeWasNeverSetIsDeliveredAsFailed)
{
    LocalHttpServer server;
    send(CCHttpRequest::kHttpUnknown, server.url("/echo"), "unset");
    const Delivery& d = awaitOne();
    EXPECT_FALSE(d.succeeded);
    EXPECT_EQ(-1, d.code);
    EXPECT_EQ("request type not set", d.error);
    EXPECT_EQ("", d.body);
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(HttpClientTest, RequestWithoutCallbackIsPerformedAndItsResponseDropped)
{
    LocalHttpServer server;
    // Built by hand because send() sets a callback on every request.
    CCHttpRequest* silent = new CCHttpRequest();
    silent->setRequestType(CCHttpRequest::kHttpGet);
    silent->setUrl(server.url("/silent").c_str());
    client()->send(silent);
    silent->release();
    // Serves as a marker: requests are performed in sending order, so once this reply arrives the
    // silent request is done and its response has been passed over.
    send(CCHttpRequest::kHttpGet, server.url("/echo"), "loud");
    awaitOne();
    EXPECT_EQ(1u, receiver->deliveries.size());
    EXPECT_EQ("loud", receiver->deliveries[0].tag);
    ASSERT_EQ(2u, server.requests().size());
    EXPECT_EQ("/silent", server.requests()[0].path);
}

TEST_F(HttpClientTest, RequestHoldsItsTargetUntilTheResponseIsDelivered)
{
    LocalHttpServer server;
    const unsigned int before = receiver->retainCount();
    send(CCHttpRequest::kHttpGet, server.url("/echo"), "t");
    // No frame has run since send(), so nothing can have been delivered yet. The test has let go
    // of the request, which leaves the queued request as the holder of the extra reference.
    EXPECT_EQ(before + 1, receiver->retainCount());
    awaitOne();
    EXPECT_EQ(before, receiver->retainCount());
}

TEST_F(HttpClientTest, NullRequestIsIgnored)
{
    client()->send(nullptr);
    frames.runFrames(3);
    EXPECT_TRUE(receiver->deliveries.empty());
}

TEST_F(HttpClientTest, DestroyingTheClientAbandonsARequestInTransfer)
{
    LocalHttpServer server;
    send(CCHttpRequest::kHttpGet, server.url("/hang"), "abandoned");
    // Wait until the worker is inside the transfer, then destroy: no callback may follow.
    ASSERT_TRUE(frames.runUntil([&] { return !server.requests().empty(); }));
    CCHttpClient::destroyInstance();
    // Keeps TearDown from destroying the client a second time, which would assert.
    clientMade = false;
    frames.runFrames(3);
    EXPECT_TRUE(receiver->deliveries.empty());
}

// What runs at exit before the TLS library's cleanup: the transfer in progress is abandoned
// and the worker has ended when the call returns.
TEST_F(HttpClientTest, StoppingAllWorkersAbandonsATransferInProgress)
{
    LocalHttpServer server;
    send(CCHttpRequest::kHttpGet, server.url("/hang"), "abandoned");
    ASSERT_TRUE(frames.runUntil([&] { return !server.requests().empty(); }));

    NetworkWorkers::stopAll();

    EXPECT_EQ(0u, NetworkWorkers::count());
    // The client itself still exists here, unlike after destroyInstance(), so the abandoned
    // transfer is still delivered through a frame, as a failure.
    ASSERT_TRUE(frames.runUntil([&] { return !receiver->deliveries.empty(); }));
    EXPECT_FALSE(receiver->deliveries[0].succeeded);
}

TEST_F(HttpClientTest, DestroyingWithoutAnInstanceAsserts)
{
    // No test code has called client() at this point, so there is no instance; the expected text
    // is part of the assert's message.
    EXPECT_ENGINE_ASSERT(CCHttpClient::destroyInstance(), "s_pHttpClient");
}

TEST_F(HttpClientTest, ReplacingTheCallbackLetsGoOfTheFirstTarget)
{
    Receiver* other = new Receiver(&frames);
    CCHttpRequest* request = new CCHttpRequest();
    request->setResponseCallback(other, httpresponse_selector(Receiver::onResponse));
    request->setResponseCallback(receiver, httpresponse_selector(Receiver::onResponse));
    // The count goes from 1 at creation to 2 with the first callback and back to 1 when the second
    // one replaces it.
    EXPECT_EQ(1u, other->retainCount());
    EXPECT_EQ(receiver, request->getTarget());
    request->release();
    other->release();
}

struct TlsCase
{
    const char* name;
    // Goes between the dict tags of the property list that loadSettings() writes.
    const char* settings;
    bool succeeds;
};

void PrintTo(const TlsCase& c, std::ostream* os)
{
    *os << c.name;
}

class HttpTlsTest : public HttpClientTest, public ::testing::WithParamInterface<TlsCase>
{
};

// The local server's certificate is its own, so only the setting for local test servers
// lets the request through; by default the failed check is a transport failure.
TEST_P(HttpTlsTest, PeerCertificateIsVerifiedUnlessTheSettingTurnsItOff)
{
    nettest::loadSettings(settingsDir, GetParam().settings);
    LocalHttpServer server(true);
    send(CCHttpRequest::kHttpGet, server.url("/echo"), "tls");
    const Delivery& d = awaitOne();
    EXPECT_EQ(GetParam().succeeds, d.succeeded);
    if (GetParam().succeeds)
    {
        EXPECT_EQ("GET /echo ", d.body);
    }
    else
    {
        EXPECT_EQ(-1, d.code);
        EXPECT_NE(std::string::npos, d.error.find("certificate")) << d.error;
        // The certificate is checked before the request is sent, so a refused server never sees
        // one.
        EXPECT_TRUE(server.requests().empty());
    }
}

// Where the check was relaxed for a local server, a redirect could lead anywhere with it
// still relaxed, so it is not followed.
TEST_F(HttpClientTest, RelaxedCertificateCheckDoesNotFollowRedirects)
{
    nettest::loadSettings(settingsDir, "<key>engine2d.network.verify_peer</key><false/>");
    LocalHttpServer server(true);
    send(CCHttpRequest::kHttpGet, server.url("/redirect"), "tls");
    const Delivery& d = awaitOne();
    EXPECT_FALSE(d.succeeded);
    EXPECT_EQ(302, d.code);
    // A single request means that the Location was not fetched, although a GET follows redirects
    // when the certificate check is on or not needed.
    EXPECT_EQ(1u, server.requests().size());
}

INSTANTIATE_TEST_SUITE_P(
    Verification, HttpTlsTest,
    ::testing::Values(TlsCase{"OnByDefault", "", false},
                      TlsCase{"OffForLocalTestServer", "<key>engine2d.network.verify_peer</key><false/>", true}),
    [](const ::testing::TestParamInfo<TlsCase>& info) { return std::string(info.param.name); });

} // namespace
