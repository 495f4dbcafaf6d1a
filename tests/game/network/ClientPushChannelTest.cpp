#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Awaiting.h"
#include "CCDirector.h"
#include "FixedStepClock.h"
#include "Game/Record/PlayerRecord.h"
#include "LogCapture.h"
#include "PushChannelCodec.h"
#include "StandInFixture.h"
#include "common.pb.h"
#include "game.pb.h"
#include "network/Client.h"
#include "network/DataContainer.h"
#include "network/GameEvent.h"
#include "network/MessageCenter.h"
#include "network/MessageObserver.h"
#include "notify.pb.h"

using engine2d::extension::WebSocket;

namespace {

const std::chrono::seconds kDeadline(30);
const char kPlayerId[] = "1001";
const char kToken[] = "token-of-the-login";
// parseMessage is given this id in the envelope to mark the payload as a push address.
const int kAddressReplyId = 121;

// Every badge event, in the order they were raised.
class BadgeRecorder : public engine2d::CCObject
{
public:
    static const int kFirst = 190;
    static const int kLast = 198;

    // The callback gets just a void pointer, which does not say which event fired, so the number
    // is baked into a separate instantiation for each event.
    template <int Event>
    void on(void*)
    {
        events.push_back(Event);
    }

    void observe()
    {
        add<190>();
        add<191>();
        add<192>();
        add<193>();
        add<194>();
        add<195>();
        add<196>();
        add<197>();
        add<198>();
    }

    std::vector<int> events;

private:
    template <int Event>
    void add()
    {
        MessageCenter::getInstance()->addObserver(this, Event, message_selector(BadgeRecorder::on<Event>));
    }
};

// The reply to GET /users/websocket, as the reply dispatch receives it.
void addressReply(const std::string& url)
{
    game::m_users_websocket address;
    address.set_url(url);
    game::m_message envelope;
    envelope.set_id(kAddressReplyId);
    // The inner message is serialized straight into the envelope's data field, so the reply
    // reaches the client without any HTTP request.
    address.SerializeToString(envelope.mutable_data());
    Client::getInstance()->parseMessage(envelope);
}

std::string frame(int id, const std::string& data)
{
    game::s_message message;
    message.set_id(id);
    message.set_data(data);
    std::string bytes;
    message.SerializeToString(&bytes);
    return bytes;
}

// Keeps the order and the duplicates of the given types: {2, 2, 9} becomes one frame with three
// entries.
std::string notifies(const std::vector<int>& types)
{
    game::m_notifies list;
    for (int type : types)
    {
        game::CNotify* notify = list.add_notifies();
        notify->set_notify_type(type);
        notify->set_seconds(0);
    }
    std::string bytes;
    list.SerializeToString(&bytes);
    return frame(PushChannelCodec::kNotifyFrameId, bytes);
}

// The client logged in as the stand-in's player, its push socket on the stand-in's push
// endpoint.
class ClientPushChannel : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_server.start(testkit::StandInFixture::Hosts::None));
        // The session and the record get the same id and token, which is what lets the register
        // frame be accepted. The recorder subscribes before any socket exists, so no early event
        // is missed.
        m_server->openSession(kPlayerId, kToken, 1);
        PlayerRecord::GetSingletonPtr()->setID(kPlayerId);
        PlayerRecord::GetSingletonPtr()->setToken(kToken);
        m_badges.observe();
    }

    void TearDown() override
    {
        Client::purge();
        delete PlayerRecord::m_ptr;
        DataContainer::purge();
        // The recorder is a fixture member and is destroyed after TearDown, so the observer still
        // exists while MessageCenter is torn down.
        MessageCenter::purge();
        m_server.stop();
    }

    Client* client() { return Client::getInstance(); }

    bool runUntil(const std::function<bool()>& condition)
    {
        const auto frame = [this] {
            m_clock.step();
            engine2d::CCDirector::sharedDirector()->mainLoop();
        };
        return testkit::awaitWithSteps(condition, frame, kDeadline);
    }

    // Opens the socket and waits until the stand-in has its register frame and the world's
    // script for the player (types 2, 2 and 9) has arrived; the events seen go to seen.
    void connect(std::vector<int>* seen = nullptr)
    {
        // Taken before the reply is parsed, so the wait below is for a further registration and
        // not one already listed.
        const size_t before = m_server->push().registrations().size();
        addressReply(m_server->pushUrl());
        ASSERT_NE(nullptr, client()->getPushSocket());
        ASSERT_TRUE(runUntil([&] { return m_server->push().registrations().size() > before; }));
        ASSERT_TRUE(runUntil([&] { return m_badges.events.size() >= 3; }));
        if (seen)
        {
            *seen = m_badges.events;
        }
        m_badges.events.clear();
    }

    // Sends the frames, then a marker notification, and runs until the marker arrives:
    // everything sent before it has been handled by then.
    void deliver(const std::vector<std::string>& frames)
    {
        for (const std::string& bytes : frames)
        {
            m_server->push().sendRaw(kPlayerId, bytes);
        }
        m_server->push().sendRaw(kPlayerId, notifies({3}));
        // Type 3 raises 198, and just the last event is looked at. A 198 followed by other events
        // of the same list does not count as the marker, but a test frame ending in type 3 could
        // end the wait early. The marker is then removed, so tests compare their own events alone.
        ASSERT_TRUE(runUntil([&] { return !m_badges.events.empty() && m_badges.events.back() == 198; }));
        m_badges.events.pop_back();
    }

    testkit::StandInFixture m_server;
    testkit::FixedStepClock m_clock;
    BadgeRecorder m_badges;
};

TEST_F(ClientPushChannel, TheRegisterFrameCarriesThePlayerIdAndTokenAsTheStandInExpects)
{
    connect();
    game::c_register registration;
    registration.set_id(kPlayerId);
    registration.set_token(kToken);
    std::string payload;
    registration.SerializeToString(&payload);
    ASSERT_EQ(1u, m_server->push().registerFrames().size());
    // The expected frame is rebuilt from the same id and token and compared byte for byte, so a
    // change in field content or frame id shows up here.
    EXPECT_EQ(frame(PushChannelCodec::kRegisterFrameId, payload), m_server->push().registerFrames()[0]);
    EXPECT_EQ(std::vector<std::string>{kPlayerId}, m_server->push().registrations());
}

// The session token never travels in the clear to another machine: the address is refused
// before any socket is made, and the socket already held stays.
TEST_F(ClientPushChannel, APlainAddressOfAnotherHostIsRefusedAndTheSocketHeldStays)
{
    connect();
    WebSocket* held = client()->getPushSocket();
    // Capture starts after the connection is up, so the count of one below covers the refusal
    // alone.
    testkit::LogCapture log;

    addressReply("ws://push.example.com/socket");

    EXPECT_EQ(held, client()->getPushSocket());
    EXPECT_EQ(1, log.countContaining("push address refused, it must be wss: ws://push.example.com/socket"));
}

// A token that is not the login's (an old login's, or a guess) does not subscribe the
// player: the stand-in closes the socket and the client disposes of it.
TEST_F(ClientPushChannel, AStaleTokenIsRefusedAndTheSocketGoes)
{
    // The session opened in SetUp still expects the login's token; changing just the record makes
    // the two disagree.
    PlayerRecord::GetSingletonPtr()->setToken("token-of-an-old-login");
    addressReply(m_server->pushUrl());
    ASSERT_NE(nullptr, client()->getPushSocket());
    EXPECT_TRUE(runUntil([&] { return client()->getPushSocket() == nullptr; }));
    EXPECT_TRUE(m_server->push().registrations().empty());
    EXPECT_TRUE(m_badges.events.empty());
}

TEST_F(ClientPushChannel, NotificationsRaiseTheirBadgesInOrder)
{
    std::vector<int> scripted;
    connect(&scripted);
    EXPECT_EQ((std::vector<int>{190, 190, 196}), scripted);
    // Read against the expected list, types 1 to 9 map to 197, 190, 198, 194, 191, 192, 193, 195
    // and 196. The numbers do not rise with the type, so sorting either side would break the
    // match.
    deliver({notifies({2, 2, 9}), notifies({1, 3, 4, 5, 6, 7, 8})});
    EXPECT_EQ((std::vector<int>{190, 190, 196, 197, 198, 194, 191, 192, 193, 195}), m_badges.events);
}

TEST_F(ClientPushChannel, UnknownTypesRaiseNothingAndTheRestOfTheListStillCounts)
{
    connect();
    // 0, 10 and -1 lie outside the types 1 to 9 and are skipped one by one: 2 still gives 190 and
    // 9 still gives 196.
    deliver({notifies({0, 2, 10, 9, -1})});
    EXPECT_EQ((std::vector<int>{190, 196}), m_badges.events);
}

TEST_F(ClientPushChannel, OtherFramesAreSilentAndOnlyABadNotificationListLogs)
{
    connect();
    testkit::LogCapture log;
    // Three ways to be ignored: a notification wrapped under the register id, bytes that are no
    // message at all, and an unknown id with empty data.
    deliver({frame(PushChannelCodec::kRegisterFrameId, notifies({2})), std::string("\xff\xff\xff", 3), frame(7, "")});
    EXPECT_TRUE(m_badges.events.empty());
    EXPECT_FALSE(log.contains("Engine2d: parse message error ."));
    // Here the outer frame is valid and has the notify id, so the failure comes from parsing the
    // list inside it.
    deliver({frame(PushChannelCodec::kNotifyFrameId, std::string("\x0a\x05\x08", 3))});
    EXPECT_TRUE(m_badges.events.empty());
    EXPECT_TRUE(log.contains("Engine2d: parse message error ."));
}

TEST_F(ClientPushChannel, ANewAddressClosesTheOpenSocketBeforeTheNewOneOpens)
{
    connect();
    WebSocket* first = client()->getPushSocket();
    char closed[64];
    // The expected log text contains the socket's address, so it is formatted while that socket
    // still exists.
    std::snprintf(closed, sizeof(closed), "websocket instance (%p) closed.", static_cast<void*>(first));
    testkit::LogCapture log;
    addressReply(m_server->pushUrl());
    // The old socket's close has run before the new socket exists.
    EXPECT_TRUE(log.contains(std::string("Engine2d: ") + closed));
    ASSERT_TRUE(runUntil([&] { return m_server->push().registrations().size() == 2; }));
    ASSERT_TRUE(runUntil([&] { return m_badges.events.size() >= 3; }));
    m_badges.events.clear();
    ASSERT_TRUE(runUntil([&] { return m_server->push().connectionCount() == 1; }));
    deliver({notifies({2})});
    EXPECT_EQ(std::vector<int>{190}, m_badges.events);
}

TEST_F(ClientPushChannel, AfterTheServerClosesNothingIsHandledAndNothingReconnects)
{
    connect();
    m_server->push().closePlayer(kPlayerId);
    ASSERT_TRUE(runUntil([&] { return client()->getPushSocket() == nullptr; }));
    m_server->push().sendRaw(kPlayerId, notifies({2}));
    // The absence of an event gives no condition to wait for, so a fixed 120 frames leave room for
    // a stray notification or a reconnect to show itself.
    for (int frame = 0; frame < 120; ++frame)
    {
        m_clock.step();
        engine2d::CCDirector::sharedDirector()->mainLoop();
    }
    EXPECT_TRUE(m_badges.events.empty());
    EXPECT_EQ(1u, m_server->push().registrations().size());
    EXPECT_EQ(0u, m_server->push().connectionCount());
}

TEST_F(ClientPushChannel, AnEmptyAddressKeepsTheOpenSocket)
{
    connect();
    WebSocket* open = client()->getPushSocket();
    addressReply("");
    EXPECT_EQ(open, client()->getPushSocket());
    // An unchanged pointer alone would not show a working connection; type 9 arriving as 196 does.
    deliver({notifies({9})});
    EXPECT_EQ(std::vector<int>{196}, m_badges.events);
}

TEST_F(ClientPushChannel, AConnectionErrorOnlyLogsAndTheCloseThatFollowsDeletesTheSocket)
{
    testkit::LogCapture log;
    // The endpoint is stopped before the client hears its address. The socket object is still
    // created, and the failure arrives in later frames, which is why it is first non-null and then
    // awaited as null.
    m_server->push().stop();
    addressReply(m_server->pushUrl());
    ASSERT_NE(nullptr, client()->getPushSocket());
    ASSERT_TRUE(runUntil([&] { return client()->getPushSocket() == nullptr; }));
    EXPECT_TRUE(log.contains("Engine2d: Error was fired, error code: 1"));
}

} // namespace
