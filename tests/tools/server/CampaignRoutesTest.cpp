// The campaign's routes on the stand-in: fights with their stars, counters and progress,
// repeat fights and their wait, the daily count reset and the chapter drinks.
#include "ErrorCodes.h"
#include "PlayerExperience.h"
#include "RefiningPropWorld.h"
#include "StandInTest.h"

#include "game.pb.h"
#include "world.pb.h"

#include <google/protobuf/text_format.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

const char kCampaignPlayer[] = "1005";

class CampaignRoutesTest : public StandInTest
{
protected:
    standintest::Login logInCampaigner() { return standintest::logIn(port(), "campaign@example.com", "campaign123"); }

    standintest::HttpReply post(standintest::Login& login, const std::string& path, const std::string& form)
    {
        return standintest::sendSigned(port(), login, "POST", path, form);
    }

    // A fight's reply, which must be a fight's.
    game::m_tasks_create fight(standintest::Login& login, const std::string& form)
    {
        const game::m_message envelope = post(login, "/tasks", form).envelope();
        EXPECT_EQ(601, envelope.id());
        game::m_tasks_create result;
        EXPECT_TRUE(result.ParseFromString(envelope.data()));
        return result;
    }

    game::m_tasks_index index(standintest::Login& login)
    {
        game::m_tasks_index list;
        const game::m_message envelope = standintest::sendSigned(port(), login, "GET", "/tasks").envelope();
        EXPECT_EQ(602, envelope.id());
        EXPECT_TRUE(list.ParseFromString(envelope.data()));
        return list;
    }

    standin::Player player(const std::string& id)
    {
        const standin::PlayerWorld world = server().world();
        for (const standin::Player& entry : world.players())
        {
            if (entry.profile().id() == id)
            {
                return entry;
            }
        }
        ADD_FAILURE() << "no player " << id;
        return standin::Player();
    }

    static int counterOf(const game::m_tasks_index& list, int taskType)
    {
        for (const game::TaskCounter& counter : list.counters())
        {
            if (counter.task_type() == taskType)
            {
                return counter.num();
            }
        }
        return 0;
    }
};

TEST_F(CampaignRoutesTest, ReplayKeepsProgressAndCountsTheFight)
{
    standintest::Login login = logInVeteran();
    ASSERT_EQ(601, post(login, "/tasks", "task_type=3&").envelope().id());
    EXPECT_EQ(3, player("1001").profile().task_type()) << "a cleared stage fought again is no progress";
    EXPECT_EQ(1, counterOf(index(login), 3));
}

// The game keeps a won weapon or skill under the id its gift names, and asks for it by that
// id when the player puts it on: a gift without one leaves the player a weapon they cannot use.
TEST_F(CampaignRoutesTest, AWonWeaponAndSkillAreNamedByTheRecordsTheFightMade)
{
    standintest::Login login = logInVeteran();
    const game::m_tasks_create result = fight(login, "task_type=3&");
    const standin::Player after = player("1001");
    int named = 0;
    for (const game::Gift& gift : result.gifts())
    {
        bool held = false;
        for (const game::Equip& equip : after.equips())
        {
            held = held || (equip.id() == gift.id() && equip.equip_type() == gift.gift_type());
        }
        for (const game::Skill& skill : after.skills())
        {
            held = held || (skill.id() == gift.id() && skill.skill_type() == gift.gift_type());
        }
        if (gift.gift_type() == 2001 || gift.gift_type() == 1018)
        {
            EXPECT_TRUE(held) << "gift " << gift.gift_type() << " names \"" << gift.id() << "\"";
            ++named;
        }
    }
    EXPECT_EQ(2, named) << "the stage grants a weapon and a skill";
}

// The fight shows the player's own fielded heroes against the stage's foes, with the stored
// result, so the result panel credits the heroes the player saw fight.
TEST_F(CampaignRoutesTest, AFightFieldsThePlayersTeamAgainstTheStagesFoes)
{
    standintest::Login login = logInVeteran();
    const game::m_tasks_create result = fight(login, "task_type=3&");
    const standin::Player veteran = player("1001");
    std::multiset<int> fielded;
    for (const game::Card& card : veteran.cards())
    {
        if (card.position() > 0)
        {
            fielded.insert(card.card_type());
        }
    }
    std::multiset<int> attackers;
    for (const game::BattleSoldier& soldier : result.battle().report().attack().soldiers())
    {
        attackers.insert(soldier.card_type());
    }
    EXPECT_EQ(fielded, attackers);
    EXPECT_EQ(veteran.profile().name(), result.battle().report().attack().name());
    EXPECT_GT(result.battle().rank(), 0);
    EXPECT_GT(result.battle().report().defense().soldiers_size(), 0);
    EXPECT_NE(veteran.profile().name(), result.battle().report().defense().name());
}

TEST_F(CampaignRoutesTest, LastStageOfAChapterThenAThreeStarReplayMakesTheChaptersDrink)
{
    standintest::Login login = logInCampaigner();
    ASSERT_EQ(601, post(login, "/tasks", "task_type=6&").envelope().id());
    EXPECT_EQ(6, player(kCampaignPlayer).profile().task_type());
    EXPECT_EQ(0, index(login).drinks_size()) << "stage 2 is still below three stars";

    ASSERT_EQ(601, post(login, "/tasks", "task_type=2&").envelope().id());
    const game::m_tasks_index list = index(login);
    ASSERT_EQ(1, list.drinks_size());
    EXPECT_EQ(1, list.drinks(0).stage());
    EXPECT_EQ(10, list.drinks(0).num());

    const int stamina = player(kCampaignPlayer).profile().strength();
    ASSERT_EQ(603, post(login, "/tasks/drink", "stage=1&").envelope().id());
    EXPECT_EQ(stamina + 10, player(kCampaignPlayer).profile().strength());
    EXPECT_EQ(0, index(login).drinks_size());
    EXPECT_EQ(standin::ErrorCodes::kNoDrink, post(login, "/tasks/drink", "stage=1&").errorCode());
}

TEST_F(CampaignRoutesTest, FullDailyCountRefusesUntilItIsResetForGold)
{
    standintest::Login login = logInCampaigner();
    EXPECT_EQ(standin::ErrorCodes::kDailyLimit, post(login, "/tasks", "task_type=103&").errorCode());
    ASSERT_EQ(604, post(login, "/tasks/nowait", "type=0&task_type=103&").envelope().id());
    EXPECT_EQ(500 - 30, player(kCampaignPlayer).profile().gold());
    EXPECT_EQ(0, counterOf(index(login), 103));
    EXPECT_EQ(601, post(login, "/tasks", "task_type=103&").envelope().id());
}

TEST_F(CampaignRoutesTest, RepeatSeriesPlaysTenAndItsWaitIsClearedAtVipSix)
{
    standintest::Login login = logInCampaigner();
    const game::m_tasks_create result = fight(login, "task_type=102&type=1&");
    EXPECT_EQ(10, result.gifts_size());
    EXPECT_EQ(30 - 10, player(kCampaignPlayer).profile().strength());
    game::m_tasks_index list = index(login);
    EXPECT_EQ(10, counterOf(list, 102));
    EXPECT_EQ(600, list.seconds());

    const int gold = player(kCampaignPlayer).profile().gold();
    ASSERT_EQ(604, post(login, "/tasks/nowait", "type=1&").envelope().id());
    EXPECT_EQ(gold - 50, player(kCampaignPlayer).profile().gold());
    EXPECT_EQ(0, index(login).seconds());
}

TEST_F(CampaignRoutesTest, WaitClearBelowVipSixIsRefused)
{
    standintest::Login login = logInVeteran();
    EXPECT_EQ(standin::ErrorCodes::kLowVip, post(login, "/tasks/nowait", "type=1&").errorCode());
    EXPECT_EQ(800, player("1001").profile().gold());
}

TEST_F(CampaignRoutesTest, StaminaPriceComesFromTheWorld)
{
    standintest::Login login = logInVeteran();
    const game::m_message envelope = standintest::sendSigned(port(), login, "GET", "/strengths/need").envelope();
    ASSERT_EQ(1901, envelope.id());
    game::m_strengths_need price;
    ASSERT_TRUE(price.ParseFromString(envelope.data()));
    EXPECT_EQ(1, price.count());
    EXPECT_EQ(3, price.max_count());
}

TEST_F(CampaignRoutesTest, RefillsTakeTheRisingPriceUntilTheDailyMaximum)
{
    standintest::Login login = logInCampaigner();
    const struct
    {
        const char* path;
        int netId;
        int error;
        int gold;
    } buys[] = {{"/strengths", 1902, 0, 480}, {"/strengths", 1902, 0, 450},
                {"/strengths", 0, standin::ErrorCodes::kDailyLimit, 450}, {"/combats", 1904, 0, 430}};
    for (const auto& buy : buys)
    {
        const standintest::HttpReply reply = post(login, buy.path, "use_gold=1&");
        if (buy.error)
        {
            EXPECT_EQ(buy.error, reply.errorCode()) << buy.path;
        }
        else
        {
            EXPECT_EQ(buy.netId, reply.envelope().id()) << buy.path;
        }
        EXPECT_EQ(buy.gold, player(kCampaignPlayer).profile().gold()) << buy.path;
    }
    EXPECT_EQ(30 + 2 * 10, player(kCampaignPlayer).profile().strength()) << "10 points a refill";
    EXPECT_EQ(22, player(kCampaignPlayer).profile().combat());
    game::m_combats_need offer;
    ASSERT_TRUE(offer.ParseFromString(standintest::sendSigned(port(), login, "GET", "/combats/need").envelope().data()));
    EXPECT_EQ(1, offer.count());
    EXPECT_EQ(40, offer.need_gold());
    EXPECT_EQ(4, offer.upgrade_level());
}

TEST_F(CampaignRoutesTest, RefillWithTooLittleGoldIsRefusedAndChangesNothing)
{
    standintest::Login login = standintest::logIn(port(), "rewards@example.com", "rewards123");
    ASSERT_EQ(1902, post(login, "/strengths", "use_gold=1&").envelope().id());
    ASSERT_EQ(1902, post(login, "/strengths", "use_gold=1&").envelope().id());
    EXPECT_EQ(standin::ErrorCodes::kNoGold, post(login, "/strengths", "use_gold=1&").errorCode());
    EXPECT_EQ(20, player("1006").profile().gold());
    EXPECT_EQ(30 + 2 * 10, player("1006").profile().strength());
    EXPECT_EQ(2, player("1006").strengths_bought());
}

} // namespace

// The guide leads a new player through the first two stages; the second brings what the
// guide's next steps ask for (a weapon to wear and enhance, a gift package to open, a
// fragment for the hunt), and each stage's fight counts its checkpoint of the guide, which
// the server keeps, so a restart resumes after it.
TEST_F(CampaignRoutesTest, TheGuidesStagesBringWhatItsStepsAskForAndCountItsCheckpoints)
{
    standintest::Login login = standintest::logIn(port(), "pptoken0200", "580");
    ASSERT_EQ(2, player("1200").profile().newbie_step());
    fight(login, "task_type=2&");
    EXPECT_EQ(3, player("1200").profile().newbie_step()) << "the first fight's checkpoint";
    fight(login, "task_type=2&");
    EXPECT_EQ(3, player("1200").profile().newbie_step()) << "a checkpoint counts once, in its turn";
    const game::m_tasks_create second = fight(login, "task_type=3&");
    EXPECT_EQ(3, player("1200").profile().newbie_step()) << "the market's draw comes before the second stage";
    std::set<int> granted;
    for (const game::Gift& gift : second.gifts())
    {
        granted.insert(gift.gift_type());
    }
    EXPECT_EQ(1u, granted.count(2001)) << "a weapon for the line-up's slot";
    EXPECT_EQ(1u, granted.count(6084)) << "a gift package for the bag";
    EXPECT_EQ(1u, granted.count(9001)) << "a fragment for the hunt";
    const standin::Player settled = player("1200");
    ASSERT_EQ(1, settled.equips_size());
    EXPECT_EQ(2001, settled.equips(0).equip_type());
    EXPECT_EQ(0, settled.equips(0).position()) << "won, not worn";
    std::set<int> held;
    for (const game::Prop& prop : settled.props())
    {
        held.insert(prop.prop_type());
    }
    EXPECT_EQ(1u, held.count(6084)) << "the gift package waits in the bag";
}

TEST_F(CampaignRoutesTest, AVeteransFightLeavesTheGuidesCounterAlone)
{
    standintest::Login login = logInVeteran();
    fight(login, "task_type=3&");
    EXPECT_EQ(15, player("1001").profile().newbie_step());
}

// The fight tiles show each hero's life as the line-up screen counts it: the type's life at
// the hero's level with the card's bonus (刘备 at level 12 with 40 added, 关羽 at level 10, a
// new player's hero at level 1), not a figure of the stand-in's own.
TEST_F(CampaignRoutesTest, TheOwnSideFightsWithTheLifeTheLineUpShows)
{
    const struct
    {
        const char* account;
        const char* password;
        const char* stage;
        std::map<int, int> lifeByType;
    } cases[] = {
        {"veteran@example.com", "hero123", "task_type=3&", {{1, 760}, {2, 960}}},
        {"pptoken0200", "580", "task_type=2&", {{28, 1210}}},
    };
    for (const auto& c : cases)
    {
        standintest::Login login = standintest::logIn(port(), c.account, c.password);
        const game::m_tasks_create result = fight(login, c.stage);
        std::map<int, int> lives;
        for (const game::BattleSoldier& soldier : result.battle().report().attack().soldiers())
        {
            lives[soldier.card_type()] = soldier.blood();
        }
        EXPECT_EQ(c.lifeByType, lives) << c.account;
    }
}

// The fight shows the player's own line-up and the result credits it: a player without a
// hero has nobody to send, and a stored team of someone else's heroes is no fight of theirs.
TEST_F(CampaignRoutesTest, APlayerWithoutAHeroIsRefusedTheFight)
{
    standintest::Login login = standintest::logIn(port(), "pptoken0100", "580");
    const standintest::HttpReply reply = post(login, "/tasks", "task_type=2&");
    EXPECT_EQ(standin::ErrorCodes::kNoTeam, reply.errorCode());
    EXPECT_EQ(30, player("1100").profile().strength()) << "a refused fight costs no stamina";
}

// The players of the world in the guide have chosen their first hero: their fights field it.
TEST_F(CampaignRoutesTest, APlayerInTheGuideFightsWithTheHeroTheyChose)
{
    for (const char* token : {"pptoken0200", "pptoken0203"})
    {
        standintest::Login login = standintest::logIn(port(), token, "580");
        const game::m_tasks_create result = fight(login, "task_type=2&");
        ASSERT_EQ(1, result.battle().report().attack().soldiers_size()) << token;
        EXPECT_EQ(28, result.battle().report().attack().soldiers(0).card_type()) << token;
    }
}

namespace {

// The world with a level-1 player who cleared stage 2 with one star, and one whose experience
// runs far ahead of the level (password "climb123" for both).
class PlayerExperienceRoutesTest : public StandInTest
{
protected:
    std::string worldText() const override
    {
        const std::string world = testkit::worldFileText(STANDIN_WORLD_FILE);
        return world + R"(
accounts { email: "climber@example.com" password_md5: "f1abb88f007d5d3c6dad04ab70847533" }
accounts { email: "laggard@example.com" password_md5: "f1abb88f007d5d3c6dad04ab70847533" }
accounts { email: "newcomer@example.com" password_md5: "f1abb88f007d5d3c6dad04ab70847533" }
players {
  account: "climber@example.com"
  profile { id: "1300" name: "攀登" newbie_step: 15 level: 1 exp: 0 silver: 0 gold: 0
            strength: 30 combat: 12 vip: 0 renown: 0 task_type: 2 rank: 0 }
  cards { id: "c1300" level: 1 exp: 0 card_type: 28 position: 1 orderable: 1 attack: 0 defense: 0 blood: 0
          force: 0 stage: 0 skill_level: 1 skill_exp: 0 potential: 0 }
  tasks { task_type: 2 rank: 1 }
}
players {
  account: "laggard@example.com"
  profile { id: "1301" name: "迟缓" newbie_step: 15 level: 1 exp: 1000 silver: 0 gold: 0
            strength: 30 combat: 12 vip: 0 renown: 0 task_type: 2 rank: 0 }
  cards { id: "c1301" level: 1 exp: 0 card_type: 28 position: 1 orderable: 1 attack: 0 defense: 0 blood: 0
          force: 0 stage: 0 skill_level: 1 skill_exp: 0 potential: 0 }
}
accounts { email: "trainer@example.com" password_md5: "f1abb88f007d5d3c6dad04ab70847533" }
players {
  account: "trainer@example.com"
  profile { id: "1302" name: "练兵" newbie_step: 15 level: 1 exp: 0 silver: 0 gold: 0
            strength: 30 combat: 12 vip: 0 renown: 0 task_type: 2 rank: 0 }
  cards { id: "fresh" level: 1 exp: 0 card_type: 1 position: 1 orderable: 1 attack: 0 defense: 0 blood: 0
          force: 0 stage: 0 skill_level: 1 skill_exp: 0 potential: 0 }
  cards { id: "capped" level: 3 exp: 75 card_type: 1 position: 2 orderable: 2 attack: 0 defense: 0 blood: 0
          force: 0 stage: 0 skill_level: 1 skill_exp: 0 potential: 30 }
  cards { id: "packed" level: 1 exp: 0 card_type: 1 position: 0 orderable: 0 attack: 0 defense: 0 blood: 0
          force: 0 stage: 0 skill_level: 1 skill_exp: 0 potential: 0 }
  tasks { task_type: 2 rank: 1 }
}
)";
    }

    game::m_users_sync sync(standintest::Login& login)
    {
        game::m_users_sync synced;
        const game::m_message envelope = standintest::sendSigned(port(), login, "GET", "/users/sync").envelope();
        EXPECT_EQ(117, envelope.id());
        EXPECT_TRUE(synced.ParseFromString(envelope.data()));
        return synced;
    }

    game::m_sessions_create session(const std::string& email)
    {
        game::m_sessions_create created;
        const game::m_message envelope =
            standintest::send(port(), "POST", "/sessions", "email=" + email + "&password=climb123&udid=u1&source=pp&", {})
                .envelope();
        EXPECT_EQ(104, envelope.id());
        EXPECT_TRUE(created.ParseFromString(envelope.data()));
        return created;
    }
};

// The game credits the player's experience after these fights and keeps the level it reaches;
// a login or a sync (asked whenever the window regains focus) must give back the same level,
// or the player falls back to where the world left them. The figures are the game's: a fight
// gives 20 + 160 * (level - 1), tripled for three stars on the next new stage or a stage cleared
// below three stars; level L takes L * (8L + 13) + 110 (131, 168, 221, 290 for levels 1 to 4),
// and one credit raises the level by one at most.
// An account's first login makes its player, who has cleared no stage yet: the stage list
// would show the first stage cleared, with three stars, before it was ever fought.
TEST_F(PlayerExperienceRoutesTest, AnAccountsFirstPlayerHasClearedNoStage)
{
    standintest::Login login = standintest::logIn(port(), "newcomer@example.com", "climb123");
    EXPECT_EQ(0, sync(login).task_type());
}

TEST_F(PlayerExperienceRoutesTest, TheSyncGivesBackTheLevelAndExperienceTheGameCredited)
{
    standintest::Login login = standintest::logIn(port(), "climber@example.com", "climb123");
    ASSERT_FALSE(login.sessionId.empty());
    const struct
    {
        const char* fight;
        const char* method;
        const char* path;
        const char* form;
        int level;
        int exp;
    } fights[] = {
        {"stage 2 three stars, first time above one star: 3 x 20", "POST", "/tasks", "task_type=2&", 1, 60},
        {"stage 2 three stars again: 20", "POST", "/tasks", "task_type=2&", 1, 80},
        {"stage 3, the next new stage, one star: 20", "POST", "/tasks", "task_type=3&", 1, 100},
        {"stage 4, next, one star: 20", "POST", "/tasks", "task_type=4&", 1, 120},
        {"stage 5, next, three stars: 3 x 20 reaches 131", "POST", "/tasks", "task_type=5&", 2, 180},
        {"a repeat series of 3 at level 2: 180 each, levels 3 and 4 at 299 and 520", "POST", "/tasks",
         "task_type=103&type=1&", 4, 720},
        {"the fragment hunt's offer", "GET", "/fragments/list", "frag_types[]=9001&", 4, 720},
        {"a fragment fight at level 4: 500 reaches 810", "POST", "/fragments", "type=0&", 5, 1220},
        {"a counter-attack: its panel credits nothing", "POST", "/fragments", "user_id=1003&frag_type=9002&", 5,
         1220},
        {"a lost arena challenge at level 5: 660 reaches 1185", "POST", "/ranks", "rank=69&", 6, 1880},
    };
    for (const auto& fight : fights)
    {
        const standintest::HttpReply reply = standintest::sendSigned(port(), login, fight.method, fight.path, fight.form);
        ASSERT_EQ(0, reply.errorCode()) << fight.fight;
        const game::m_users_sync synced = sync(login);
        EXPECT_EQ(fight.level, synced.level()) << fight.fight;
        EXPECT_EQ(fight.exp, synced.exp()) << fight.fight;
    }
    const game::m_sessions_create again = session("climber@example.com");
    EXPECT_EQ(6, again.level());
    EXPECT_EQ(1880, again.exp());
}

// The game credits a fight's silver and a new level's silver itself and shows the level's gold
// from the envelope's presents; it adds the silver and gold of a fight's reward list too. A
// re-login gives back the world's totals, so they must have moved by exactly these figures.
// The local figures are the game's: a stage fight gives the stage's silver (100, 110, 120, 130
// for stages 2 to 5, 210 for 103), tripled with its experience, none when lost; a repeat series
// gives it once a fight; arena and fragment fights give none; the level-up panel gives 2L(L + 1)
// silver at the level L the player holds when it opens.
TEST_F(PlayerExperienceRoutesTest, TheWorldCreditsTheSilverAndGoldTheGameApplies)
{
    standintest::Login login = standintest::logIn(port(), "climber@example.com", "climb123");
    ASSERT_FALSE(login.sessionId.empty());
    const struct
    {
        const char* fight;
        const char* method;
        const char* path;
        const char* form;
        int localSilver;
        int levelsGained;
    } fights[] = {
        {"stage 2 three stars, tripled: 3 x 100", "POST", "/tasks", "task_type=2&", 300, 0},
        {"stage 2 three stars again: 100", "POST", "/tasks", "task_type=2&", 100, 0},
        {"stage 3, one star: 110", "POST", "/tasks", "task_type=3&", 110, 0},
        {"stage 4, one star: 120", "POST", "/tasks", "task_type=4&", 120, 0},
        {"stage 5 tripled: 390, and level 2: 12", "POST", "/tasks", "task_type=5&", 402, 1},
        {"a repeat series of 3: 630, and two level-up panels opened at level 4 after it: 40 + 40", "POST", "/tasks",
         "task_type=103&type=1&", 710, 2},
        {"the fragment hunt's offer", "GET", "/fragments/list", "frag_types[]=9001&", 0, 0},
        {"a fragment fight: none, and level 5: 60", "POST", "/fragments", "type=0&", 60, 1},
        {"a lost arena challenge: none, and level 6: 84", "POST", "/ranks", "rank=69&", 84, 1},
        {"a free market draw: its gifts are souls", "POST", "/explorations", "type=1&", 0, 0},
    };
    const int levelUpGold = 10;
    game::m_users_sync before = sync(login);
    for (const auto& fight : fights)
    {
        const standintest::HttpReply reply = standintest::sendSigned(port(), login, fight.method, fight.path, fight.form);
        ASSERT_EQ(0, reply.errorCode()) << fight.fight;
        const game::m_message envelope = reply.envelope();
        int silver = fight.localSilver;
        int gold = 0;
        int presentedGold = 0;
        for (const game::Gift& present : envelope.presents())
        {
            presentedGold += present.gift_type() == 21002 ? present.num() : 0;
        }
        EXPECT_EQ(levelUpGold * fight.levelsGained, presentedGold) << fight.fight;
        game::m_tasks_create result;
        if (envelope.id() == 601 && result.ParseFromString(envelope.data()))
        {
            for (const game::Gift& gift : result.gifts())
            {
                silver += gift.gift_type() == 21001 ? gift.num() : 0;
                gold += gift.gift_type() == 21002 ? gift.num() : 0;
            }
        }
        const game::m_users_sync after = sync(login);
        EXPECT_EQ(before.silver() + silver, after.silver()) << fight.fight;
        EXPECT_EQ(before.gold() + gold + presentedGold, after.gold()) << fight.fight;
        before = after;
    }
}

// The game's result panel credits each line-up hero's experience and level itself; the card
// list a later screen asks for must give back the same figures, or the line-up shows the old
// ones. Stage 2, cleared below three stars, is tripled at three stars: 3 x 10 experience takes a
// two-star hero to level 2 (25 needed); a hero at three times the player's level and a hero
// out of the line-up gain nothing.
TEST_F(PlayerExperienceRoutesTest, AStageFightCreditsTheLineUpHeroesAsTheResultPanelShows)
{
    standintest::Login login = standintest::logIn(port(), "trainer@example.com", "climb123");
    ASSERT_EQ(601, standintest::sendSigned(port(), login, "POST", "/tasks", "task_type=2&").envelope().id());
    const game::m_message listed = standintest::sendSigned(port(), login, "GET", "/cards").envelope();
    game::m_cards_index cards;
    ASSERT_TRUE(cards.ParseFromString(listed.data()));
    const struct
    {
        const char* id;
        int level;
        int exp;
        int potential;
    } expected[] = {
        {"fresh", 2, 30, 15},
        {"capped", 3, 75, 30},
        {"packed", 1, 0, 0},
    };
    ASSERT_EQ(3, cards.cards_size());
    for (const auto& hero : expected)
    {
        const auto card = std::find_if(cards.cards().begin(), cards.cards().end(),
                                       [&](const game::Card& c) { return c.id() == hero.id; });
        ASSERT_NE(cards.cards().end(), card) << hero.id;
        EXPECT_EQ(hero.level, card->level()) << hero.id;
        EXPECT_EQ(hero.exp, card->exp()) << hero.id;
        EXPECT_EQ(hero.potential, card->potential()) << hero.id;
    }
}

TEST_F(PlayerExperienceRoutesTest, ACreditRaisesTheLevelByOneAtMost)
{
    standintest::Login login = standintest::logIn(port(), "laggard@example.com", "climb123");
    ASSERT_EQ(601, standintest::sendSigned(port(), login, "POST", "/tasks", "task_type=2&").envelope().id());
    const game::m_users_sync synced = sync(login);
    EXPECT_EQ(2, synced.level()) << "1020 would reach level 5 if one credit could pass several";
    EXPECT_EQ(1020, synced.exp());
}

// An arena or fragment fight, then the heroes the card list gives back.
struct OtherFightCase
{
    struct Request
    {
        const char* method;
        const char* path;
        const char* form;
    };
    struct Figures
    {
        int level;
        int exp;
        int potential;
    };

    const char* fight;
    int playerExp;
    std::vector<Request> requests;
    Figures rising;
    Figures capped;

    friend void PrintTo(const OtherFightCase& c, std::ostream* out) { *out << c.fight; }
};

class OtherFightHeroRoutesTest : public StandInTest, public ::testing::WithParamInterface<OtherFightCase>
{
protected:
    std::string worldText() const override
    {
        const std::string world = testkit::worldFileText(STANDIN_WORLD_FILE);
        return world + R"(
accounts { email: "sparrer@example.com" password_md5: "f1abb88f007d5d3c6dad04ab70847533" }
players {
  account: "sparrer@example.com"
  profile { id: "1303" name: "陪练" newbie_step: 15 level: 1 exp: )" +
               std::to_string(GetParam().playerExp) + R"( silver: 0 gold: 0
            strength: 30 combat: 12 vip: 0 renown: 0 task_type: 2 rank: 0 }
  cards { id: "rising" level: 1 exp: 20 card_type: 1 position: 1 orderable: 1 attack: 0 defense: 0 blood: 0
          force: 0 stage: 0 skill_level: 1 skill_exp: 0 potential: 0 }
  cards { id: "capped" level: 3 exp: 145 card_type: 1 position: 2 orderable: 2 attack: 0 defense: 0 blood: 0
          force: 0 stage: 0 skill_level: 1 skill_exp: 0 potential: 30 }
  cards { id: "packed" level: 1 exp: 20 card_type: 1 position: 0 orderable: 0 attack: 0 defense: 0 blood: 0
          force: 0 stage: 0 skill_level: 1 skill_exp: 0 potential: 0 }
}
arena_ladder { id: "2070" name: "木人" level: 1 rank: 70 cards: 1 }
fragment_opponents { user_id: "2203" name: "草人" level: 1 cards: 1 battle: "battle_3.data" }
)";
    }
};

// The result panel of a won arena or fragment fight credits each line-up hero below three times
// the player's level with the experience of the level the fight began at (10 at level 1), after
// the fight's player experience; a later card list must give back the same figures. Two-star
// heroes need 25, 75 and 150 for levels 2 to 4; each level brings 15 potential. Player
// experience 120 plus the fight's 20 reaches level 2, which lifts the cap from 3 to 6. A
// lost fight and a counter-attack from a message, whose panel shows no heroes, credit none.
TEST_P(OtherFightHeroRoutesTest, TheCardListGivesBackTheHeroFiguresTheResultShowed)
{
    const OtherFightCase& c = GetParam();
    standintest::Login login = standintest::logIn(port(), "sparrer@example.com", "climb123");
    ASSERT_FALSE(login.sessionId.empty());
    for (const OtherFightCase::Request& request : c.requests)
    {
        ASSERT_EQ(0, standintest::sendSigned(port(), login, request.method, request.path, request.form).errorCode())
            << request.path << " " << request.form;
    }
    game::m_cards_index cards;
    ASSERT_TRUE(cards.ParseFromString(standintest::sendSigned(port(), login, "GET", "/cards").envelope().data()));
    const std::map<std::string, OtherFightCase::Figures> expected = {
        {"rising", c.rising}, {"capped", c.capped}, {"packed", {1, 20, 0}}};
    ASSERT_EQ(expected.size(), static_cast<size_t>(cards.cards_size()));
    for (const game::Card& card : cards.cards())
    {
        const auto hero = expected.find(card.id());
        ASSERT_NE(expected.end(), hero) << card.id();
        EXPECT_EQ(hero->second.level, card.level()) << card.id();
        EXPECT_EQ(hero->second.exp, card.exp()) << card.id();
        EXPECT_EQ(hero->second.potential, card.potential()) << card.id();
    }
}

const OtherFightCase::Request kFragmentOffer = {"GET", "/fragments/list",
                                                "frag_types[]=9000&frag_types[]=9001&frag_types[]=9002&"};
const OtherFightCase::Figures kRisingUntouched = {1, 20, 0};
const OtherFightCase::Figures kRisingRaised = {2, 30, 15};
const OtherFightCase::Figures kCappedUntouched = {3, 145, 30};

INSTANTIATE_TEST_SUITE_P(
    Fights, OtherFightHeroRoutesTest,
    ::testing::Values(
        OtherFightCase{"a won arena challenge", 0, {{"POST", "/ranks", "rank=70&"}}, kRisingRaised, kCappedUntouched},
        OtherFightCase{"a won arena challenge that takes the player to level 2: 10, not level 2's 15",
                       120,
                       {{"POST", "/ranks", "rank=70&"}},
                       kRisingRaised,
                       {4, 155, 45}},
        OtherFightCase{"a lost arena challenge", 0, {{"POST", "/ranks", "rank=69&"}}, kRisingUntouched, kCappedUntouched},
        OtherFightCase{"a won fragment fight",
                       0,
                       {kFragmentOffer, {"POST", "/fragments", "type=0&"}},
                       kRisingRaised,
                       kCappedUntouched},
        OtherFightCase{"a lost fragment fight",
                       0,
                       {kFragmentOffer, {"POST", "/fragments", "type=2&"}},
                       kRisingUntouched,
                       kCappedUntouched},
        OtherFightCase{"a counter-attack from a message",
                       0,
                       {{"POST", "/fragments", "user_id=1003&frag_type=9002&"}},
                       kRisingUntouched,
                       kCappedUntouched}));

// Both sides read the experience as a running total: the game's info panel shows it less what
// the levels below took, and a level rises when that reaches the level's span. A sample player
// whose total lies below its level shows 0 of the level and gains no level for many fights.
TEST(SampleWorldExperience, EveryPlayersTotalLiesWithinItsLevel)
{
    const std::string text = testkit::worldFileText(STANDIN_WORLD_FILE);
    standin::PlayerWorld world;
    ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(text, &world));
    ASSERT_GT(world.players_size(), 0);
    for (const standin::Player& player : world.players())
    {
        const standin::Profile& profile = player.profile();
        EXPECT_LE(standin::PlayerExperience::spansThrough(profile.level() - 1), profile.exp()) << profile.name();
        EXPECT_LT(profile.exp(), standin::PlayerExperience::spansThrough(profile.level())) << profile.name();
    }
}

} // namespace
