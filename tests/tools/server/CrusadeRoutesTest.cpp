/*
 * Plays the crusade routes against a server whose world text sets the boss's blood and opening
 * time, from the first attack to the closing blow. Two derived fixtures swap that boss text
 * through worldText(), while the request helpers stay in the base fixture. The tests read the
 * state, attack, and read the state or the player again, so the counts, waits and prices they
 * expect depend on the attacks made before.
 */
#include "ErrorCodes.h"
#include "StandInTest.h"

#include "game.pb.h"

#include <fstream>
#include <iterator>
#include <string>

using standintest::Login;

namespace {

const char kVeteranId[] = "1001";
// Has to match the text in the world file exactly, spaces included, or worldWith() finds nothing
// to replace.
const char kWorldBoss[] = "blood: 900000 opens_in: 0";

// Replaces the first match of kWorldBoss. If the file can't be read or lacks that text, the result
// is an empty world text.
std::string worldWith(const std::string& boss)
{
    std::ifstream file(STANDIN_WORLD_FILE);
    // The extra parentheses keep this from being parsed as a function declaration; the stream
    // buffer iterators keep the whitespace.
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const size_t at = text.find(kWorldBoss);
    return at == std::string::npos ? std::string() : text.replace(at, std::string(kWorldBoss).size(), boss);
}

// A parse failure is recorded with the envelope's id but does not end the test, so callers may go
// on with an incomplete reply.
template <class Reply>
Reply parsed(const standintest::HttpReply& http)
{
    Reply reply;
    EXPECT_TRUE(reply.ParseFromString(http.envelope().data())) << "net id " << http.envelope().id();
    return reply;
}

class CrusadeRoutesTest : public StandInTest
{
protected:
    game::m_crusades_index state(Login& login)
    {
        return parsed<game::m_crusades_index>(standintest::sendSigned(port(), login, "GET", "/crusades"));
    }
    standintest::HttpReply attack(Login& login, int type)
    {
        return standintest::sendSigned(port(), login, "POST", "/crusades", "type=" + std::to_string(type) + "&");
    }
    standin::Player veteran()
    {
        const standin::PlayerWorld world = server().world();
        for (const standin::Player& each : world.players())
        {
            if (each.profile().id() == kVeteranId)
            {
                return each;
            }
        }
        ADD_FAILURE() << "no veteran";
        return standin::Player();
    }
    // Cards with position 0 are held but not in the team, and so are not counted.
    int teamSize()
    {
        int size = 0;
        const standin::Player player = veteran();
        for (const game::Card& card : player.cards())
        {
            size += card.position() > 0 ? 1 : 0;
        }
        return size;
    }
};

TEST_F(CrusadeRoutesTest, TheOpenCrusadeAnswersItsStateAndTheRankingWithItsEmptyPlace)
{
    Login login = logInVeteran();
    const game::m_crusades_index open = state(login);
    EXPECT_FALSE(open.finished());
    EXPECT_EQ(0, open.seconds());
    EXPECT_EQ(30, open.level());
    EXPECT_EQ(90, open.blood());
    EXPECT_EQ(0, open.wait());
    EXPECT_EQ(0, open.total_count());
    const game::m_crusades_top top =
        parsed<game::m_crusades_top>(standintest::sendSigned(port(), login, "GET", "/crusades/top"));
    ASSERT_EQ(12, top.users_size());
    EXPECT_EQ("1009", top.users(0).id());
    // The third place has no id but still carries a name, as the loop below checks for the whole
    // ranking.
    EXPECT_TRUE(top.users(2).id().empty());
    for (const game::CrusadeUser& user : top.users())
    {
        EXPECT_FALSE(user.name().empty()) << "a place gone from the server keeps its player's name";
    }
    EXPECT_FALSE(top.has_last_user());
}

TEST_F(CrusadeRoutesTest, AnAttackHitsWithEachHeroRanksTheAttackerAndMakesHimWait)
{
    Login login = logInVeteran();
    const int silver = veteran().profile().silver();
    const int heroes = teamSize();
    ASSERT_GT(heroes, 0);
    const game::m_crusades_create hit = parsed<game::m_crusades_create>(attack(login, 0));
    ASSERT_EQ(heroes, hit.battle().events_size());
    for (int i = 0; i < heroes; ++i)
    {
        // The heroes' events take the even positions: three heroes would give 0, 2 and 4 and, at
        // 1000 each, a total damage of 3000.
        EXPECT_EQ(2 * i, hit.battle().events(i).position());
        ASSERT_EQ(1, hit.battle().events(i).fights_size());
        EXPECT_EQ(1, hit.battle().events(i).fights(0).position());
        EXPECT_EQ(1000, hit.battle().events(i).fights(0).damage());
    }
    EXPECT_EQ(1000 * heroes, hit.damage());
    EXPECT_FALSE(hit.last());
    EXPECT_EQ(1, hit.total_count());
    EXPECT_EQ(2, hit.gifts_size());
    EXPECT_EQ(silver + 300, veteran().profile().silver());
    EXPECT_EQ(13, hit.users_size()) << "the attacker joins the twelve";
    EXPECT_EQ(13, hit.rank());

    const game::m_crusades_index waiting = state(login);
    // The wait already runs when the state is read, so a range of 1 to 60 seconds is accepted
    // instead of an exact 60.
    EXPECT_GT(waiting.wait(), 0);
    EXPECT_LE(waiting.wait(), 60);
    EXPECT_EQ(1000 * heroes, waiting.total_damage());
    EXPECT_EQ(standin::ErrorCodes::kCrusadeWaiting, attack(login, 0).errorCode());

    const int gold = veteran().profile().gold();
    // Type 1 gets through while the wait still runs and costs 2 gold. The count goes from 1 to 2,
    // so the refused attack before it was not counted.
    EXPECT_EQ(2, parsed<game::m_crusades_create>(attack(login, 1)).total_count()) << "a paid revive attacks now";
    EXPECT_EQ(gold - 2, veteran().profile().gold());
    EXPECT_EQ(standin::ErrorCodes::kBadForm, attack(login, 3).errorCode());
}

class KillingBlowTest : public CrusadeRoutesTest
{
protected:
    // One hero takes off 1000, so the team needs at least two heroes to finish 1500 in a single
    // attack. The surplus is dropped: the reply shows a blood of 0, not a negative number.
    std::string worldText() const override { return worldWith("blood: 1500 opens_in: 0"); }
};

TEST_F(KillingBlowTest, TheBlowThatEndsTheBossAnswersTheFinalRankingAndClosesTheCrusade)
{
    Login login = logInVeteran();
    const game::m_crusades_create blow = parsed<game::m_crusades_create>(attack(login, 0));
    EXPECT_TRUE(blow.last());
    EXPECT_EQ(0, blow.blood());
    ASSERT_TRUE(blow.has_top());
    EXPECT_EQ(kVeteranId, blow.top().last_user().id());
    EXPECT_EQ(13, blow.top().users_size());
    EXPECT_TRUE(state(login).finished());
    // Uses the paid type, which passes the wait, so the refusal can come from the closed crusade
    // alone.
    EXPECT_EQ(standin::ErrorCodes::kCrusadeClosed, attack(login, 1).errorCode());
}

class UnopenedCrusadeTest : public CrusadeRoutesTest
{
protected:
    std::string worldText() const override { return worldWith("blood: 900000 opens_in: 3600"); }
};

TEST_F(UnopenedCrusadeTest, ACrusadeNotYetOpenCountsDownAndRefusesAttacks)
{
    Login login = logInVeteran();
    const game::m_crusades_index closed = state(login);
    // finished() is also true before the opening; the seconds left tell this case from a beaten
    // boss.
    EXPECT_TRUE(closed.finished());
    EXPECT_GT(closed.seconds(), 0);
    EXPECT_LE(closed.seconds(), 3600);
    EXPECT_EQ(standin::ErrorCodes::kCrusadeClosed, attack(login, 0).errorCode());
}

} // namespace
