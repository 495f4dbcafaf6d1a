/*
 * Checks the daily notifications and awards, which are handed out one request at a time and then
 * run dry. The tests log in as one prepared player with two notifications and three awards
 * waiting, and use them up in order. Replies give the content, and daily() reads the player's
 * remaining awards from the server's world.
 */
#include "ErrorCodes.h"
#include "StandInTest.h"

#include "game.pb.h"

using standintest::HttpReply;
using standintest::Login;

namespace {

const char kDailyPlayerId[] = "1004";

class DailyRoutesTest : public StandInTest
{
protected:
    Login logInDaily() { return standintest::logIn(port(), "daily@example.com", "daily123"); }

    // The returned reference points into m_world, which the next call overwrites, so don't keep it
    // across calls. The fallback after a failure needs a world with at least one player.
    const standin::Player& daily()
    {
        m_world = server().world();
        for (const standin::Player& player : m_world.players())
        {
            if (player.profile().id() == kDailyPlayerId)
            {
                return player;
            }
        }
        ADD_FAILURE() << "no daily player";
        return m_world.players(0);
    }

private:
    standin::PlayerWorld m_world;
};

TEST_F(DailyRoutesTest, NotificationsAreAnsweredOnce)
{
    Login login = logInDaily();
    game::m_users_notify first;
    ASSERT_TRUE(first.ParseFromString(standintest::sendSigned(port(), login, "GET", "/users/notify", "").envelope().data()));
    ASSERT_EQ(2, first.notifies_size());
    EXPECT_EQ(2, first.notifies(0).notify_type());
    EXPECT_EQ(0, first.notifies(0).seconds());
    EXPECT_EQ(1, first.notifies(1).notify_type());
    game::m_users_notify second;
    ASSERT_TRUE(second.ParseFromString(standintest::sendSigned(port(), login, "GET", "/users/notify", "").envelope().data()));
    EXPECT_EQ(0, second.notifies_size());
}

TEST_F(DailyRoutesTest, AwardsAreDrawnInOrderUntilNoneIsPending)
{
    Login login = logInDaily();
    // Pairs of gift type and count in the order they must come; the last request hands out two of
    // 6001.
    const int expected[][2] = {{1005, 1}, {2005, 1}, {6001, 2}};
    for (const auto& gift : expected)
    {
        const game::m_message envelope =
            standintest::sendSigned(port(), login, "POST", "/users/get_award", "a=1&").envelope();
        // Stops here if another message came back, before its data is parsed as an award.
        ASSERT_EQ(113, envelope.id());
        game::m_users_get_award award;
        ASSERT_TRUE(award.ParseFromString(envelope.data()));
        EXPECT_EQ(gift[0], award.gift_type());
        EXPECT_EQ(gift[1], award.num());
    }
    EXPECT_EQ(0, daily().profile().remain_award());
    const HttpReply none = standintest::sendSigned(port(), login, "POST", "/users/get_award", "a=1&");
    EXPECT_EQ(standin::ErrorCodes::kNoAward, none.errorCode());
}

TEST_F(DailyRoutesTest, AwardWithoutItsFieldIsRefusedAndChangesNothing)
{
    Login login = logInDaily();
    const HttpReply reply = standintest::sendSigned(port(), login, "POST", "/users/get_award", "a=2&");
    EXPECT_EQ(standin::ErrorCodes::kBadForm, reply.errorCode());
    // All three awards are still pending, so the refused request used none up.
    EXPECT_EQ(3, daily().profile().remain_award());
}

} // namespace
