// The crusade page and its panels over the sample layouts and tables: the battle built from a
// crusade round, the countdown, the ranking tip, the defeat panel's life bar, ranking and
// wait, the ranking panel's rows and summary, and the attack result's rewards. Requests go to
// the stand-in, which records them.
#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "CCDirector.h"
#include "Common/CreateNode.h"
#include "Common/CheckedFormat.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UIDragPanel.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UILabel.h"
#include "Editor/GUI/UILayer.h"
#include "Editor/GUI/UILoadingBar.h"
#include "Editor/GUI/UIRootWidget.h"
#include "Editor/GUI/UIScrollView.h"
#include "Game/Layer/crusade/FinalFightLayer.h"
#include "Game/Layer/rewards/RewardPanelFixture.h"
#include "Game/Layer/crusade/ZhengTaoLayer.h"
#include "Game/Layer/crusade/ZhengTaoOverLayer.h"
#include "Game/Layer/crusade/ZhengTaoRankItem.h"
#include "Game/Layer/crusade/ZhengTaoRankLayer.h"
#include "Game/Layer/crusade/ZhengTaoWait.h"
#include "Game/Record/Hero.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/Record/Skill.h"
#include "Game/SLayer/LoadingLayer.h"
#include "Game/Scene/SceneMgr.h"
#include "ScopedSetting.h"
#include "StandInFixture.h"
#include "StandInRequests.h"
#include "StandInServer.h"
#include "actions/CCActionManager.h"
#include "sprite_nodes/CCSprite.h"
#include "game.pb.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "network/Client.h"
#include "network/MessageCenter.h"
#include <google/protobuf/text_format.h>

using namespace engine2d;
using namespace engine2d::extension;

namespace {

// The time step of one frame; 60 updates make up one second for the page.
constexpr float kFrame = 1.0f / 60.0f;

// Three heroes (the first with a talent, the third with its third learnt skill) against the
// boss and two guards, for a round of two hits.
const char kGoldenReport[] = R"(attack {
  renown: 0
  name: "讨伐者"
  soldiers {
    card_type: 2
    position: 0
    blood: 760
    force: 76
    skills: 1001
  }
  soldiers {
    card_type: 3
    position: 2
    blood: 880
    force: 88
  }
  soldiers {
    card_type: 45
    position: 4
    blood: 960
    force: 96
    skills: 1025
  }
}
defense {
  renown: 0
  name: "袁绍"
  soldiers {
    card_type: 224
    position: 1
    blood: 100000000
    force: 100000000
  }
  soldiers {
    card_type: 8059
    position: 3
    blood: 100000000
    force: 100000000
  }
  soldiers {
    card_type: 8059
    position: 5
    blood: 100000000
    force: 100000000
  }
}
rounds {
  events {
    position: 0
    skill_type: 0
    fights {
      position: 1
      blood: 100000000
      damage: 1200
    }
  }
  events {
    position: 4
    skill_type: 1025
    fights {
      position: 1
      blood: 100000000
      damage: 3400
    }
    fights {
      position: 3
      blood: 100000000
      damage: 7
    }
  }
  events {
    position: 1
    skill_type: 1026
    fights {
      position: 0
      damage: 999999
    }
    fights {
      position: 2
      damage: 999999
    }
    fights {
      position: 4
      damage: 999999
    }
  }
}
)";

// Builds one ranking entry. An empty id is allowed and stands for a place without a player behind
// it.
game::CrusadeUser user(const std::string& id, const std::string& name, int level, int damage)
{
    game::CrusadeUser made;
    made.set_id(id);
    made.set_name(name);
    made.set_level(level);
    made.set_damage(damage);
    return made;
}

template <class Reply>
void addUsers(Reply& reply, int count)
{
    // Damage falls by one per entry, from 1000 downwards, so the list is already in ranking order.
    // The template serves the different replies that carry a list of users.
    for (int i = 0; i < count; ++i)
    {
        *reply.add_users() = user("u" + std::to_string(i), "玩家" + std::to_string(i), 10 + i, 1000 - i);
    }
}

// A fight already on screen, so that an attack's reply pushes none, on which the defeat panel
// sends a request of its own under a loading layer as it comes on.
class FightUnderACoveringPanel : public PlaceholderScene
{
public:
    FightUnderACoveringPanel() : PlaceholderScene(SS_Fight) {}

    using PlaceholderScene::addChild;
    // Overriding this one overload would hide the others, hence the using line above. The base
    // call comes first, so the panel is on the scene before its loading layer appears. The normal
    // loading type tells this layer from the one the start button shows.
    void addChild(CCNode* child, int zOrder) override
    {
        PlaceholderScene::addChild(child, zOrder);
        if (dynamic_cast<ZhengTaoOverLayer*>(child))
        {
            LoadingLayer::show(LoadingLayer::kLoadingNormal, 0);
        }
    }
};

class ZhengTaoLayerTest : public RewardPanelFixture
{
protected:
    void SetUp() override
    {
        RewardPanelFixture::SetUp();
        if (!view)
        {
            // A skip in SetUp leaves out the test body, but TearDown still runs. It therefore has
            // to cope with a server that was not started and a holder that was not made.
            GTEST_SKIP() << "no GL surface";
        }
        // The client reads its server when first made.
        Client::purge();
        ASSERT_TRUE(m_server.start(testkit::StandInFixture::Hosts::GameServer));
    }

    void TearDown() override
    {
        // Null in the tests that create only a panel and do not place the page.
        if (m_holder)
        {
            m_holder->removeFromParent();
        }
        // The panel's static pointer outlives the scene of this test. Left set, it would point the
        // next test to a panel that is no longer there.
        ZhengTaoOverLayer::m_instance = nullptr;
        RewardPanelFixture::TearDown();
        // The client goes before the server stops, so that no later request uses an address nobody
        // listens on.
        Client::purge();
        m_server.stop();
        // The wait is a global that the revive test sets to 0 and 42. The defeat panel test
        // expects the starting wait in its label, so it has to be put back.
        g_nwait = kCrusadeWaitAtStart;
    }

    // The page on the running scene, as the training scene's last page carries it.
    ZhengTaoLayer* placePage()
    {
        // The page is a shared instance, so a test gets it by way of getInstance. The holder made
        // around it is what goes on the scene and what TearDown takes off.
        ZhengTaoLayer* page = ZhengTaoLayer::getInstance();
        m_holder = UILayer::create();
        m_holder->addWidget(page);
        CCDirector::sharedDirector()->getRunningScene()->addChild(m_holder);
        return page;
    }

    // Calls the page's update directly, so the countdown moves by exactly frames times kFrame,
    // independent of the real frame loop.
    static void run(ZhengTaoLayer* page, int frames)
    {
        for (int i = 0; i < frames; ++i)
        {
            page->update(kFrame);
        }
    }

    template <class Widget>
    static Widget* in(UIWidget* root, const char* name)
    {
        // Checks name and type at once: a missing widget and one of another class both give null.
        // The failure carries the widget's name, since a caller usually reads through the pointer
        // at once.
        Widget* found = dynamic_cast<Widget*>(root->getChildByName(name));
        EXPECT_NE(nullptr, found) << name;
        return found;
    }

    // Looks only at direct children of the running scene, and returns a list so that a test can
    // also notice a panel that was added twice.
    template <class Panel>
    static std::vector<Panel*> onScene()
    {
        std::vector<Panel*> found;
        CCArray* children = CCDirector::sharedDirector()->getRunningScene()->getChildren();
        for (unsigned int i = 0; children && i < children->count(); ++i)
        {
            if (Panel* panel = dynamic_cast<Panel*>(static_cast<CCNode*>(children->objectAtIndex(i))))
            {
                found.push_back(panel);
            }
        }
        return found;
    }

    // Returns the rows in the order of the container's child list; a container without a child
    // list gives an empty result. The cast is unchecked, so the list may hold nothing but widgets.
    static std::vector<UIWidget*> rowsOf(Layout* list)
    {
        std::vector<UIWidget*> rows;
        CCArray* children = list->getChildren();
        for (unsigned int i = 0; children && i < children->count(); ++i)
        {
            rows.push_back(static_cast<UIWidget*>(children->objectAtIndex(i)));
        }
        return rows;
    }

    testkit::StandInFixture m_server;
    // Set by placePage, and null until then.
    UILayer* m_holder = nullptr;
};

// What the fight scene gets for three heroes and a round of two hits: the heroes at even
// places, the boss and its guards at odd places with bars that never empty, the round's hits
// on full bars, and the boss's strike on every hero.
TEST_F(ZhengTaoLayerTest, TheBattleOfARoundPitsTheTeamAgainstTheBossAndEndsInItsStrike)
{
    // The order of adding decides the places: the heroes get positions 0, 2 and 4 in the report,
    // and the enemy side has 1, 3 and 5.
    addHero(2, 5);
    addHero(3, 4);
    addHero(45, 3);
    // A talent on the first hero; the third learnt skill with the first two slots empty.
    PlayerRecord* player = PlayerRecord::GetSingletonPtr();
    // Slot 0 holds the talent. It must come out as the hero's skill 1001 in the report.
    player->GetHero(0)->SetSkill(0, 1001);
    std::unique_ptr<Skill> learnt(new Skill(1025));
    // The skill sits in slot 3 with the two slots before it empty. The report has to find it all
    // the same and write 1025 for this hero.
    ASSERT_TRUE(player->GetHero(2)->SetSkill(learnt.get(), 3, true));
    PlayerRecord::GetSingletonPtr()->setName("讨伐者");
    game::BattleRound round;
    // The round says blood 5 for one hit and nothing for the others. The report replaces all of
    // them with 100000000, the boss side's full bar, so the bar does not move during the hits.
    ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(
        "events { position: 0 skill_type: 0 fights { position: 1 blood: 5 damage: 1200 } }"
        "events { position: 4 skill_type: 1025 fights { position: 1 damage: 3400 } fights { position: 3 damage: 7 } }",
        &round));
    // Besides the two given events the report gains a third: position 1 strikes 0, 2 and 4 for
    // 999999 each with no blood left, which ends the fight in defeat.
    const game::BattleReport report = ZhengTaoLayer::buildBattleReport(round);
    google::protobuf::TextFormat::Printer printer;
    // By default the printer writes bytes outside ASCII as escapes. The golden text holds the
    // Chinese names as they are, so the comparison would fail without this.
    printer.SetUseUtf8StringEscaping(true);
    std::string text;
    ASSERT_TRUE(printer.PrintToString(report, &text));
    EXPECT_EQ(kGoldenReport, text);
    // The hero belongs to the player's record and outlives this test, while the skill is freed at
    // its end. The slot must be emptied first, or the hero would keep a dangling pointer.
    player->GetHero(2)->SetSkill(nullptr, 3, true);
}

// One server state, the time that passes after it, and what the page shows then.
struct CountdownCase
{
    const char* name;
    int seconds;
    bool finished;
    // Counted with 61 frames per second to stay clear of rounding: 6 * 61 frames are 6.1 seconds,
    // safely past a countdown of five, and 4 * 61 are about 4.07, which leaves the clock at one.
    int framesToRun;
    // The clock, or the key of the text shown once nothing is left to count.
    const char* shown;
    bool startEnabled;
};

// A closed crusade counts down to its opening; one with no time left opens only when the
// server says so; a negative count shows as none. With nothing to count the clock says
// whether the boss may be attacked.
TEST_F(ZhengTaoLayerTest, TheCountdownOpensTheStartButtonWhenItRunsOut)
{
    // Both ways of having nothing to count appear with finished true and false, because the time
    // alone does not decide: at 0 seconds a closed crusade stays shut and an open one can be
    // attacked. 3725 seconds are one hour, two minutes and five seconds.
    const CountdownCase cases[] = {
        {"five seconds to go, after six", 5, true, 6 * 61, "TF_OPEN", true},
        {"five seconds to go, after four", 5, true, 4 * 61, "00:00:01", false},
        {"an hour and more to go", 3725, true, 2, "01:02:05", false},
        {"no time left while closed", 0, true, 120, "AA_9090", false},
        {"open", 0, false, 2, "TF_OPEN", true},
        {"a negative count while open", -7, false, 2, "TF_OPEN", true},
        {"a negative count while closed", -7, true, 120, "AA_9090", false},
    };
    // The same page takes all the states one after the other, so each new state has to undo the
    // button, picture and text of the one before.
    ZhengTaoLayer* page = placePage();
    UIButton* start = in<UIButton>(page, "btn_start");
    UILabel* time = in<UILabel>(page, "txt_time");
    for (const CountdownCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        game::m_crusades_index state;
        state.set_finished(c.finished);
        state.set_seconds(c.seconds);
        state.set_level(30);
        state.set_wait(0);
        page->onRecvState(&state);
        run(page, c.framesToRun);
        // A clock starts with a digit and a text key with a letter. That decides whether the
        // case's string is compared as it stands or looked up first.
        const bool clock = std::isdigit(static_cast<unsigned char>(c.shown[0])) != 0;
        EXPECT_EQ(clock ? std::string(c.shown) : text(c.shown), time->getStringValue());
        EXPECT_EQ(c.startEnabled, start->isEnabled());
        EXPECT_EQ(c.startEnabled, in<UIImageView>(page, "img_text")->isVisible());
        // The animation may be missing, and then there is nothing to check; when it exists it has
        // to follow the button.
        if (page->startAnimation())
        {
            EXPECT_EQ(c.startEnabled, page->startAnimation()->isVisible());
        }
    }
    EXPECT_STREQ("30", in<UILabel>(page, "txt_level")->getStringValue());
}

// The reply closes the loading layer the start button showed, and only that one.
TEST_F(ZhengTaoLayerTest, TheAttackReplyClosesTheLoadingLayerOnce)
{
    // With a fight already running, the attack's reply does not push a fight scene, so the defeat
    // panel and both loading layers can be counted on one scene.
    SceneMgr::getInstance()->changeSceneToscene(SS_Fight, createNode<FightUnderACoveringPanel>(), false);
    frames(3);
    // Placed only after the change, because the page goes on whichever scene is running at that
    // moment.
    ZhengTaoLayer* page = placePage();
    LoadingLayer::show(LoadingLayer::kLoadingGirl, LoadingLayer::kDefaultSeconds);
    ASSERT_EQ(1, childrenAtZ(LoadingLayer::kZOrder));
    game::m_crusades_create reply;
    reply.set_blood(50);
    // Creates an empty battle, so that the reply counts as having one.
    reply.mutable_battle();
    page->onRecvTaofa(&reply);
    ASSERT_EQ(1u, onScene<ZhengTaoOverLayer>().size());
    // Closing has to happen before the defeat panel comes on. A second or later close would take
    // away the panel's own layer, and the count would be 0 instead of 1.
    EXPECT_EQ(1, childrenAtZ(LoadingLayer::kZOrder)) << "the defeat panel's own loading layer";
    ASSERT_NE(nullptr, LoadingLayer::m_instance);
    EXPECT_EQ(LoadingLayer::kLoadingNormal, LoadingLayer::m_instance->getLoadingType());
    // The loading layer is a shared instance and has to go before the next test.
    LoadingLayer::close();
}

TEST_F(ZhengTaoLayerTest, TheRankingTipNamesTheFirstThreeWithAnIdAndTheLastHit)
{
    ZhengTaoLayer* page = placePage();
    UIButton* rank = in<UIButton>(page, "btn_rank");
    // Without a ranking there is nothing to open, so the button ignores touches until the first
    // reply.
    EXPECT_FALSE(rank->isTouchEnabled());
    game::m_crusades_top top;
    top.set_level(30);
    top.set_seconds(185);
    addUsers(top, 5);
    // The second place loses its id. The tip then names only 玩家0 and 玩家2: the first three places
    // are considered, the one without an id is left out, and 玩家3 does not move up.
    top.mutable_users(1)->set_id("");
    *top.mutable_last_user() = user("9", "终结者", 40, 5);
    page->onRecvRank(&top);
    // The 185 seconds appear as 3 whole minutes; the rest is dropped.
    EXPECT_EQ(text("D30") + "玩家0，玩家2，" + CheckedFormat::Text(text("D31"), {3}) + text("D33") + "终结者" +
                  text("D32"),
              in<UILabel>(page, "txt_tip")->getStringValue());
    EXPECT_TRUE(rank->isTouchEnabled());

    // While the boss lives nobody has struck last: the line says nothing of it.
    top.clear_last_user();
    page->onRecvRank(&top);
    EXPECT_EQ(text("D30") + "玩家0，玩家2，" + CheckedFormat::Text(text("D31"), {3}) + text("D32"),
              in<UILabel>(page, "txt_tip")->getStringValue());

    // A reply without users clears the line instead of leaving the old names, and the button still
    // works.
    game::m_crusades_top none;
    none.set_level(30);
    none.set_seconds(0);
    page->onRecvRank(&none);
    EXPECT_STREQ("", in<UILabel>(page, "txt_tip")->getStringValue());
    EXPECT_TRUE(rank->isTouchEnabled());
}

// The life left in percent, the percentage the bar shows, and whether the bar blinks.
struct LifeCase
{
    int blood;
    int shown;
    bool blinks;
};

TEST_F(ZhengTaoLayerTest, TheDefeatPanelBlinksTheLifeBarAtTenPercentOrLess)
{
    // 10 and 11 are the two sides of the limit. With 3 percent left the bar still shows 10, so
    // that it does not shrink below a visible length.
    const LifeCase cases[] = {{10, 10, true}, {11, 11, false}, {3, 10, true}, {80, 80, false}};
    for (const LifeCase& c : cases)
    {
        SCOPED_TRACE(c.blood);
        ZhengTaoOverLayer* panel = ZhengTaoOverLayer::create();
        ASSERT_NE(nullptr, panel);
        game::m_crusades_create reply;
        reply.set_blood(c.blood);
        reply.mutable_battle();
        panel->setData(reply, 4500, 3);
        EXPECT_EQ(c.shown, panel->lifeBar()->getPercent());
        CCNode* bar = panel->lifeBar()->getRenderer();
        // The blinking is an action running on the bar's renderer, so exactly one action means it
        // blinks and none means it stands still.
        EXPECT_EQ(c.blinks ? 1u : 0u, bar->getActionManager()->numberOfRunningActionsInTarget(bar));
        EXPECT_STREQ("3", in<UILabel>(panel->getRootWidget(), "txt_attack_times")->getStringValue());
        EXPECT_STREQ("4500", in<UILabel>(panel->getRootWidget(), "txt_attack_damage")->getStringValue());
        // The wait as it is at the start, which holds only while the global wait has its starting
        // value.
        EXPECT_STREQ("120", in<UILabel>(panel->getRootWidget(), "txt_time")->getStringValue());
    }
}

// The rows' heights are listed from the top. The list may be shorter than the number of users, in
// which case only the first rows are compared.
struct DamageRankCase
{
    int users;
    float height;
    std::vector<float> rowsAt;
};

TEST_F(ZhengTaoLayerTest, TheDefeatPanelsRankingFillsAtLeastTenRowsFromTheTop)
{
    // A row is 30 high. Twelve users need 12 * 30 = 360, and the first row sits at 360 - 30 = 330.
    // Four users would need 120, but the list keeps room for ten rows, 300, so that they hang from
    // the top at 270 and not at the bottom.
    const DamageRankCase cases[] = {{12, 360.0f, {330.0f, 300.0f}}, {4, 300.0f, {270.0f, 240.0f, 210.0f, 180.0f}}};
    for (const DamageRankCase& c : cases)
    {
        SCOPED_TRACE(c.users);
        ZhengTaoOverLayer* panel = ZhengTaoOverLayer::create();
        game::m_crusades_create reply;
        reply.set_blood(50);
        addUsers(reply, c.users);
        panel->SetRank(reply);
        EXPECT_FLOAT_EQ(640.0f, panel->rankList()->getInnerContainerSize().width);
        EXPECT_FLOAT_EQ(c.height, panel->rankList()->getInnerContainerSize().height);
        const std::vector<UIWidget*> rows = rowsOf(panel->rankList()->getInnerContainer());
        // Must hold before the loop, which reads rows by index.
        ASSERT_EQ(static_cast<size_t>(c.users), rows.size());
        for (size_t i = 0; i < c.rowsAt.size(); ++i)
        {
            EXPECT_FLOAT_EQ(c.rowsAt[i], rows[i]->getPosition().y) << "row " << i;
        }
        EXPECT_STREQ("1.", in<UILabel>(rows[0], "txt_rank")->getStringValue());
        EXPECT_STREQ("玩家0", in<UILabel>(rows[0], "txt_name")->getStringValue());
    }
}

// The wait over, the revive is free: it attacks without touching the gold, and the rebirth
// goes; a new wait brings both back.
TEST_F(ZhengTaoLayerTest, TheEndOfTheWaitMakesTheReviveFreeAndHidesTheRebirth)
{
    ZhengTaoOverLayer* panel = ZhengTaoOverLayer::create();
    CCDirector::sharedDirector()->getRunningScene()->addChild(panel, ZhengTaoLayer::kOverZOrder);
    UIWidget* root = panel->getRootWidget();
    PlayerRecord::GetSingletonPtr()->setGoldNum(100);
    // The panel reads the global wait in update, so a test can end the wait by setting it and
    // running one frame.
    g_nwait = 0;
    panel->update(kFrame);
    EXPECT_STREQ("0", in<UILabel>(root, "txt_time")->getStringValue());
    UIButton* rebirth = in<UIButton>(root, "btn_rebirth");
    EXPECT_FALSE(rebirth->isVisible());
    EXPECT_FALSE(rebirth->isEnabled());
    EXPECT_FALSE(in<UIImageView>(root, "Revive_Ds")->isVisible());
    EXPECT_TRUE(panel->isReviveFree());
    panel->onBtnReviveClick(nullptr);
    const std::vector<standin::ReceivedRequest> sent =
        testkit::awaitRequests(*m_server, "POST", "/crusades", 1, [this] { frame(); }, std::chrono::seconds(10));
    ASSERT_EQ(1u, sent.size());
    EXPECT_NE(std::string::npos, sent[0].body.find("type=0")) << sent[0].body;
    EXPECT_EQ(100, PlayerRecord::GetSingletonPtr()->getGoldNum());

    g_nwait = 42;
    panel->update(kFrame);
    EXPECT_STREQ("42", in<UILabel>(root, "txt_time")->getStringValue());
    EXPECT_TRUE(rebirth->isVisible());
    EXPECT_TRUE(rebirth->isEnabled());
    EXPECT_FALSE(panel->isReviveFree());
    // A paid revive costs 2 gold and the rebirth 20: 100 becomes 98 and then 78. Both amounts go
    // at the click, before a reply has been awaited.
    panel->onBtnReviveClick(nullptr);
    EXPECT_EQ(98, PlayerRecord::GetSingletonPtr()->getGoldNum()) << "a paid revive takes its gold at once";
    panel->onBtnRebirthClick(nullptr);
    EXPECT_EQ(78, PlayerRecord::GetSingletonPtr()->getGoldNum());
}

// Here the positions cover every row, so their number is also the expected number of rows.
struct RankPanelCase
{
    int users;
    float height;
    std::vector<float> rowsAt;
};

// A ranking of a boss at level 30, ten minutes into its crusade, with that many players.
game::CrusadeTop rankingOf(int users)
{
    game::CrusadeTop top;
    top.set_level(30);
    top.set_seconds(600);
    addUsers(top, users);
    return top;
}

TEST_F(ZhengTaoLayerTest, TheRankingPanelListsTheLastHitFirstThenEveryPlayer)
{
    // A row is 169 high and the last hit takes one more row. Three users make four rows in a list
    // of 845, which is five rows high, so they hang from 845 - 169 = 676 and the lowest place
    // stays free. Five users make six rows, 6 * 169 = 1014, and fill it down to 0.
    const RankPanelCase cases[] = {{3, 845.0f, {676.0f, 507.0f, 338.0f, 169.0f}},
                                   {5, 1014.0f, {845.0f, 676.0f, 507.0f, 338.0f, 169.0f, 0.0f}}};
    for (const RankPanelCase& c : cases)
    {
        SCOPED_TRACE(c.users);
        ZhengTaoRankLayer* panel = ZhengTaoRankLayer::create();
        game::CrusadeTop top = rankingOf(c.users);
        // The best player gets no id but keeps the row and rank; only the button that shows the
        // team is switched off.
        top.mutable_users(0)->set_id("");
        *top.mutable_last_user() = user("7", "终结者", 40, 5);
        panel->setData(top);
        EXPECT_FLOAT_EQ(610.0f, panel->rankList()->getInnerContainerSize().width);
        EXPECT_FLOAT_EQ(c.height, panel->rankList()->getInnerContainerSize().height);
        const std::vector<UIWidget*> rows = rowsOf(panel->rankList()->getInnerContainer());
        ASSERT_EQ(c.rowsAt.size(), rows.size());
        for (size_t i = 0; i < rows.size(); ++i)
        {
            EXPECT_FLOAT_EQ(c.rowsAt[i], rows[i]->getPosition().y) << "row " << i;
        }
        ZhengTaoRankItem* lastHit = dynamic_cast<ZhengTaoRankItem*>(rows[0]);
        ZhengTaoRankItem* emptyId = dynamic_cast<ZhengTaoRankItem*>(rows[1]);
        ASSERT_NE(nullptr, lastHit);
        ASSERT_NE(nullptr, emptyId);
        // The row of the last hit carries an icon in place of a rank number. The numbering starts
        // after it, so the second row is the one marked "1".
        EXPECT_TRUE(in<UIImageView>(lastHit, "img_icon")->isVisible());
        EXPECT_FALSE(in<UILabel>(lastHit, "txt_rank")->isVisible());
        EXPECT_EQ(text("D37") + "5", in<UILabel>(lastHit, "txt_damage")->getStringValue());
        EXPECT_TRUE(lastHit->teamButton()->isTouchEnabled());
        EXPECT_FALSE(emptyId->teamButton()->isTouchEnabled()) << "a place without an id has no team to show";
        EXPECT_STREQ("1", in<UILabel>(emptyId, "txt_rank")->getStringValue());
        // The 600 seconds appear as 10 minutes beside the boss's level, followed by the name of
        // the player with the last hit.
        EXPECT_EQ(CheckedFormat::Text(text("D34"), {30, 10}) + "终结者" + text("D36") + "。" + text("D35"),
                  panel->tip()->getStringValue());
    }
}

TEST_F(ZhengTaoLayerTest, TheRankingPanelOfALivingBossHasNoLastHitPlaceNorThanksForIt)
{
    // Without a last hit the list is one row shorter in both cases: 676 and 845 instead of 845 and
    // 1014. Three users still leave the lowest place free.
    const RankPanelCase cases[] = {{3, 676.0f, {507.0f, 338.0f, 169.0f}},
                                   {5, 845.0f, {676.0f, 507.0f, 338.0f, 169.0f, 0.0f}}};
    for (const RankPanelCase& c : cases)
    {
        SCOPED_TRACE(c.users);
        ZhengTaoRankLayer* panel = ZhengTaoRankLayer::create();
        game::CrusadeTop top = rankingOf(c.users);
        panel->setData(top);
        EXPECT_FLOAT_EQ(c.height, panel->rankList()->getInnerContainerSize().height);
        const std::vector<UIWidget*> rows = rowsOf(panel->rankList()->getInnerContainer());
        ASSERT_EQ(c.rowsAt.size(), rows.size());
        for (size_t i = 0; i < rows.size(); ++i)
        {
            EXPECT_FLOAT_EQ(c.rowsAt[i], rows[i]->getPosition().y) << "row " << i;
            // No row is set aside for a last hit, so each one shows its rank number.
            EXPECT_TRUE(in<UILabel>(rows[i], "txt_rank")->isVisible()) << "row " << i;
        }
        EXPECT_EQ(CheckedFormat::Text(text("D34"), {30, 10}) + text("D35"), panel->tip()->getStringValue());
    }
}

TEST_F(ZhengTaoLayerTest, TheKillingBlowSummaryTakesTheSilverAndTokensOfAllGifts)
{
    ZhengTaoRankLayer* panel = ZhengTaoRankLayer::create();
    // False swaps the title label for the title picture, which the two visibility checks below
    // confirm.
    panel->setTitleText(false);
    game::m_crusades_create reply;
    reply.set_blood(0);
    reply.mutable_battle();
    reply.set_total_seconds(1250);
    reply.set_total_count(7);
    reply.set_total_damage(56000);
    reply.set_rank(4);
    // Two gifts share the type 21001, with 100 and 300. The summary shows 300, so the amounts of
    // one type are not added up.
    for (const std::pair<int, int>& gift : {std::make_pair(21001, 100), std::make_pair(6072, 2), std::make_pair(21001, 300)})
    {
        game::Gift* added = reply.add_total_gifts();
        added->set_gift_type(gift.first);
        added->set_num(gift.second);
    }
    // The ranking in this reply was not set, so an empty one is passed. setData writes the tip as
    // well, so setTipMsg has to come after it for the summary to remain.
    panel->setData(reply.top());
    panel->setTipMsg(reply);
    EXPECT_FALSE(in<UILabel>(panel->getRootWidget(), "txt_title")->isVisible());
    EXPECT_TRUE(in<UIImageView>(panel->getRootWidget(), "img_title")->isVisible());
    // The 1250 seconds become 20 whole minutes, then come the count, the damage, the two gift
    // amounts and the rank.
    EXPECT_EQ(CheckedFormat::Text(text("D148"), {20, 7, 56000, 300, 2, 4}), panel->tip()->getStringValue());
}

TEST_F(ZhengTaoLayerTest, TheAttackResultListsItsRewardsAndMarksTheKillingBlow)
{
    FinalFightLayer* panel = FinalFightLayer::create();
    game::m_crusades_create reply;
    reply.set_blood(0);
    reply.mutable_battle();
    reply.set_damage(3000);
    // Types repeat on purpose: each gift keeps a row of its own, seven in all, instead of being
    // merged by type.
    const int types[] = {21001, 6072, 22001, 21001, 6072, 22001, 21001};
    for (int type : types)
    {
        game::Gift* gift = reply.add_gifts();
        gift->set_gift_type(type);
        gift->set_num(5);
    }
    // The flag asks for the mark of the killing blow, which fits the blood of 0 in the reply.
    panel->setData(reply, true);
    EXPECT_TRUE(panel->lastHitMark()->isVisible());
    EXPECT_EQ(CheckedFormat::Text(text("A275"), {3000}),
              in<UILabel>(panel->getRootWidget(), "txt_damage")->getStringValue());
    EXPECT_FLOAT_EQ(600.0f, panel->rewardList()->getInnerContainerSize().width);
    // Seven rows of 122 make 854. The first sits at 854 - 122 = 732 and the seventh at 732 - 6 *
    // 122 = 0, so the list is filled from top to bottom without a gap.
    EXPECT_FLOAT_EQ(854.0f, panel->rewardList()->getInnerContainerSize().height);
    const std::vector<UIWidget*> rows = rowsOf(panel->rewardList()->getInnerContainer());
    ASSERT_EQ(7u, rows.size());
    for (size_t i = 0; i < rows.size(); ++i)
    {
        EXPECT_FLOAT_EQ(732.0f - 122.0f * i, rows[i]->getPosition().y) << "row " << i;
        EXPECT_FLOAT_EQ(50.0f, rows[i]->getPosition().x) << "row " << i;
    }
    // The name follows the gift's type: the first row is of type 21001 and the third of type
    // 22001, so a mix-up in the order would show here.
    EXPECT_EQ(text("A76"), in<UILabel>(rows[0], "txt_name")->getStringValue());
    EXPECT_EQ(text("A429"), in<UILabel>(rows[2], "txt_name")->getStringValue());
    EXPECT_EQ(CheckedFormat::Text(text("A827"), {5}), in<UILabel>(rows[0], "txt_num")->getStringValue());
}

} // namespace
