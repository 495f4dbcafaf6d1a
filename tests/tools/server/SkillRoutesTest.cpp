#include "ErrorCodes.h"
#include "SkillRules.h"
#include "SpareSkillWorld.h"
#include "StandInClient.h"
#include "StandInServer.h"

#include "game.pb.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using standintest::Login;

namespace {

// It has to be the id of the account that SetUp logs in with, or the tests would post as one
// player and inspect another.
const char kVeteranId[] = "1001";

// The stand-in on the world whose veteran holds a few unequipped skills.
class SkillRoutesTest : public ::testing::Test
{
protected:
    // Each test gets its own server and world, so skills used up by one test are there again for
    // the next. The port is asked for only after the start has succeeded, and the login it leads
    // to signs the later posts.
    void SetUp() override
    {
        standin::StandInOptions options;
        options.worldText = testkit::spareSkillWorld(STANDIN_WORLD_FILE);
        ASSERT_FALSE(options.worldText.empty());
        options.battleDirectory = STANDIN_BATTLE_DIR;
        options.echoLog = false;
        m_server.reset(new standin::StandInServer(options));
        std::string error;
        ASSERT_TRUE(m_server->start(error)) << error;
        m_login = standintest::logIn(m_server->httpPort(), "veteran@example.com", "hero123");
    }

    void TearDown() override { m_server->stop(); }

    standintest::HttpReply post(const std::string& path, const std::string& body)
    {
        return standintest::sendSigned(m_server->httpPort(), m_login, "POST", path, body);
    }

    // The result is a snapshot of the moment of the call, so a test has to call this again after a
    // post to see its effect. It is a copy and stays valid once the local world is gone. An
    // unknown id gives an empty player.
    standin::Player veteran() const
    {
        const standin::PlayerWorld world = m_server->world();
        for (const standin::Player& player : world.players())
        {
            if (player.profile().id() == kVeteranId)
            {
                return player;
            }
        }
        return standin::Player();
    }

    // Keeps the stored order, so comparing two lists reveals a skill that was moved as well as one
    // that was lost.
    std::vector<std::string> skillIds() const
    {
        std::vector<std::string> ids;
        const standin::Player player = veteran();
        for (const game::Skill& skill : player.skills())
        {
            ids.push_back(skill.id());
        }
        return ids;
    }

    std::unique_ptr<standin::StandInServer> m_server;
    Login m_login;
};

TEST_F(SkillRoutesTest, UpgradeTakesTheFedSkillsAndAnswersTheNewExperience)
{
    const game::m_message envelope = post("/skills/k5", "_method=put&skills[]=k2&skills[]=k3&").envelope();
    ASSERT_EQ(401, envelope.id());
    game::m_skills_update update;
    ASSERT_TRUE(update.ParseFromString(envelope.data()));
    // 10 held, 300 for the star-3 row, 0.8 x 300 for the star-2 skill whose own 300 beats its row's 200.
    EXPECT_FLOAT_EQ(10.0f + 300.0f + 240.0f, update.exp());
    EXPECT_EQ(7, update.level());
    // The fed k2 and k3 are gone and the others keep their order, which puts k5 at index 1 for the
    // check below.
    EXPECT_EQ((std::vector<std::string>{"k1", "k5", "k4"}), skillIds());
    EXPECT_FLOAT_EQ(update.exp(), veteran().skills(1).exp());
}

// The card's innate skill is raised by feeding it one of the player's own skills: k4 brings 400 on
// top of the 10 held. The stored card must show the same experience as the reply.
TEST_F(SkillRoutesTest, InnateUpgradeRaisesTheCardsSkill)
{
    const game::m_message envelope = post("/skills/talent", "card_id=c1&skills[]=k4&").envelope();
    ASSERT_EQ(403, envelope.id());
    game::m_skills_talent talent;
    ASSERT_TRUE(talent.ParseFromString(envelope.data()));
    // c1 holds 10; its innate skill 1000 is of star 1, which the level table does not know:
    // the level 2 it held stays.
    EXPECT_FLOAT_EQ(410.0f, talent.exp());
    EXPECT_EQ(2, talent.level());
    EXPECT_FLOAT_EQ(410.0f, veteran().cards(0).skill_exp());
}

// The cases are a skill fed to itself, an unknown one beside a valid one, the same one twice, an
// empty feed, an unknown target and an unknown card. Where k2 is valid but its companion is not,
// the whole feed has to be checked before anything is removed. All cases share one server, so a
// single comparison at the end covers them together.
TEST_F(SkillRoutesTest, BadFeedsAreRefusedAndChangeNothing)
{
    struct Case
    {
        const char* path;
        const char* body;
        int code;
    };
    const Case cases[] = {
        {"/skills/k5", "_method=put&skills[]=k5&", standin::ErrorCodes::kBadFeed},
        {"/skills/k5", "_method=put&skills[]=k2&skills[]=gone&", standin::ErrorCodes::kBadFeed},
        {"/skills/k5", "_method=put&skills[]=k2&skills[]=k2&", standin::ErrorCodes::kBadFeed},
        {"/skills/k5", "_method=put&", standin::ErrorCodes::kBadForm},
        {"/skills/gone", "_method=put&skills[]=k2&", standin::ErrorCodes::kUnknownSkill},
        {"/skills/talent", "card_id=gone&skills[]=k2&", standin::ErrorCodes::kUnknownCard},
    };
    const std::vector<std::string> before = skillIds();
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.code, post(c.path, c.body).errorCode()) << c.path << " " << c.body;
    }
    EXPECT_EQ(before, skillIds());
}

// A level is reached at exactly its threshold: at star 6, 94452 gives level 10 and 94451 still
// gives 9. Experience beyond the last threshold adds nothing, so at star 3 both 252 and a million
// give 7. Stars 1 and 7 are not in the table and stay at level 1 whatever the experience.
TEST(SkillRulesTest, LevelFollowsTheStarsTable)
{
    struct Case
    {
        float exp;
        int star;
        int level;
    };
    const Case cases[] = {{0.0f, 2, 1}, {3.9f, 2, 1}, {4.0f, 3, 2}, {252.0f, 3, 7}, {1e6f, 3, 7},
                          {1146.0f, 4, 8}, {22008.0f, 5, 9}, {94452.0f, 6, 10}, {94451.0f, 6, 9},
                          {500.0f, 1, 1}, {500.0f, 7, 1}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.level, standin::SkillRules::levelOf(c.exp, c.star)) << c.exp << " star " << c.star;
    }
}

// A level the experience does not reach stays: feeding never takes a skill down.
TEST(SkillRulesLevels, AnUpgradeNeverLowersTheLevelHeld)
{
    // Level 7 with no experience is more than the table gives, which is 1 for 0 experience at star
    // 2. Taking the level from the table alone would therefore lower it.
    standin::PlayerWorld world;
    standin::Player player;
    game::Skill& target = *player.add_skills();
    target.set_id("held");
    target.set_level(7);
    target.set_skill_type(1001);
    target.set_exp(0);
    game::Card& card = *player.add_cards();
    card.set_id("c");
    card.set_skill_level(7);
    card.set_skill_exp(0);
    // Two feeds are needed because an upgrade uses up what it is fed: f1 goes to the skill and f2
    // to the card. The target was added before them, so it is still at index 0 afterwards.
    for (const char* fed : {"f1", "f2"})
    {
        game::Skill& feed = *player.add_skills();
        feed.set_id(fed);
        feed.set_level(1);
        feed.set_skill_type(1001);
        feed.set_exp(0);
    }
    standin::SkillRules::Result result;
    std::string cause;
    ASSERT_EQ(0, standin::SkillRules::upgrade(world, player, "held", {"f1"}, result, cause)) << cause;
    EXPECT_EQ(7, result.level);
    EXPECT_EQ(7, player.skills(0).level());
    ASSERT_EQ(0, standin::SkillRules::upgradeInnate(world, player, "c", {"f2"}, result, cause)) << cause;
    EXPECT_EQ(7, result.level);
    EXPECT_EQ(7, player.cards(0).skill_level());
}

} // namespace
