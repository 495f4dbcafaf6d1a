#include "ErrorCodes.h"
#include "StandInTest.h"

#include "game.pb.h"
#include "login.pb.h"

using standintest::HttpReply;
using standintest::Login;

namespace {

// Unwraps in two stages: the HTTP body gives an envelope, and the envelope's data gives the typed
// message. Both checks are EXPECT, so on a mismatch the test is marked failed but goes on with
// whatever was parsed, often default values; the first failure reported is then the one to read.
template <typename Reply>
Reply replyOf(const HttpReply& http, int netId)
{
    Reply reply;
    const game::m_message envelope = http.envelope();
    EXPECT_EQ(netId, envelope.id());
    EXPECT_TRUE(reply.ParseFromString(envelope.data()));
    return reply;
}

// The result points into the given world and lasts no longer than it does. Tests that use it over
// several statements first keep the world in a local variable. An unknown id gives nullptr, which
// the callers don't test for.
const standin::Player* playerOf(const standin::PlayerWorld& world, const std::string& id)
{
    for (const standin::Player& player : world.players())
    {
        if (player.profile().id() == id)
        {
            return &player;
        }
    }
    return nullptr;
}

// Takes the count from the first entry of that type. A player without such an entry and one whose
// entry has num 0 both give 0.
int propCount(const standin::Player& player, int type)
{
    for (const game::Prop& prop : player.props())
    {
        if (prop.prop_type() == type)
        {
            return prop.num();
        }
    }
    return 0;
}

using LoginRoadTest = StandInTest;

TEST_F(LoginRoadTest, ServerListNamesTheStandIn)
{
    const auto list = replyOf<game::m_servers>(standintest::sendToAccountHost(port(), "GET", "/servers?source=pp&"), 101);
    // ASSERT, not EXPECT: servers(0) below must not be reached on an empty list.
    ASSERT_EQ(1, list.servers_size());
    EXPECT_EQ(server().baseUrl(), list.servers(0).url());
}

TEST_F(LoginRoadTest, VerifyTakesThePasswordDigest)
{
    // The same password is sent twice, first as its MD5 digest and then in plain text. The plain
    // one is turned down with a normal message 100 whose ok is 0, not with an error code, so
    // replyOf works for both.
    const std::string digest = standintest::md5Hex("hero123");
    EXPECT_EQ(1, replyOf<game::m_account_verify>(standintest::sendToAccountHost(port(), "POST", "/accounts/verify",
                                                                              "email=veteran@example.com&password=" + digest + "&"),
                                                 100).ok());
    EXPECT_EQ(0, replyOf<game::m_account_verify>(standintest::sendToAccountHost(port(), "POST", "/accounts/verify",
                                                                              "email=veteran@example.com&password=hero123&"),
                                                 100).ok());
}

TEST_F(LoginRoadTest, LoginGivesTheProfileTokenAndCookie)
{
    // Sent with the raw helper instead of logIn, because the test needs the reply's headers for
    // the cookie as well as the message.
    const HttpReply reply = standintest::send(port(), "POST", "/sessions",
                                              "email=veteran@example.com&password=hero123&udid=u&source=pp&", {});
    const auto session = replyOf<game::m_sessions_create>(reply, 104);
    EXPECT_EQ("1001", session.id());
    EXPECT_EQ(15, session.newbie_step());
    EXPECT_EQ(800, session.gold());
    EXPECT_EQ(32u, session.token().size());
    // The game keeps the cookie only when a ";" follows its value.
    const std::string cookie = reply.headers.at("set-cookie");
    // Position 0 means that the header starts with the cookie's name, with nothing in front of it.
    EXPECT_EQ(0u, cookie.find("_session_id="));
    EXPECT_NE(std::string::npos, cookie.find(';'));
}

TEST_F(LoginRoadTest, StorePlatformAccountLogsInWithItsToken)
{
    const Login login = standintest::logIn(port(), "pptoken0001", "580");
    // A session id that is not empty is the sign that the login went through.
    EXPECT_FALSE(login.sessionId.empty());
}

TEST_F(LoginRoadTest, WrongPasswordIsRefused)
{
    const HttpReply reply =
        standintest::send(port(), "POST", "/sessions", "email=veteran@example.com&password=nope&", {});
    // Unlike a failed verify, a failed login is answered with an error code, so there is no typed
    // message to unpack.
    EXPECT_EQ(standin::ErrorCodes::kWrongLogin, reply.errorCode());
}

TEST_F(LoginRoadTest, ListsAfterLoginComeFromTheWorld)
{
    Login login = logInVeteran();
    // Each list has its own message id, 109 to 112 in the order asked here, and its size must
    // match what the veteran owns in the fixture's world.
    EXPECT_EQ(3, replyOf<game::m_cards_index>(standintest::sendSigned(port(), login, "GET", "/cards"), 109).cards_size());
    EXPECT_EQ(1, replyOf<game::m_card_ghosts_index>(standintest::sendSigned(port(), login, "GET", "/card_ghosts"), 110)
                     .card_ghosts_size());
    EXPECT_EQ(4, replyOf<game::m_equips_index>(standintest::sendSigned(port(), login, "GET", "/equips"), 111).equips_size());
    EXPECT_EQ(1, replyOf<game::m_skills_index>(standintest::sendSigned(port(), login, "GET", "/skills"), 112).skills_size());
}

TEST_F(LoginRoadTest, NewAccountChoosesARoleAndAName)
{
    // The account must exist before the login below can work, so a failure here ends the test.
    ASSERT_EQ(1, replyOf<game::m_accounts>(standintest::sendToAccountHost(port(), "POST", "/accounts",
                                                                         "email=new@example.com&password=pw&password_confirmation=pw&source=pp&"),
                                           102).ok());
    Login login = standintest::logIn(port(), "new@example.com", standintest::md5Hex("pw"));
    ASSERT_FALSE(login.sessionId.empty());
    // No card yet: the first one comes with the choice of a role further down.
    EXPECT_EQ(0, replyOf<game::m_cards_index>(standintest::sendSigned(port(), login, "GET", "/cards"), 109).cards_size());

    // The order of these three requests matters. The unknown hero 99 is refused and must leave the
    // choice open, so that card_type 2 still succeeds; after that a second choice, 3, is refused
    // because the role is taken.
    EXPECT_EQ(standin::ErrorCodes::kUnknownHero,
              standintest::sendSigned(port(), login, "POST", "/users/init", "card_type=99&").errorCode());
    const auto chosen = replyOf<game::m_users_init>(
        standintest::sendSigned(port(), login, "POST", "/users/init", "card_type=2&"), 107);
    EXPECT_EQ(standin::ErrorCodes::kRoleTaken,
              standintest::sendSigned(port(), login, "POST", "/users/init", "card_type=3&").errorCode());
    EXPECT_EQ(1, replyOf<game::m_users_set_name>(
                     standintest::sendSigned(port(), login, "POST", "/users/set_name", "name=Hero%20One&"), 108).ok());

    const auto cards = replyOf<game::m_cards_index>(standintest::sendSigned(port(), login, "GET", "/cards"), 109);
    ASSERT_EQ(1, cards.cards_size());
    // The card in the list must be the one the choice returned, with the type that was asked for.
    // This shows that the refused requests before and after it left no card behind.
    EXPECT_EQ(chosen.id(), cards.cards(0).id());
    EXPECT_EQ(2, cards.cards(0).card_type());
    EXPECT_EQ(1, cards.cards(0).position());
    const auto synced = replyOf<game::m_users_sync>(standintest::sendSigned(port(), login, "GET", "/users/sync"), 117);
    // The name was sent as Hero%20One, so this also proves that form values are percent-decoded.
    EXPECT_EQ("Hero One", synced.name());
    EXPECT_EQ(2, synced.newbie_step());
    // Sync repeats the token given at login; it doesn't issue a new one.
    EXPECT_EQ(login.token, synced.token());
}

TEST_F(LoginRoadTest, RenameWithThePropUsesItUp)
{
    Login login = logInVeteran();
    // The veteran owns one prop 6071. The first rename spends it, so the second finds none and
    // gets ok 0 in a normal message 108. The name in the world must then still be the first one,
    // Elder.
    EXPECT_EQ(1, replyOf<game::m_users_set_name>(standintest::sendSigned(port(), login, "POST", "/users/set_name",
                                                                        "name=Elder&prop_type=6071&"),
                                                 108).ok());
    EXPECT_EQ(0, replyOf<game::m_users_set_name>(standintest::sendSigned(port(), login, "POST", "/users/set_name",
                                                                        "name=Elder2&prop_type=6071&"),
                                                 108).ok());
    EXPECT_EQ("Elder", playerOf(server().world(), "1001")->profile().name());
}

TEST_F(LoginRoadTest, ANameAnotherPlayerGoesByIsRefused)
{
    Login login = logInVeteran();
    // The names are sent as percent-encoded UTF-8. The first belongs to another player and is
    // refused, leaving the old name in place. The second is the veteran's own name, 老将, which must
    // not count as taken.
    EXPECT_EQ(standin::ErrorCodes::kNameTaken,
              standintest::sendSigned(port(), login, "POST", "/users/set_name", "name=%E6%96%B0%E5%85%B5&").errorCode());
    EXPECT_EQ("老将", playerOf(server().world(), "1001")->profile().name());
    EXPECT_EQ(1, replyOf<game::m_users_set_name>(
                     standintest::sendSigned(port(), login, "POST", "/users/set_name", "name=%E8%80%81%E5%B0%86&"), 108).ok());
}

using PurchaseTest = StandInTest;

TEST_F(PurchaseTest, BuyingPaysGoldAndAddsTheProp)
{
    Login login = logInVeteran();
    const auto bought = replyOf<game::m_stores_create>(
        standintest::sendSigned(port(), login, "POST", "/stores", "num=4&prop_type=6001&"), 1601);
    ASSERT_EQ(1, bought.gifts_size());
    EXPECT_EQ(6001, bought.gifts(0).gift_type());
    EXPECT_EQ(4, bought.gifts(0).num());
    // The gift carries the id of the prop entry as a string.
    EXPECT_EQ("p1", bought.gifts(0).id());
    const standin::PlayerWorld world = server().world();
    // Four props at 16 gold each cost 64, so 800 becomes 736. The count of 9 is the 5 already held
    // plus the 4 bought.
    EXPECT_EQ(800 - 4 * 16, playerOf(world, "1001")->profile().gold());
    EXPECT_EQ(9, propCount(*playerOf(world, "1001"), 6001));
}

TEST_F(PurchaseTest, ShortOfGoldChangesNothing)
{
    Login login = logInVeteran();
    // Nine of prop 6071 cost more than the 800 gold at hand. The refusal must come before anything
    // is paid or added, and the same holds for the type the store doesn't know; gold and prop
    // count are read after both.
    EXPECT_EQ(standin::ErrorCodes::kNoGold,
              standintest::sendSigned(port(), login, "POST", "/stores", "num=9&prop_type=6071&").errorCode());
    EXPECT_EQ(standin::ErrorCodes::kUnknownItem,
              standintest::sendSigned(port(), login, "POST", "/stores", "num=1&prop_type=6999&").errorCode());
    const standin::PlayerWorld world = server().world();
    EXPECT_EQ(800, playerOf(world, "1001")->profile().gold());
    EXPECT_EQ(1, propCount(*playerOf(world, "1001"), 6071));
}

using CampaignFightTest = StandInTest;

TEST_F(CampaignFightTest, WonFightCostsStaminaGrantsGiftsAndAdvances)
{
    Login login = logInVeteran();
    // The reply shows the battle and the gifts; the requests after it show that the same fight
    // also changed the player's stored state. One fight takes one strength, so the 30 at the start
    // become 29.
    const auto result = replyOf<game::m_tasks_create>(
        standintest::sendSigned(port(), login, "POST", "/tasks", "task_type=4&"), 601);
    EXPECT_EQ(1, result.battle().rank());
    EXPECT_TRUE(result.battle().has_report());
    ASSERT_EQ(2, result.gifts_size());

    const auto synced = replyOf<game::m_users_sync>(standintest::sendSigned(port(), login, "GET", "/users/sync"), 117);
    EXPECT_EQ(29, synced.strength());
    EXPECT_EQ(4, synced.task_type());
    const auto souls =
        replyOf<game::m_card_ghosts_index>(standintest::sendSigned(port(), login, "GET", "/card_ghosts"), 110);
    ASSERT_EQ(1, souls.card_ghosts_size());
    EXPECT_EQ(14, souls.card_ghosts(0).num());
    const auto fragments =
        replyOf<game::m_fragments_index>(standintest::sendSigned(port(), login, "GET", "/fragments"), 801);
    // The won fragment joins the veteran's first one; the complete set of two others stays.
    ASSERT_EQ(3, fragments.fragments_size());
    // The count is read at index 0, so the test also relies on the won fragment's entry staying
    // first in the list.
    EXPECT_EQ(3, fragments.fragments(0).num());
    const auto tasks = replyOf<game::m_tasks_index>(standintest::sendSigned(port(), login, "GET", "/tasks"), 602);
    EXPECT_EQ(2, tasks.tasks_size());
}

TEST_F(CampaignFightTest, ShareIsRewardedWithTheWorldsGiftsWhichThePlayerKeeps)
{
    Login login = logInVeteran();
    // What the reply announces is compared with what the world holds afterwards: two of prop 6002
    // in both, and silver up by 300 from 52000.
    const auto rewarded =
        replyOf<game::m_users_share>(standintest::sendSigned(port(), login, "POST", "/users/share"), 120);
    ASSERT_EQ(2, rewarded.gifts_size());
    EXPECT_EQ(6002, rewarded.gifts(0).gift_type());
    EXPECT_EQ(2, rewarded.gifts(0).num());
    EXPECT_EQ(21001, rewarded.gifts(1).gift_type());
    const standin::PlayerWorld world = server().world();
    const standin::Player* veteran = playerOf(world, "1001");
    EXPECT_EQ(52000 + 300, veteran->profile().silver());
    EXPECT_EQ(2, propCount(*veteran, 6002));
}

TEST_F(CampaignFightTest, NoStaminaNoFight)
{
    Login login = logInVeteran();
    // Thirty fights at one strength each use up exactly the 30 the veteran starts with. ASSERT
    // stops at the first fight that isn't answered with message 601, since the later checks would
    // mean nothing.
    for (int i = 0; i < 30; ++i)
    {
        ASSERT_EQ(601, standintest::sendSigned(port(), login, "POST", "/tasks", "task_type=2&").envelope().id());
    }
    EXPECT_EQ(standin::ErrorCodes::kNoStrength,
              standintest::sendSigned(port(), login, "POST", "/tasks", "task_type=2&").errorCode());
    // The refused fight must not take strength below 0.
    EXPECT_EQ(0, playerOf(server().world(), "1001")->profile().strength());
    // Strength is still 0 here, yet the answer is kUnknownStage: the stage has to be looked up
    // before strength is checked.
    EXPECT_EQ(standin::ErrorCodes::kUnknownStage,
              standintest::sendSigned(port(), login, "POST", "/tasks", "task_type=999&").errorCode());
}

TEST_F(CampaignFightTest, ChatGoesIntoTheAccountHostsList)
{
    Login login = standintest::logIn(port(), "chat@example.com", "chat123");
    // The message is posted with the player's signed session but read back from the account host,
    // without a login. The request holds just the text, so the name in the list must be filled in
    // by the server from the session's player.
    EXPECT_EQ(1, replyOf<game::m_chats_create>(standintest::sendSigned(port(), login, "POST", "/chats", "text=hi&"),
                                               1704).ok());
    const auto chats =
        replyOf<game::m_chats_index>(standintest::sendToAccountHost(port(), "GET", "/chats?server_id=1&last_id=1"), 1703);
    ASSERT_EQ(1, chats.chats_size());
    EXPECT_EQ("hi", chats.chats(0).text());
    EXPECT_EQ("话多", chats.chats(0).name());
}

using RestartTest = StandInTest;

// Stopped and started again, the stand-in answers on the same ports with the world and the
// sessions as they stood: a logged-in client goes on where it was.
TEST_F(RestartTest, RestartKeepsPortsWorldAndSessions)
{
    Login login = logInVeteran();
    replyOf<game::m_tasks_create>(standintest::sendSigned(port(), login, "POST", "/tasks", "task_type=4&"), 601);
    // Both ports are noted before the stop, to compare them with those after the restart.
    const int httpPort = port();
    const int pushPort = server().pushPort();
    server().stop();
    // With the server stopped the request gets no complete reply, which proves that the later
    // answers come from the restarted one.
    EXPECT_FALSE(standintest::send(httpPort, "GET", "/servers?source=pp&", "", {}).complete);
    std::string error;
    ASSERT_TRUE(server().restart(error)) << error;
    EXPECT_EQ(httpPort, port());
    EXPECT_EQ(pushPort, server().pushPort());
    // Signed with the login made before the stop, with no new login in between. Task 4 and
    // strength 29 are the results of the fight above, so session and world must both have
    // survived.
    const auto synced = replyOf<game::m_users_sync>(standintest::sendSigned(port(), login, "GET", "/users/sync"), 117);
    EXPECT_EQ(4, synced.task_type());
    EXPECT_EQ(29, synced.strength());
    EXPECT_FALSE(server().restart(error)) << "a running stand-in started again";
}

} // namespace

