/*
 * Runs the web socket against a server on this machine and checks which delegate calls come, and
 * in what order. open() starts a connection, director frames bring the worker's events to the
 * RecordingDelegate, and that turns each call into a word, so that comparing word lists reveals a
 * missing, extra or misplaced call. The fixture owns the socket, except where the delegate deletes
 * it inside onClose; TearDown then only forgets the pointer.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "AssertCatcher.h"
#include "CCConfiguration.h"
#include "EngineReset.h"
#include "LocalWebSocketServer.h"
#include "LogCapture.h"
#include "NetworkTestKit.h"
#include "TempDir.h"
#include "network/NetworkWorkers.h"
#include "network/WebSocket.h"

using namespace engine2d;
using namespace engine2d::extension;
using testkit::LocalWebSocketServer;

namespace {

struct Received
{
    std::string bytes;
    int len;
    bool isBinary;
    // The byte just past the message for text, which must be a terminating zero.
    char terminator;
};

// Records every call as a word, in order, and what each message held.
class RecordingDelegate : public WebSocket::Delegate
{
public:
    void onOpen(WebSocket*) override { record("open"); }
    void onMessage(WebSocket*, const WebSocket::Data& data) override
    {
        record("message");
        // For text the byte at index len is read as well: "hi" has length 2, so bytes[2] must be
        // the zero. Binary data is not read past its end, and '-' fills the field instead.
        received.push_back({std::string(data.bytes, data.len), data.len, data.isBinary,
                            data.isBinary ? '-' : data.bytes[data.len]});
    }
    void onClose(WebSocket* ws) override
    {
        record("close");
        // Deletes the socket from within its own callback; the flag tells TearDown that the
        // fixture's pointer is no longer valid.
        if (destroyOnClose)
        {
            delete ws;
            destroyed = true;
        }
    }
    void onError(WebSocket*, const WebSocket::ErrorCode& error) override
    {
        // The number is the value of the error code, so a failed connection reads "error 1".
        record("error " + std::to_string(static_cast<int>(error)));
    }

    // Adds to both lists at once, so threads[i] is the thread on which events[i] came.
    void record(const std::string& event)
    {
        events.push_back(event);
        threads.push_back(std::this_thread::get_id());
    }

    std::vector<std::string> events;
    std::vector<std::thread::id> threads;
    std::vector<Received> received;
    bool destroyOnClose = false;
    bool destroyed = false;
};

using Events = std::vector<std::string>;

class WebSocketTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // When the delegate has deleted the socket, reset() would delete it again; release() gives
        // up the pointer without touching the object.
        if (!delegate.destroyed)
        {
            socket.reset();
        }
        else
        {
            socket.release();
        }
        CCConfiguration::purgeConfiguration();
        testkit::purgeEngine();
    }

    // The fixture keeps ownership of the returned socket. A null list offers the default protocol,
    // while an empty one offers none. init() succeeds even where the connection is going to be
    // refused; that is reported later, through the delegate.
    WebSocket* open(const std::string& url, const std::vector<std::string>* protocols = nullptr)
    {
        socket.reset(new WebSocket());
        EXPECT_TRUE(socket->init(delegate, url, protocols));
        return socket.get();
    }

    // Counts from the start of the test, not from the call: after "open", awaitEvents(2) waits for
    // one more. More events than asked for also end the wait, so tests compare the whole list
    // afterwards.
    bool awaitEvents(size_t count)
    {
        return frames.runUntil([&] { return delegate.events.size() >= count; });
    }

    // Opens a socket to the server and waits for onOpen.
    void openConnected(LocalWebSocketServer& server)
    {
        open(server.url("/push"));
        ASSERT_TRUE(awaitEvents(1));
        ASSERT_EQ(Events{"open"}, delegate.events);
    }

    nettest::FrameRunner frames;
    testkit::TempDir settingsDir;
    RecordingDelegate delegate;
    // Declared after the delegate and so destroyed before it, because destroying an open socket
    // still calls onClose.
    std::unique_ptr<WebSocket> socket;
};

TEST_F(WebSocketTest, OpensWithThePathAndTheDefaultProtocolOnTheMainThread)
{
    LocalWebSocketServer server;
    openConnected(server);
    EXPECT_EQ(WebSocket::kStateOpen, socket->getReadyState());
    EXPECT_EQ("/push", server.requestedPath());
    EXPECT_EQ("default-protocol", server.offeredProtocols());
    EXPECT_EQ(std::this_thread::get_id(), delegate.threads[0]);
}

TEST_F(WebSocketTest, OffersTheGivenProtocolNamesJoined)
{
    LocalWebSocketServer server;
    const std::vector<std::string> protocols = {"push", "chat"};
    open(server.url("/"), &protocols);
    ASSERT_TRUE(awaitEvents(1));
    // The names are joined by a comma and a space, in the order given.
    EXPECT_EQ("push, chat", server.offeredProtocols());
}

TEST_F(WebSocketTest, EmptyProtocolListOffersNoProtocolAndStillOpens)
{
    LocalWebSocketServer server;
    const std::vector<std::string> protocols;
    open(server.url("/"), &protocols);
    ASSERT_TRUE(awaitEvents(1));
    EXPECT_EQ(Events{"open"}, delegate.events);
    EXPECT_EQ("", server.offeredProtocols());
}

TEST_F(WebSocketTest, TextAndBinaryMessagesFromTheServerArriveOnePerFrame)
{
    LocalWebSocketServer server;
    openConnected(server);
    server.sendText("hi");
    // The length is given because the data holds a zero, where a string made from the bare literal
    // would end.
    server.sendBinary(std::string("\x01\x00\x02", 3));
    ASSERT_TRUE(awaitEvents(3));
    const int frameOfFirst = frames.frame();
    ASSERT_EQ((Events{"open", "message", "message"}), delegate.events);
    EXPECT_EQ("hi", delegate.received[0].bytes);
    EXPECT_EQ(2, delegate.received[0].len);
    EXPECT_FALSE(delegate.received[0].isBinary);
    EXPECT_EQ('\0', delegate.received[0].terminator);
    EXPECT_EQ(std::string("\x01\x00\x02", 3), delegate.received[1].bytes);
    EXPECT_EQ(3, delegate.received[1].len);
    EXPECT_TRUE(delegate.received[1].isBinary);
    EXPECT_GT(frameOfFirst, 0);
}

TEST_F(WebSocketTest, BurstOfMessagesIsDeliveredOneMessagePerFrame)
{
    LocalWebSocketServer server;
    openConnected(server);
    for (int i = 0; i < 4; ++i)
    {
        server.sendText("m" + std::to_string(i));
    }
    std::vector<int> framesOfMessages;
    ASSERT_TRUE(frames.runUntil([&] {
        // Runs before the count is tested, so the frame of the last message is noted as well. Two
        // messages in one frame would add a single entry and leave three for four messages.
        if (delegate.received.size() > framesOfMessages.size())
        {
            framesOfMessages.push_back(frames.frame());
        }
        return delegate.received.size() == 4;
    }));
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ("m" + std::to_string(i), delegate.received[i].bytes);
    }
    // The condition is checked once per frame, so two deliveries in one frame would show
    // as a missing entry.
    EXPECT_EQ(4u, framesOfMessages.size());
}

struct WholeMessageCase
{
    const char* name;
    size_t size;
    bool binary;
    // 0: one frame; otherwise the server splits the message into frames of this size.
    size_t pieceSize;
};

void PrintTo(const WholeMessageCase& c, std::ostream* os)
{
    *os << c.name;
}

class WebSocketWholeMessageTest : public WebSocketTest, public ::testing::WithParamInterface<WholeMessageCase>
{
};

// The transport reads a large frame in several chunks, and a server may split a message
// into fragments: either way the delegate sees one message.
TEST_P(WebSocketWholeMessageTest, ArrivesAsOneMessage)
{
    const WholeMessageCase& c = GetParam();
    LocalWebSocketServer server;
    openConnected(server);
    std::string payload(c.size, '\0');
    for (size_t i = 0; i < payload.size(); ++i)
    {
        // Repeats the alphabet, with index 26 being 'a' again, so a lost or misplaced chunk
        // changes the text instead of going unnoticed in uniform bytes.
        payload[i] = static_cast<char>('a' + i % 26);
    }
    if (c.pieceSize == 0)
    {
        c.binary ? server.sendBinary(payload) : server.sendText(payload);
    }
    else
    {
        server.sendFragmented(payload, c.binary, c.pieceSize);
    }
    // Marks the end: if the message came in parts, the second delivery would be one of those parts
    // and not "after".
    server.sendText("after");
    ASSERT_TRUE(awaitEvents(3));
    ASSERT_EQ((Events{"open", "message", "message"}), delegate.events);
    EXPECT_EQ(payload, delegate.received[0].bytes);
    EXPECT_EQ(static_cast<int>(c.size), delegate.received[0].len);
    EXPECT_EQ(c.binary, delegate.received[0].isBinary);
    EXPECT_EQ("after", delegate.received[1].bytes);
}

// 30 bytes in pieces of 10 make three fragments; 12000 in pieces of 5000 make fragments of 5000,
// 5000 and 2000.
INSTANTIATE_TEST_SUITE_P(
    Sizes, WebSocketWholeMessageTest,
    ::testing::Values(WholeMessageCase{"LargeBinaryFrame", 20000, true, 0},
                      WholeMessageCase{"LargeTextFrame", 9000, false, 0},
                      WholeMessageCase{"TextInThreeFragments", 30, false, 10},
                      WholeMessageCase{"LargeBinaryInFragments", 12000, true, 5000}),
    [](const ::testing::TestParamInfo<WholeMessageCase>& info) { return std::string(info.param.name); });

// Past the cap from the settings a message is dropped as it arrives, whole or in
// fragments; one at the cap and the next message still arrive.
TEST_F(WebSocketTest, MessagePastTheSizeCapIsDroppedAndTheNextOneArrives)
{
    nettest::loadSettings(settingsDir, "<key>engine2d.websocket.max_message_bytes</key><integer>1000</integer>");
    LocalWebSocketServer server;
    openConnected(server);
    testkit::LogCapture log;
    server.sendBinary(std::string(1001, 'a'));
    // Each fragment is below the cap, so it is their sum that counts: 400, 800, then 1200 with the
    // third, which is past 1000.
    server.sendFragmented(std::string(1500, 'b'), true, 400);
    server.sendBinary(std::string(1000, 'c'));
    // Two events are the open and the message of exactly 1000 bytes; the two before it leave no
    // trace in the list.
    ASSERT_TRUE(awaitEvents(2));
    server.sendText("after");
    ASSERT_TRUE(awaitEvents(3));
    ASSERT_EQ((Events{"open", "message", "message"}), delegate.events);
    EXPECT_EQ(std::string(1000, 'c'), delegate.received[0].bytes);
    EXPECT_EQ("after", delegate.received[1].bytes);
    // One line for each dropped message, not for each of its fragments.
    EXPECT_EQ(2, log.countContaining("websocket message larger than 1000 bytes dropped"));
}

TEST_F(WebSocketTest, SendsBinaryAndTextMessagesToTheServer)
{
    LocalWebSocketServer server;
    openConnected(server);
    const unsigned char bytes[] = {0x01, 0x00, 0xFF};
    // The overload with a pointer and a length sends binary, the one with a string sends text.
    socket->send(bytes, sizeof(bytes));
    socket->send(std::string("hello"));
    // No frame runs here: the worker sends by itself, so it is enough to wait for the server.
    ASSERT_TRUE(server.waitForMessages(2));
    const std::vector<LocalWebSocketServer::Message> got = server.messages();
    EXPECT_TRUE(got[0].binary);
    EXPECT_EQ(std::string("\x01\x00\xFF", 3), got[0].bytes);
    EXPECT_FALSE(got[1].binary);
    EXPECT_EQ("hello", got[1].bytes);
}

TEST_F(WebSocketTest, SendBeforeOpenIsIgnored)
{
    LocalWebSocketServer server;
    open(server.url("/push"));
    const unsigned char early[] = {'e'};
    // No frame has run since open(), so onOpen has not been called yet.
    socket->send(early, 1);
    ASSERT_TRUE(awaitEvents(1));
    const unsigned char late[] = {'l'};
    socket->send(late, 1);
    // Waiting for one message is enough, since an "e" that had been queued would have gone out
    // ahead of the "l".
    ASSERT_TRUE(server.waitForMessages(1));
    ASSERT_EQ(1u, server.messages().size());
    EXPECT_EQ("l", server.messages()[0].bytes);
}

TEST_F(WebSocketTest, SendWithoutBytesAsserts)
{
    // Never initialised, so the arguments must be checked before the state of the socket: a null
    // pointer in one call, a length of zero in the other.
    WebSocket unopened;
    const unsigned char byte = 0;
    EXPECT_ENGINE_ASSERT(unopened.send(nullptr, 1), "parameter invalid.");
    EXPECT_ENGINE_ASSERT(unopened.send(&byte, 0), "parameter invalid.");
}

TEST_F(WebSocketTest, CloseByTheServerReportsCloseAndEndsTheWorker)
{
    testkit::LogCapture log;
    LocalWebSocketServer server;
    openConnected(server);
    server.closeConnection();
    ASSERT_TRUE(awaitEvents(2));
    EXPECT_EQ((Events{"open", "close"}), delegate.events);
    EXPECT_EQ(WebSocket::kStateClosed, socket->getReadyState());
    EXPECT_TRUE(log.contains("Engine2d: connection closing.."));
    // Nothing is left to report: closing again says nothing.
    socket->close();
    frames.runFrames(2);
    EXPECT_EQ((Events{"open", "close"}), delegate.events);
}

TEST_F(WebSocketTest, DelegateMayDestroyTheSocketInsideOnClose)
{
    LocalWebSocketServer server;
    openConnected(server);
    delegate.destroyOnClose = true;
    server.closeConnection();
    ASSERT_TRUE(awaitEvents(2));
    EXPECT_TRUE(delegate.destroyed);
    // Frames after the deletion show that nothing still queued reaches the deleted socket or its
    // delegate.
    frames.runFrames(2);
    EXPECT_EQ((Events{"open", "close"}), delegate.events);
}

TEST_F(WebSocketTest, CloseByTheClientReportsCloseBeforeItReturns)
{
    testkit::LogCapture log;
    LocalWebSocketServer server;
    openConnected(server);
    socket->close();
    // No frame runs in between: close() calls onClose itself, before it returns.
    EXPECT_EQ((Events{"open", "close"}), delegate.events);
    EXPECT_EQ(WebSocket::kStateClosed, socket->getReadyState());
    char expected[128];
    std::snprintf(expected, sizeof(expected), "Engine2d: websocket (%p) connection closed by client",
                  static_cast<void*>(socket.get()));
    EXPECT_TRUE(log.contains(expected));
    EXPECT_TRUE(server.waitForDisconnect());
    // The socket is already closed, so destroying it must not report a second close.
    socket.reset();
    EXPECT_EQ((Events{"open", "close"}), delegate.events);
}

TEST_F(WebSocketTest, DestroyingAnOpenSocketReportsClose)
{
    LocalWebSocketServer server;
    openConnected(server);
    // Destroying an open socket ends it as close() does, with onClose called before reset()
    // returns.
    socket.reset();
    EXPECT_EQ((Events{"open", "close"}), delegate.events);
}

TEST_F(WebSocketTest, CloseWhileOpenIsStillQueuedReportsOnlyClose)
{
    LocalWebSocketServer server;
    open(server.url("/push"));
    ASSERT_TRUE(server.waitForConnection());
    // The worker marks the socket open when it queues onOpen; no frame runs meanwhile.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Polls the state and runs no frame, because a frame would deliver the queued onOpen that this
    // test needs to stay in the queue.
    while (socket->getReadyState() != WebSocket::kStateOpen && std::chrono::steady_clock::now() < deadline)
    {
        std::this_thread::yield();
    }
    socket->close();
    frames.runFrames(3);
    // close() drops the queued open, so the delegate hears of the end of a connection whose start
    // was never reported.
    EXPECT_EQ(Events{"close"}, delegate.events);
}

struct FailureCase
{
    const char* name;
    bool refused;
    bool rejectHandshake;
};

void PrintTo(const FailureCase& c, std::ostream* os)
{
    *os << c.name;
}

class WebSocketFailureTest : public WebSocketTest, public ::testing::WithParamInterface<FailureCase>
{
};

TEST_P(WebSocketFailureTest, ReportsErrorThenCloseAndCloseAfterwardsSaysNothing)
{
    std::unique_ptr<LocalWebSocketServer> server(new LocalWebSocketServer());
    // Taken while the server exists, since the refused case destroys it before connecting.
    const std::string url = server->url("/push");
    if (GetParam().refused)
    {
        // With the server gone nothing listens on its port, and the connection is refused.
        server.reset();
    }
    else
    {
        server->setRejectHandshake(GetParam().rejectHandshake);
    }
    open(url);
    ASSERT_TRUE(awaitEvents(2));
    EXPECT_EQ((Events{"error 1", "close"}), delegate.events);
    // After a failure the state stays at closing even though onClose has been called; a close by
    // the server ends in closed instead.
    EXPECT_EQ(WebSocket::kStateClosing, socket->getReadyState());
    socket->close();
    EXPECT_EQ((Events{"error 1", "close"}), delegate.events);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, WebSocketFailureTest,
    ::testing::Values(FailureCase{"ConnectionRefused", true, false},
                      FailureCase{"HandshakeRejected", false, true}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

TEST_F(WebSocketTest, CloseAfterAnErrorDropsTheQueuedClose)
{
    std::string url = LocalWebSocketServer().url("/push");
    open(url);
    // Stops at the error. The close that follows it comes in a later frame and is still queued
    // when close() is called.
    ASSERT_TRUE(awaitEvents(1));
    ASSERT_EQ(Events{"error 1"}, delegate.events);
    socket->close();
    frames.runFrames(3);
    // Unlike in the failure cases, where frames bring the close first, close() here discards it
    // and reports none of its own.
    EXPECT_EQ(Events{"error 1"}, delegate.events);
}

struct SecureCase
{
    const char* name;
    const char* settings;
    // "open" where the certificate is accepted, otherwise the error a failed connection gives.
    const char* firstEvent;
};

void PrintTo(const SecureCase& c, std::ostream* os)
{
    *os << c.name;
}

class WebSocketTlsTest : public WebSocketTest, public ::testing::WithParamInterface<SecureCase>
{
};

TEST_P(WebSocketTlsTest, PeerCertificateIsVerifiedUnlessTheSettingTurnsItOff)
{
    nettest::loadSettings(settingsDir, GetParam().settings);
    LocalWebSocketServer server(true);
    open(server.url("/secure"));
    // Known as soon as init() returns, before the connection is made.
    EXPECT_TRUE(socket->isSecure());
    ASSERT_TRUE(awaitEvents(1));
    EXPECT_EQ(GetParam().firstEvent, delegate.events[0]);
    // Only an open connection can go on to show that data gets through the encrypted link.
    if (delegate.events[0] == "open")
    {
        server.sendText("secret");
        ASSERT_TRUE(awaitEvents(2));
        EXPECT_EQ("secret", delegate.received[0].bytes);
    }
}

// What runs at exit before the TLS library's cleanup: the worker has ended, and its
// connection with it, when the call returns.
TEST_F(WebSocketTest, StoppingAllWorkersEndsASecureSocketsWorkerAndConnection)
{
    // Without this the server's own certificate would be refused and the socket would never open.
    nettest::loadSettings(settingsDir, "<key>engine2d.network.verify_peer</key><false/>");
    LocalWebSocketServer server(true);
    openConnected(server);

    NetworkWorkers::stopAll();

    EXPECT_EQ(0u, NetworkWorkers::count());
    // The server sees the connection end although close() was not called and no frame has run
    // since the stop.
    EXPECT_TRUE(server.waitForDisconnect());
}

INSTANTIATE_TEST_SUITE_P(
    Verification, WebSocketTlsTest,
    ::testing::Values(SecureCase{"OnByDefault", "", "error 1"},
                      SecureCase{"OffForLocalTestServer", "<key>engine2d.network.verify_peer</key><false/>", "open"}),
    [](const ::testing::TestParamInfo<SecureCase>& info) { return std::string(info.param.name); });

} // namespace
