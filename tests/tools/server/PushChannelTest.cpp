/*
 * Tests the push channel from login to delivery: a signed request gives the WebSocket address, the
 * socket sends a register frame, and the server then pushes notifications or refuses. Each frame
 * is an s_message whose data field holds a second serialized message, with id 6001 for registering
 * and 6000 for notifications. The server handles frames on its own time, so a test has to see a
 * registration or a received frame before it relies on one. The server's registrations and log
 * show what the socket alone can't.
 */
#include "StandInTest.h"

#include "game.pb.h"
#include "notify.pb.h"

using standintest::Login;
using standintest::PushSocket;

namespace {

std::string registerFrame(const std::string& playerId, const std::string& token)
{
    game::c_register registration;
    registration.set_id(playerId);
    // An empty token leaves the field unset, which is how the case without a token is made.
    if (!token.empty())
    {
        registration.set_token(token);
    }
    game::s_message frame;
    frame.set_id(6001);
    registration.SerializeToString(frame.mutable_data());
    return frame.SerializeAsString();
}

// The notification types of one received frame; empty when it is not a 6000 frame.
std::vector<int> notifyTypes(const std::string& payload)
{
    std::vector<int> types;
    game::s_message frame;
    game::m_notifies notifies;
    // The checks run left to right, so the data is parsed as notifications only once the id says
    // that it holds them.
    if (frame.ParseFromString(payload) && frame.id() == 6000 && notifies.ParseFromString(frame.data()))
    {
        for (const game::CNotify& notify : notifies.notifies())
        {
            types.push_back(notify.notify_type());
        }
    }
    return types;
}

class PushChannelTest : public StandInTest
{
protected:
    // Asks for the address with the player's login. The checks are EXPECTs because the function
    // returns a value; after a failure the address may be empty, and the ASSERT on open() then
    // ends the test.
    std::string pushAddress(Login& login)
    {
        game::m_users_websocket reply;
        const game::m_message envelope = standintest::sendSigned(port(), login, "GET", "/users/websocket").envelope();
        EXPECT_EQ(121, envelope.id());
        EXPECT_TRUE(reply.ParseFromString(envelope.data()));
        return reply.url();
    }
};

TEST_F(PushChannelTest, RegisteredPlayerGetsTheScriptedTypesInOrder)
{
    Login login = logInVeteran();
    PushSocket socket;
    ASSERT_TRUE(socket.open(pushAddress(login)));
    ASSERT_TRUE(socket.sendBinary(registerFrame("1001", login.token)));
    std::vector<int> received;
    std::string payload;
    // The three types may come in one frame or several, so they are collected until three are
    // there. If receive() fails first, the loop ends and the comparison shows what was missing.
    while (received.size() < 3 && socket.receive(payload))
    {
        const std::vector<int> types = notifyTypes(payload);
        received.insert(received.end(), types.begin(), types.end());
    }
    EXPECT_EQ((std::vector<int>{2, 2, 9}), received);
    EXPECT_EQ(std::vector<std::string>{"1001"}, server().push().registrations());
}

TEST_F(PushChannelTest, NotificationOnRequestReachesTheRegisteredSocket)
{
    Login login = standintest::logIn(port(), "newbie@example.com", "newbie123");
    PushSocket socket;
    ASSERT_TRUE(socket.open(pushAddress(login)));
    ASSERT_TRUE(socket.sendBinary(registerFrame("1002", login.token)));
    // The player has no script: the first frame is the one asked for below, once registered.
    while (server().push().registrations().empty())
    {
        // sendBinary() can return before the server has read the frame, and notifying earlier
        // could find no socket registered for the player.
        std::this_thread::yield();
    }
    // The first number of each pair is the type, and notifyTypes() compares only that: {1, 0} and
    // {8, 30} are expected back as 1 and 8.
    server().push().notify("1002", {{1, 0}, {8, 30}});
    std::string payload;
    ASSERT_TRUE(socket.receive(payload));
    EXPECT_EQ((std::vector<int>{1, 8}), notifyTypes(payload));
}

// Only the login's own token registers its player: knowing a player id is not enough.
TEST_F(PushChannelTest, RegisterWithoutThePlayersOwnTokenIsRefusedAndClosed)
{
    struct Case
    {
        const char* name;
        std::string playerId;
        std::string token;
    };
    Login veteran = logInVeteran();
    const Case cases[] = {
        {"another player's id with this login's token", "1002", veteran.token},
        {"the id without a token", "1001", ""},
        {"the id with a wrong token", "1001", veteran.token + "0"},
    };
    for (const Case& c : cases)
    {
        // Each case opens a socket of its own, because a refusal closes the connection.
        PushSocket socket;
        ASSERT_TRUE(socket.open(pushAddress(veteran))) << c.name;
        ASSERT_TRUE(socket.sendBinary(registerFrame(c.playerId, c.token))) << c.name;
        std::string payload;
        // Player 1001 has scripted notifications, so registering it by mistake would deliver a
        // frame here. Player 1002 has none, so for the first case the empty registrations below
        // are the firmer check.
        EXPECT_FALSE(socket.receive(payload)) << c.name;
    }
    EXPECT_TRUE(server().push().registrations().empty());
    EXPECT_TRUE(server().log().contains("push: register refused: no live login of the player with that token"));
}

TEST_F(PushChannelTest, FrameOtherThanRegisterIsRefused)
{
    Login login = logInVeteran();
    PushSocket socket;
    ASSERT_TRUE(socket.open(pushAddress(login)));
    game::s_message frame;
    // 6000 is the id the server uses for its own notifications; from a client that has not
    // registered it is refused by its id.
    frame.set_id(6000);
    frame.set_data("");
    ASSERT_TRUE(socket.sendBinary(frame.SerializeAsString()));
    std::string payload;
    EXPECT_FALSE(socket.receive(payload));
    EXPECT_TRUE(server().log().contains("push: register refused: frame id 6000 before registering"));
}

} // namespace
