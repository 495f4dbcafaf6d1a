// The hero scene and the experience transfer against the local stand-in, for the heroes
// player (heroes@example.com): c1 (star 2, level 9, exp 1000) in the line-up, c2 (exp 500)
// in the pack, one transfer rune 6068 (80 percent), the souls g1 of c1's type, g2 (16 of a
// star-4 hero not held) and g3 (2 of a star-3 hero not held). The player is level 12.
#include <string>
#include <vector>

#include "CCDirector.h"
#include "Common/LayerBase.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UIDragPanel.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UILabel.h"
#include "Game/Record/Consumable.h"
#include "Game/Record/Ghost.h"
#include "Game/Record/Hero.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/Layer/recruit/YuanshenZhaomuResultLayer.h"
#include "Game/Record/Skill.h"
#include "Game/Scene/heroes/HeroListYuanshenItem.h"
#include "Game/Scene/heroes/SC_ChuanGong.h"
#include "Game/Scene/heroes/SC_Juexing.h"
#include "Game/Scene/team/SC_UpdateItem.h"
#include "Game/Scene/heroes/SC_Wujiang.h"
#include "Game/Scene/SceneMgr.h"
#include "Game/Scene/SceneState.h"
#include "Game/Scene/heroes/WujiangJichengItem.h"
#include "PicturesOver.h"
#include "ScreenHarness.h"
#include "ShownWidget.h"
#include "cocoa/CCArray.h"
#include "game.pb.h"
#include "network/Client.h"
#include "network/DataContainer.h"
#include "network/ReplyEvent.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const char kHerder[] = "heroes@example.com";
const char kHerderPassword[] = "heroes123";
constexpr int kNoAnnouncements = 14;

// A recruit's presentation, a head on a black screen, covers the scene until it ends.
bool recruitPresented()
{
    // A node's child array may be null until it gets its first child, so the loop checks the
    // pointer as well as the count. An empty scene presents no recruit.
    CCArray* children = CCDirector::sharedDirector()->getRunningScene()->getChildren();
    for (unsigned int i = 0; children != nullptr && i < children->count(); ++i)
    {
        if (dynamic_cast<YuanshenZhaomuResultLayer*>(static_cast<CCNode*>(children->objectAtIndex(i))) != nullptr)
        {
            return true;
        }
    }
    return false;
}

// Fixture for the hero scene and the scenes it opens. Its lookups ask the director for the running
// scene at each call instead of keeping a pointer, because the tests move through several scenes
// and a kept one could be gone. A lookup gives null while a scene of another class runs, so
// callers check it or first wait for the scene.
class HeroSceneScreenTest : public screentest::ScreenTest
{
protected:
    PlayerRecord* player() { return PlayerRecord::GetSingletonPtr(); }

    // Logged in at the hub with the player's heroes, souls and props in the record.
    void reachHub()
    {
        // The ASSERT macros return from the function they stand in, which is why this helper has
        // to be void.
        ASSERT_TRUE(launchLoggedIn(kHerder, kHerderPassword));
        for (const char* list : {"/cards", "/card_ghosts"})
        {
            // The replies arrive on later frames, so nothing may read the record straight after
            // these calls. The wait at the end names a thing from each of the three lists: c2 from
            // the cards, g3 from the souls and the small rune from the props.
            Client::getInstance()->send(list, CCHttpRequest::kHttpGet, nullptr);
        }
        Client::getInstance()->request_props_list();
        // Past the guide's last announcement, which would cover the hub.
        player()->setNewbie(kNoAnnouncements);
        SceneMgr::getInstance()->changeSceneTo(SS_Main, false);
        ASSERT_TRUE(waitForScene(SS_Main));
        ASSERT_TRUE(waitUntil(
            [&] {
                return player()->getHeroByUniqueId("c2") && player()->GetGhostByUniqueId("g3") &&
                       player()->getConsumableByType(SC_ChuanGong::kRuneSmall);
            },
            "the heroes player's heroes, souls and rune"));
    }

    SC_Wujiang* heroScene()
    {
        return dynamic_cast<SC_Wujiang*>(CCDirector::sharedDirector()->getRunningScene());
    }

    // Steps until every row of the current tab is built.
    ::testing::AssertionResult rowsBuilt(int rows)
    {
        // The check is for at least this many rows, and it runs again on each step because rows
        // are added one a frame. The child array is tested for null first, for a list that has no
        // row yet.
        return waitUntil(
            [&] {
                SC_Wujiang* scene = heroScene();
                return scene && scene->list()->getChildren() &&
                       static_cast<int>(scene->list()->getChildren()->count()) >= rows;
            },
            std::to_string(rows) + " rows");
    }

    // Returns the first row of class Row that the predicate accepts, or null. Rows are
    // HeroListYuanshenItem on the soul tab and WujiangJichengItem on the other two; the cast skips
    // a child of another class. Callers name Row themselves, as it cannot be deduced from a lambda
    // passed for a std::function. The row belongs to the list, so look it up again after a tab
    // change.
    template <class Row>
    Row* rowWhere(const std::function<bool(Row*)>& wanted)
    {
        SC_Wujiang* scene = heroScene();
        CCArray* rows = scene ? scene->list()->getChildren() : nullptr;
        for (unsigned int i = 0; rows && i < rows->count(); ++i)
        {
            Row* row = dynamic_cast<Row*>(rows->objectAtIndex(i));
            if (row && wanted(row))
            {
                return row;
            }
        }
        return nullptr;
    }

    // Taps the middle of the widget's place on the screen. Rows repeat their widgets' names, as
    // the three img_head show, so a name alone would not tell which row is meant.
    void tapWidget(UIWidget* target)
    {
        const CCRect rect = screenRect(target);
        tapAt(CCPoint(rect.getMidX(), rect.getMidY()));
    }

    SC_ChuanGong* transferScene()
    {
        return dynamic_cast<SC_ChuanGong*>(CCDirector::sharedDirector()->getRunningScene());
    }

    // A missing widget, or one that is not a label, gives a marker text with its name instead of
    // null: the comparison then fails with a message that says which label was absent.
    std::string shownText(const char* name)
    {
        UIWidget* found = widget(name);
        UILabel* text = dynamic_cast<UILabel*>(found);
        return text ? text->getStringValue() : std::string("<no label ") + name + ">";
    }
};

// From the hub through real taps: awaken c1 from its souls, keep a refinement, and transfer
// c2's experience into c1; each step's request reaches the stand-in.
TEST_F(HeroSceneScreenTest, FromTheHubTheTabsAwakenRefineAndTransfer)
{
    reachHub();
    ASSERT_TRUE(tap("bt_wujiang"));
    ASSERT_TRUE(waitForScene(SS_Wujiang));
    // Each tab has three rows for this player: heroes c1, c2 and c3 on the inherit and refine
    // tabs, souls g1, g2 and g3 on the soul tab.
    ASSERT_TRUE(rowsBuilt(3));
    EXPECT_EQ(SC_Wujiang::kTabJicheng, heroScene()->tab());
    EXPECT_EQ(text("A607"), shownText("txt_tip"));
    readableScreenshot("hero_scene_inherit.png");
    // A row's head lies wholly under its head icon, which shows the same picture: a head that
    // peeks out around the icon shows its name cut by the icon's frame.
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    int heads = 0;
    screentest::forEachLayoutWidget(scene, [&](UIWidget* head) {
        if (head->getName() != std::string("img_head") || !screentest::widgetShown(head))
        {
            // Leaves the lambda for this widget alone; the walk goes on with the next one.
            return;
        }
        ++heads;
        const std::vector<CCPoint> points = screentest::probePointsOf(screenRect(head));
        int covered = 0;
        for (const CCPoint& point : points)
        {
            // A point counts once however many pictures lie over it, so covered can be compared
            // with the number of points: all or none passes, anything between is a head peeking
            // out.
            covered += screentest::picturesOver(scene, head->getRenderer(), point).empty() ? 0 : 1;
        }
        EXPECT_TRUE(covered == 0 || covered == static_cast<int>(points.size()))
            << covered << " of " << points.size() << " points of a row's head are covered";
    });
    // Without this count the check above would pass when no head was found at all.
    EXPECT_EQ(3, heads);

    ASSERT_TRUE(tap("btn_yuanshen"));
    ASSERT_TRUE(rowsBuilt(3));
    readableScreenshot("hero_scene_souls.png");
    Hero* c1 = player()->getHeroByUniqueId("c1");
    // The stage is read before the tap, and c1 is kept through the awakening: the reply changes
    // this same Hero in place, so the wait below can compare against the old number.
    const int stage = c1->GetStage();
    HeroListYuanshenItem* soulRow = rowWhere<HeroListYuanshenItem>(
        [](HeroListYuanshenItem* row) { return row->ghost()->getUniqueId() == "g1"; });
    ASSERT_NE(nullptr, soulRow);
    ASSERT_TRUE(soulRow->juexingButton()->isVisible()) << "g1's row offers c1's awakening";
    tapWidget(soulRow->juexingButton());
    ASSERT_TRUE(waitForScene(SS_Juexing));
    ASSERT_TRUE(tap("btn_ok"));
    ASSERT_TRUE(waitUntil([&] { return c1->GetStage() == stage + 1; }, "c1 awakened"));
    const std::vector<standin::ReceivedRequest> awakened = requests("POST", "/card_ghosts/g1");
    ASSERT_EQ(1u, awakened.size());
    EXPECT_EQ("1", formValue(awakened[0].body, "type"));
    EXPECT_EQ("c1", formValue(awakened[0].body, "card_id"));
    ASSERT_TRUE(tap("btn_cancel"));
    ASSERT_TRUE(waitForScene(SS_Wujiang));
    EXPECT_EQ(SC_Wujiang::kTabYuanshen, heroScene()->tab()) << "cancelling an awakening reopens the soul tab";

    ASSERT_TRUE(tap("btn_dianhua"));
    ASSERT_TRUE(rowsBuilt(3));
    readableScreenshot("hero_scene_refine.png");
    WujiangJichengItem* refineRow =
        rowWhere<WujiangJichengItem>([](WujiangJichengItem* row) { return row->hero()->GetUniqueId() == "c1"; });
    ASSERT_NE(nullptr, refineRow);
    // The same row class serves two tabs, and its action button follows the current one: it opens
    // the refinement here and the transfer on the inherit tab below.
    tapWidget(refineRow->actionButton());
    ASSERT_TRUE(waitForScene(SS_Dianhua));
    // The first OK asks for a proposal and leads to the result; the second keeps it, which sends
    // the apply_change request counted below, and returns to the refinement.
    ASSERT_TRUE(tap("btn_ok"));
    ASSERT_TRUE(waitForScene(SS_DianhuaResult));
    ASSERT_TRUE(tap("btn_ok"));
    ASSERT_TRUE(waitForScene(SS_Dianhua));
    EXPECT_EQ(1u, requests("POST", "/cards/c1/apply_change").size());
    ASSERT_TRUE(tap("btn_exit"));
    ASSERT_TRUE(waitForScene(SS_Wujiang));
    EXPECT_EQ(SC_Wujiang::kTabDianhua, heroScene()->tab());

    ASSERT_TRUE(tap("btn_jicheng"));
    ASSERT_TRUE(rowsBuilt(3));
    WujiangJichengItem* inheritRow =
        rowWhere<WujiangJichengItem>([](WujiangJichengItem* row) { return row->hero()->GetUniqueId() == "c1"; });
    ASSERT_NE(nullptr, inheritRow);
    tapWidget(inheritRow->actionButton());
    ASSERT_TRUE(waitForScene(SS_ChuanGong));
    step(2);
    readableScreenshot("transfer_empty.png");
    // The hero to consume is not chosen yet: the transfer takes no touch.
    EXPECT_FALSE(tap("bt_chuangong"));
    // Gy127.png is the button's picture while it takes no touch. The name is searched for rather
    // than compared, so a folder in front of it does not matter.
    EXPECT_NE(std::string::npos,
              std::string(dynamic_cast<UIButton*>(widget("bt_chuangong"))->getNormalTextureName()).find("Gy127.png"));
    ASSERT_TRUE(tap("bt_add"));
    ASSERT_TRUE(waitForScene(SS_UpdateItem));
    SC_UpdateItem* picker = dynamic_cast<SC_UpdateItem*>(CCDirector::sharedDirector()->getRunningScene());
    ASSERT_NE(nullptr, picker);
    ASSERT_TRUE(waitUntil([&] { return !picker->listedHeroes().empty(); }, "the heroes to consume"));
    // listedHeroes() and buttons() run in parallel: the button at an index picks the hero at that
    // index. If c2 is not listed, giver ends at the size of the list.
    size_t giver = 0;
    while (giver < picker->listedHeroes().size() && picker->listedHeroes()[giver]->GetUniqueId() != "c2")
    {
        ++giver;
    }
    // Guards the indexing on the next line; it has to be an ASSERT, since an EXPECT would go on
    // and read past the end.
    ASSERT_LT(giver, picker->buttons().size());
    // Calls the picker's handler directly, so the choice does not depend on where the hero's row
    // lies. btn_LingJiang then confirms it and brings the transfer back.
    picker->OnTouchSelect(picker->buttons()[giver]);
    ASSERT_TRUE(tap("btn_LingJiang"));
    ASSERT_TRUE(waitForScene(SS_ChuanGong));
    ASSERT_NE(nullptr, transferScene());
    // The picker took the transfer's place and gave it back, so the manager's idea of the current
    // scene is compared with the scene the director runs.
    EXPECT_EQ(SceneMgr::getInstance()->getCurrentScene(), transferScene());
    step(2);
    // 1000 + 0.8 x 500 = 1400: level 11 at star 2.
    EXPECT_EQ("11", shownText("heroUpLv"));
    // The pick moves the buttons down; they must still lie on the panel, clear of the tab bar.
    const CCRect board = screenRect(widget("img_back"));
    for (const char* name : {"bt_huanHero", "bt_chuangong"})
    {
        const CCRect placed = screenRect(widget(name));
        EXPECT_TRUE(placed.getMinX() >= board.getMinX() && placed.getMaxX() <= board.getMaxX() &&
                    placed.getMinY() >= board.getMinY() && placed.getMaxY() <= board.getMaxY())
            << name << " hangs past the panel";
    }
    readableScreenshot("transfer_chosen.png");
    ASSERT_TRUE(tap("bt_chuangong"));
    // c2 leaving the record is the sign that the reply was handled; the receiver's level,
    // experience and the rune are read only after it.
    ASSERT_TRUE(waitUntil([&] { return !player()->getHeroByUniqueId("c2"); }, "c2 consumed"));
    // The hero consumed is in the path and the receiver in card_id. The deletion travels as a POST
    // whose _method field says delete, so it must be looked up under POST.
    const std::vector<standin::ReceivedRequest> sent = requests("POST", "/cards/c2");
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ("delete", formValue(sent[0].body, "_method"));
    EXPECT_EQ("c1", formValue(sent[0].body, "card_id"));
    EXPECT_EQ("6068", formValue(sent[0].body, "prop_type"));
    // Level 11 needs 12.5 x 11 x 10 = 1375 experience and level 12 needs 1650, so 1400 gives the
    // level the preview showed.
    EXPECT_EQ(11, c1->GetLevel());
    EXPECT_EQ(1400, c1->GetExp());
    // The player held a single rune. A stack used up is taken out of the record, not kept with a
    // count of 0, so the lookup gives null.
    EXPECT_EQ(nullptr, player()->getConsumableByType(SC_ChuanGong::kRuneSmall));
    UIImageView* rune = dynamic_cast<UIImageView*>(transferScene()->transferLayer()->GetUIWidget("fuwen"));
    ASSERT_NE(nullptr, rune);
    // With no rune left the slot goes back to the picture S_wk18.png and its frame is hidden.
    EXPECT_NE(std::string::npos, std::string(rune->getTextureName()).find("S_wk18.png"));
    EXPECT_FALSE(transferScene()->transferLayer()->GetUIWidget("fuwen_frame")->isVisible());
    step(2);
    // The consumed hero leaves no trace behind 添加, and nothing is left to transfer.
    EXPECT_FALSE(transferScene()->transferLayer()->GetUIWidget("hao_head")->isVisible());
    EXPECT_TRUE(widget("bt_add")->isVisible());
    EXPECT_NE(std::string::npos,
              std::string(dynamic_cast<UIButton*>(widget("bt_chuangong"))->getNormalTextureName()).find("Gy127.png"));
    EXPECT_FALSE(tap("bt_chuangong"));
    readableScreenshot("transfer_done.png");
    const standin::PlayerWorld world = server().world();
    for (const standin::Player& held : world.players())
    {
        for (const game::Card& card : held.cards())
        {
            // Card ids repeat between players (the veteran of the awakening test has a c2 too), so
            // the player's id is part of the condition.
            EXPECT_FALSE(held.profile().id() == "1012" && card.id() == "c2") << "c2 left the stand-in's world";
        }
    }
    ASSERT_TRUE(tap("bt_huanHero"));
    ASSERT_TRUE(waitForScene(SS_Wujiang));
}

// The level the transfer previews is the level the stand-in gives: c3 is a star-3 hero, whose
// levels need twice the experience of a star-2 hero's (the stand-in used to count it as star 2).
TEST_F(HeroSceneScreenTest, TheTransferGivesTheLevelItsPreviewShows)
{
    reachHub();
    ASSERT_TRUE(tap("bt_wujiang"));
    ASSERT_TRUE(waitForScene(SS_Wujiang));
    ASSERT_TRUE(rowsBuilt(3));
    WujiangJichengItem* inheritRow =
        rowWhere<WujiangJichengItem>([](WujiangJichengItem* row) { return row->hero()->GetUniqueId() == "c3"; });
    ASSERT_NE(nullptr, inheritRow);
    tapWidget(inheritRow->actionButton());
    ASSERT_TRUE(waitForScene(SS_ChuanGong));
    step(2);
    ASSERT_TRUE(tap("bt_add"));
    ASSERT_TRUE(waitForScene(SS_UpdateItem));
    SC_UpdateItem* picker = dynamic_cast<SC_UpdateItem*>(CCDirector::sharedDirector()->getRunningScene());
    ASSERT_NE(nullptr, picker);
    ASSERT_TRUE(waitUntil([&] { return !picker->listedHeroes().empty(); }, "the heroes to consume"));
    // Finds c2 among the listed heroes as in the test above; the index found is also the index of
    // its button.
    size_t giver = 0;
    while (giver < picker->listedHeroes().size() && picker->listedHeroes()[giver]->GetUniqueId() != "c2")
    {
        ++giver;
    }
    ASSERT_LT(giver, picker->buttons().size());
    picker->OnTouchSelect(picker->buttons()[giver]);
    ASSERT_TRUE(tap("btn_LingJiang"));
    ASSERT_TRUE(waitForScene(SS_ChuanGong));
    step(2);
    // c3's 150 experience is exactly what level 3 needs at star 3: 25 x 3 x 2 = 150.
    EXPECT_EQ("3", shownText("heroLv"));
    // 150 + 0.8 x 500 = 550: level 5 at star 3 (level 6 needs 750).
    EXPECT_EQ("5", shownText("heroUpLv"));
    ASSERT_TRUE(tap("bt_chuangong"));
    ASSERT_TRUE(waitUntil([&] { return !player()->getHeroByUniqueId("c2"); }, "c2 consumed"));
    Hero* receiver = player()->getHeroByUniqueId("c3");
    ASSERT_NE(nullptr, receiver);
    // Counted as star 2, 550 experience would give level 7, which needs 525. The 5 therefore tells
    // a right star from a wrong one.
    EXPECT_EQ(5, receiver->GetLevel());
    EXPECT_EQ(550, receiver->GetExp());
    step(2);
    // After the transfer the receiver's own level label shows the new level, which was the preview
    // before.
    EXPECT_EQ("5", shownText("Label_lv"));
}

// Without a rune the transfer opens the chooser, whose buttons lead to the market on its prop
// tab; the picker and the market take the transfer's place through the scene manager, which
// must always know the scene shown (a tab change in the market used to reach a destroyed one).
TEST_F(HeroSceneScreenTest, SwapsWithThePickerAndTheMarketKeepTheManagerOnTheShownScene)
{
    reachHub();
    player()->removeConsumable(player()->getConsumableByType(SC_ChuanGong::kRuneSmall));
    // The transfer is pushed straight over the hub, without the hero scene in between, so the hub
    // is what a pop uncovers at the end.
    SC_ChuanGong* transfer = SC_ChuanGong::create();
    transfer->setHero(player()->getHeroByUniqueId("c1"));
    SceneMgr::getInstance()->PushState(transfer);
    ASSERT_TRUE(waitForScene(SS_ChuanGong));
    ASSERT_TRUE(tap("bt_add"));
    ASSERT_TRUE(waitForScene(SS_UpdateItem));
    // This comparison is repeated after each swap: the manager and the director keep the current
    // scene separately, and a swap that updated just one of them would show here.
    EXPECT_EQ(SceneMgr::getInstance()->getCurrentScene(), CCDirector::sharedDirector()->getRunningScene());
    ASSERT_TRUE(tap("btn_LingJiang")) << "nothing chosen: back to a new transfer";
    ASSERT_TRUE(waitForScene(SS_ChuanGong));
    EXPECT_EQ(SceneMgr::getInstance()->getCurrentScene(), CCDirector::sharedDirector()->getRunningScene());
    ASSERT_TRUE(tap("fuwen"));
    ASSERT_TRUE(waitFor("btClick0"));
    // fu1_Num and fu2_Num are the counts of the two runes. With 0 held the button's title is A583
    // and a tap on it leads to the market.
    EXPECT_EQ("0", shownText("fu1_Num"));
    EXPECT_EQ("0", shownText("fu2_Num"));
    UIButton* small = dynamic_cast<UIButton*>(widget("btClick0"));
    ASSERT_NE(nullptr, small);
    EXPECT_EQ(text("A583"), small->getTitleText());
    readableScreenshot("transfer_chooser.png");
    ASSERT_TRUE(tap("btClick0"));
    ASSERT_TRUE(waitForScene(SS_ShiJing));
    EXPECT_EQ(SceneMgr::getInstance()->getCurrentScene(), CCDirector::sharedDirector()->getRunningScene());
    step(3);
    // The tab change is the step that goes through the manager's current scene, so it shows
    // whether that is still the market on the screen.
    ASSERT_TRUE(tap("btn_LiBao"));
    step(3);
    EXPECT_EQ(SS_ShiJing, SceneMgr::getInstance()->GetCurrentSceneState());
    // The hub the transfer was pushed over is still below the market.
    SceneMgr::getInstance()->PopState(true);
    // One pop is enough because the picker, the second transfer and the market each replaced the
    // scene on top instead of being pushed over it.
    ASSERT_TRUE(waitForScene(SS_Main));
}

// Feeds replies to the transfer by hand to show when it accepts one: not before its request is
// sent, once after it, and not again. The same reply object is used throughout, with its level
// changed for the last round.
TEST_F(HeroSceneScreenTest, TheReplyLevelsTheReceiverAndRepliesNotAwaitedAreIgnored)
{
    reachHub();
    Hero* receiver = player()->getHeroByUniqueId("c1");
    // The potential is read after the level is set, so the later check covers just the levels the
    // reply adds: from 10 to 13 is three levels, and 45 more potential makes 15 a level.
    receiver->SetLevel(10);
    const int potential = receiver->GetPotential();
    SC_ChuanGong* transfer = SC_ChuanGong::create();
    transfer->setHero(receiver);
    // Sets the hero to consume directly, without going through the picker.
    transfer->setXiaoHero(player()->getHeroByUniqueId("c2"));
    SceneMgr::getInstance()->PushState(transfer);
    ASSERT_TRUE(waitForScene(SS_ChuanGong));
    game::m_cards_destroy reply;
    reply.set_level(13);
    reply.set_exp(2000);
    inject(ReplyEvent::kCardsDestroy, &reply);
    EXPECT_EQ(10, receiver->GetLevel()) << "no request sent: not this screen's reply";
    EXPECT_NE(nullptr, player()->getHeroByUniqueId("c2"));
    // The tap sends the request; its answer is the one given here, ahead of the stand-in's.
    ASSERT_TRUE(tap("bt_chuangong"));
    // The flag is checked before the reply is injected, since it is what separates this reply from
    // the one ignored above.
    ASSERT_TRUE(transfer->awaitingReply());
    inject(ReplyEvent::kCardsDestroy, &reply);
    EXPECT_EQ(13, receiver->GetLevel());
    EXPECT_EQ(2000, receiver->GetExp());
    EXPECT_EQ(potential + 45, receiver->GetPotential());
    EXPECT_EQ(nullptr, player()->getHeroByUniqueId("c2"));
    // A new level makes a second acceptance visible: if this reply were taken, the receiver would
    // stand at 20 instead of 13.
    reply.set_level(20);
    inject(ReplyEvent::kCardsDestroy, &reply);
    EXPECT_EQ(13, receiver->GetLevel()) << "a second reply changes nothing";
    step(2);
    // The button goes back to the scene below the transfer. In the first test that was the hero
    // scene; here it is the hub.
    ASSERT_TRUE(tap("bt_huanHero"));
    ASSERT_TRUE(waitForScene(SS_Main));
}

// previewLevel is static, so the table needs no transfer scene, just the game launched past the
// login.
TEST_F(HeroSceneScreenTest, ThePreviewFollowsTheRuneShareAndStopsAtTheCap)
{
    ASSERT_TRUE(launchPastLogin());
    struct Case
    {
        const char* name;
        int receiverExp;
        int consumedExp;
        // The part of the consumed hero's experience that passes over, from 0 to 1; without a rune
        // it is 0 and nothing passes.
        float share;
        int star;
        // The highest level the receiver may reach, three times the player's: 36 for this player
        // of level 12.
        int cap;
        int level;
    };
    // At star 2 level L needs 12.5 x L x (L - 1) experience; star 3 twice that.
    const Case cases[] = {
        {"EightyPercent", 1000, 500, 0.8f, 2, 36, 11},
        {"NoRune", 1000, 500, 0.0f, 2, 36, 9},
        {"HigherStarNeedsMore", 1000, 500, 0.8f, 3, 36, 8},
        {"CappedAtThreeTimesThePlayer", 1000, 500, 0.8f, 2, 10, 10},
        {"HugeExperienceStaysInRange", 2000000000, 2000000000, 1.0f, 2, 500, 60},
        {"NegativeExperienceCountsAsNone", -2000000000, -2000000000, 1.0f, 2, 36, 1},
    };
    // NoRune leaves 1000 experience: level 9 needs 900 and level 10 needs 1125. At star 3 level 8
    // needs exactly 1400, so reaching the need is enough. The two huge amounts add up to
    // 4000000000, more than a 32-bit int holds, and the result still stops at 60 although the cap
    // is 500. Negative amounts give level 1, the lowest.
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.level, SC_ChuanGong::previewLevel(c.receiverExp, c.consumedExp, c.share, c.star, c.cap)) << c.name;
    }
}

} // namespace

namespace {

// One row of the soul tab and what it must show. A row has one of three outcomes: a recruit
// button, an awaken button, or a tip with the number of souls missing; at the last stage it has
// none of them.
struct SoulRowCase
{
    // Also becomes the end of the test's name, so it must be unique and made of letters and
    // digits.
    const char* name;
    // The type of the souls, which is also the ID of the hero they recruit or awaken.
    int soulType;
    int souls;
    // The stage of the held hero of that type; -1 for none held.
    int heldStage;
    // The button must be both visible and open to touch; either one alone counts as not offered.
    bool recruit;
    bool awaken;
    // The tip's key and missing count; null for a hidden tip.
    const char* tipKey;
    int missing;
};

// Adds the case parameter to the fixture above, so the parametrised test can use its helpers, such
// as player().
class HeroSoulRow : public HeroSceneScreenTest, public ::testing::WithParamInterface<SoulRowCase>
{
};

// Type 45 has four stars (recruit 15), type 27 three (awakening from stage 2: 45), type 18 two
// (recruit 1).
TEST_P(HeroSoulRow, ShowsRecruitAwakeningOrWhatIsMissing)
{
    const SoulRowCase& c = GetParam();
    ASSERT_TRUE(launchPastLogin());
    if (c.heldStage >= 0)
    {
        Hero* held = new Hero();
        // The hero gets the souls' type as its ID, which makes it the hero these souls awaken. Its
        // unique id is arbitrary.
        held->SetID(c.soulType);
        held->setUniqueId("held");
        held->SetStage(c.heldStage);
        player()->AddPackHero(held);
    }
    // The row is given a pointer to this local, so the stack has to stay alive for as long as the
    // row is read.
    Ghost soul;
    soul.setUniqueId("row");
    soul.setType(c.soulType);
    soul.setCount(c.souls);
    // By cocos2d's convention create() returns an autoreleased object. The row gets no parent
    // here, so the test makes all its checks without stepping a frame.
    HeroListYuanshenItem* row = HeroListYuanshenItem::create();
    ASSERT_NE(nullptr, row);
    row->setGhost(&soul);
    EXPECT_EQ(c.recruit, row->zhaomuButton()->isVisible() && row->zhaomuButton()->isTouchEnabled());
    // At stage 10 the awaken flag is not compared; that case checks the recruit button and the
    // hidden tip.
    if (c.heldStage < 10)
    {
        EXPECT_EQ(c.awaken, row->juexingButton()->isVisible() && row->juexingButton()->isTouchEnabled());
    }
    EXPECT_EQ(c.tipKey != nullptr, row->tipLabel()->isVisible());
    if (c.tipKey)
    {
        std::string expected = text(c.tipKey);
        // Puts the missing count in place of the two characters of %d. A text without %d would
        // make find return npos and replace throw.
        expected.replace(expected.find("%d"), 2, std::to_string(c.missing));
        EXPECT_EQ(expected, row->tipLabel()->getStringValue());
    }
}

// The cases sit on both sides of each cost. For a recruit costing 15, 20 souls are enough and 10
// are 5 short; for an awakening costing 45, 40 are 5 short and exactly 45 suffice. A619 is the tip
// of a hero not held and A618 that of a held one. The last case has an empty stack: 0 of 1 soul,
// so 1 is missing.
INSTANTIATE_TEST_SUITE_P(
    Cases, HeroSoulRow,
    ::testing::Values(SoulRowCase{"EnoughToRecruit", 45, 20, -1, true, false, nullptr, 0},
                      SoulRowCase{"FiveShortOfARecruit", 45, 10, -1, false, false, "A619", 5},
                      SoulRowCase{"FiveShortOfAnAwakening", 27, 40, 2, false, false, "A618", 5},
                      SoulRowCase{"EnoughToAwaken", 27, 45, 2, false, true, nullptr, 0},
                      SoulRowCase{"LastStageTouchesNeitherButton", 27, 500, 10, false, false, nullptr, 0},
                      SoulRowCase{"EmptyStackRecruitsNothing", 18, 0, -1, false, false, "A619", 1}),
    [](const ::testing::TestParamInfo<SoulRowCase>& info) { return std::string(info.param.name); });

TEST_F(HeroSceneScreenTest, TheRecruitReplyMakesAHeroSpendsTheStackAndKeepsTheScroll)
{
    reachHub();
    // The scene opens on the tab stored here. The scene's own handler does not store the soul tab,
    // so the test does it by hand.
    DataContainer::getInstance()->setWuJiangType(SC_Wujiang::kTabYuanshen);
    SceneMgr::getInstance()->changeSceneTo(SS_Wujiang, false);
    ASSERT_TRUE(waitForScene(SS_Wujiang));
    ASSERT_TRUE(rowsBuilt(3));
    // Three rows are lower than the panel: the list scrolls one point, from -1 (top) to 0.
    UIDragPanel* list = heroScene()->list();
    const CCPoint scrolled(0.0f, list->getInnerContainerPosition().y + 1.0f);
    list->setInnerContainerPosition(scrolled, false);
    // Makes sure the panel accepted the position instead of pulling it back to the top; otherwise
    // the later check that the scroll is kept would prove nothing.
    ASSERT_EQ(scrolled.y, list->getInnerContainerPosition().y);

    // The reply filled in below names the new card but not the souls that paid for it, so the
    // handler takes the stack from this selection.
    HeroListYuanshenItem::setSelectedGhost("g2");
    game::m_card_ghosts_destroy reply;
    reply.set_id("r1");
    reply.set_level(7);
    inject(ReplyEvent::kCardGhostsDestroy, &reply);
    Hero* recruited = player()->getHeroByUniqueId("r1");
    ASSERT_NE(nullptr, recruited);
    // The new hero's ID is the type of the souls in g2, and it starts at level 1 with its first
    // skill already in slot 0.
    EXPECT_EQ(45, recruited->GetID());
    EXPECT_EQ(1, recruited->GetLevel()) << "the reply's level is not used";
    ASSERT_NE(nullptr, recruited->GetSkill(0));
    EXPECT_EQ(1045, recruited->GetSkill(0)->GetID());
    ASSERT_NE(nullptr, player()->GetGhostByUniqueId("g2"));
    EXPECT_EQ(1, player()->GetGhostByUniqueId("g2")->getCount()) << "16 souls less 15";
    EXPECT_EQ(scrolled.y, list->getInnerContainerPosition().y);

    // The same reply again, still with card id r1. It must not charge the stack a second time.
    inject(ReplyEvent::kCardGhostsDestroy, &reply);
    EXPECT_EQ(1, player()->GetGhostByUniqueId("g2")->getCount()) << "a card id already held changes nothing";

    // A stack of exactly the cost goes: one soul of a two-star hero.
    player()->GetGhostByUniqueId("g1")->setCount(1);
    // g1 is of c1's type, a hero already held. Whether to offer a recruit is the row's decision;
    // the reply makes the hero r2 all the same.
    HeroListYuanshenItem::setSelectedGhost("g1");
    reply.set_id("r2");
    inject(ReplyEvent::kCardGhostsDestroy, &reply);
    EXPECT_NE(nullptr, player()->getHeroByUniqueId("r2"));
    // 1 soul less the cost of 1 leaves 0, and an empty stack is removed from the record.
    EXPECT_EQ(nullptr, player()->GetGhostByUniqueId("g1"));

    // The selected stack spent meanwhile (by an awakening): nothing is read from it.
    HeroListYuanshenItem::setSelectedGhost("g3");
    player()->RemoveGhost(player()->GetGhostByUniqueId("g3"));
    reply.set_id("r3");
    inject(ReplyEvent::kCardGhostsDestroy, &reply);
    // With the stack gone there is no type to make a hero from, so the reply adds none.
    EXPECT_EQ(nullptr, player()->getHeroByUniqueId("r3"));
    // The presentations of r1 and r2 cover the scene, so the screenshot has to wait until they
    // have ended.
    ASSERT_TRUE(waitUntil([] { return !recruitPresented(); }, "the recruits' presentations gone"));
    readableScreenshot("hero_scene_recruited.png");
}

TEST_F(HeroSceneScreenTest, TabsBuildOneRowAFrameAndTheCurrentTabIsLeftAlone)
{
    reachHub();
    // 0 stands for no stored tab.
    DataContainer::getInstance()->setWuJiangType(0);
    SceneMgr::getInstance()->changeSceneTo(SS_Wujiang, false);
    ASSERT_TRUE(waitForScene(SS_Wujiang));
    SC_Wujiang* scene = heroScene();
    ASSERT_NE(nullptr, scene);
    EXPECT_EQ(SC_Wujiang::kTabJicheng, scene->tab()) << "no stored tab: the inherit tab";
    // Calling the handler directly leaves the passing of frames to the step() calls below, so the
    // rows can be counted frame by frame.
    scene->onBtnDianhuaClick(nullptr);
    EXPECT_EQ(SC_Wujiang::kTabDianhua, DataContainer::getInstance()->getWuJiangType());
    // The tab change gathers the ids of all three heroes at once but builds no row yet: nextItem()
    // is the index of the next row to build, still 0.
    ASSERT_EQ(3u, scene->heroIds().size());
    EXPECT_EQ(0, scene->nextItem());
    // The inner container has its full height before the first row exists, so rows can be placed
    // from its top without moving later.
    const float top = scene->list()->getInnerContainerSize().height;
    step(1);
    ASSERT_EQ(1u, scene->list()->getChildren()->count());
    UIWidget* first = static_cast<UIWidget*>(scene->list()->getChildren()->objectAtIndex(0));
    // y runs upward from the container's foot, so the first row's position is the top less one row
    // height, and later rows go below it.
    EXPECT_EQ(top - SC_Wujiang::kRowHeight, first->getPosition().y);
    step(1);
    ASSERT_EQ(2u, scene->list()->getChildren()->count());
    // A rebuild would start again at 0, so an unchanged index after the second click shows that
    // the rows were left alone.
    const int built = scene->nextItem();
    scene->onBtnDianhuaClick(nullptr);
    EXPECT_EQ(built, scene->nextItem()) << "the current tab is not rebuilt";
    EXPECT_EQ(static_cast<float>(scene->list()->getSize().height + 1.0f), top)
        << "three rows are lower than the panel: one point taller than it";
    scene->onBtnYuanshenClick(nullptr);
    EXPECT_EQ(SC_Wujiang::kTabDianhua, DataContainer::getInstance()->getWuJiangType()) << "the soul tab is never stored";
    // The tip did change to the soul tab's text, so the click was handled even though the stored
    // tab is still the refine tab.
    EXPECT_EQ(text("A126"), shownText("txt_tip"));
}

} // namespace
