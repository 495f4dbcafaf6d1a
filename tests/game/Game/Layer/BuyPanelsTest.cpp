// The bulk purchase and the stamina and combat purchase dialogs over the sample layouts,
// sending to the local stand-in.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CCDirector.h"
#include "Common/LayerBase.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UIHelper.h"
#include "Editor/GUI/Layout.h"
#include "Editor/GUI/UILabel.h"
#include "Game/Layer/BuyBulkLyaer.h"
#include "Game/Layer/BuyTiZhanlayer.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/SLayer/EventProbe.h"
#include "Game/SLayer/MessageLayer.h"
#include "Game/Scene/campaign/CampaignHooks.h"
#include "Game/Layer/rewards/RewardPanelFixture.h"
#include "NodeScreenRect.h"
#include "StandInFixture.h"
#include "StandInRequests.h"
#include "StandInServer.h"
#include "game.pb.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "network/Client.h"
#include "network/GameEvent.h"
#include "network/MessageCenter.h"
#include "network/ReplyEvent.h"
#include "touch_dispatcher/CCTouch.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

// Drives the bulk purchase panel and the stamina and combat dialogs through their button handlers,
// then checks labels, the player's gold and the requests that reach a local server. A test sets
// the gold, puts a panel on the running scene, presses handlers and collects requests with sent().
// Replies take another path: replyStaminaBought() pushes one straight into the message center, so
// the tests of its effects need no server answer. Gold lives in the shared PlayerRecord and an
// open message in the static MessageLayer::m_instance, so gold is set per test and a leftover
// message is removed in TearDown. The offer built here, 30 stamina for 20 gold, supplies the
// figures that the stamina tests expect.
game::m_strengths_need staminaOffer(int upgradeLevel)
{
    game::m_strengths_need offer;
    offer.set_num(30);
    offer.set_need_gold(20);
    offer.set_count(1);
    offer.set_max_count(3);
    offer.set_upgrade_level(upgradeLevel);
    offer.set_upgrade_max(6);
    return offer;
}

const int kChatItem = 6074;

class BuyPanelsTest : public RewardPanelFixture
{
protected:
    void SetUp() override
    {
        RewardPanelFixture::SetUp();
        // The skip leaves SetUp before the server starts, but googletest still runs TearDown, so
        // stop() is also reached for a server that was not started.
        if (!view)
        {
            GTEST_SKIP() << "no GL surface";
        }
        // A fatal failure in SetUp keeps the test body from running without a server.
        ASSERT_TRUE(m_server.start(testkit::StandInFixture::Hosts::GameServer));
    }

    void TearDown() override
    {
        // A message left open would outlive the test through the static pointer and break the next
        // test that expects it to be null.
        if (MessageLayer::m_instance)
        {
            MessageLayer::m_instance->removeFromParent();
        }
        // The client goes before the server it talks to, so no client is left when the server
        // stops.
        Client::purge();
        m_server.stop();
        RewardPanelFixture::TearDown();
    }

    // Tests count the scene's children at this z order to tell whether the dialog has closed.
    static constexpr int kStaminaZOrder = 5;

    static CCScene* scene() { return CCDirector::sharedDirector()->getRunningScene(); }

    // The campaign's stamina dialog on the scene, for a player of 100 gold and no stamina.
    BuyTiZhanlayer* openStaminaDialog()
    {
        PlayerRecord* player = PlayerRecord::GetSingletonPtr();
        player->setGoldNum(100);
        player->setFightPowerNum(0);
        // The hook returns a plain node, and the cast below is unchecked.
        // StaminaOfferFillsTheDialogAndHidesTheVipLineWithoutAnUpgrade proves the type with a
        // dynamic_cast.
        CCNode* panel = CampaignHooks::makeStaminaPanel(staminaOffer(0));
        scene()->addChild(panel, kStaminaZOrder);
        frame();
        return static_cast<BuyTiZhanlayer*>(panel);
    }

    // Plays the server's success answer. Callers read the player record on the next line with no
    // frame between, so they rely on the observers running inside pushMessage.
    static void replyStaminaBought()
    {
        game::m_strengths_create ok;
        ok.set_ok(1);
        MessageCenter::getInstance()->pushMessage(ReplyEvent::kStrengthsCreate, &ok);
    }

    // Opens a bulk panel at z order 10 with a count of 1. After autorelease the scene holds the
    // panel, so a caller that still needs it after it closes has to retain it first.
    BuyBulkLayer* openBulk(int price, int kind, int gold)
    {
        PlayerRecord::GetSingletonPtr()->setGoldNum(gold);
        BuyBulkLayer* panel = new BuyBulkLayer();
        EXPECT_TRUE(panel->init());
        panel->autorelease();
        panel->setBuyInfo(kChatItem, price, kind);
        scene()->addChild(panel, 10);
        frame();
        return panel;
    }

    // The cast is unchecked: the name must belong to a label of the page, or the test crashes
    // instead of failing.
    static std::string labelOf(LayerBase* page, const char* name)
    {
        return static_cast<UILabel*>(page->GetUIWidget(name))->getStringValue();
    }

    // The requests of the method and path the stand-in got so far, after a few frames.
    std::vector<standin::ReceivedRequest> sent(const std::string& method, const std::string& path, size_t expected)
    {
        // The callback keeps frames running while the request is awaited, for at most five
        // seconds. A test that wants no request still passes 1 as the expected number, which gives
        // an unwanted one time to show up.
        return testkit::awaitRequests(*m_server, method, path, expected, [this] { frame(); }, std::chrono::seconds(5));
    }

    testkit::StandInFixture m_server;
};

// A starting count, one button step of 1, -1, 10 or -10, and the count that must result.
struct CountCase
{
    int from;
    int step;
    int expected;
};

TEST_F(BuyPanelsTest, CountStepsStayAtOneOrMoreAndWithinTheGold)
{
    // Steps below one end at 1: 7 - 10 would be -3. With 1000 gold at 10 each, the largest case,
    // 11, costs 110, so gold limits none of them.
    const CountCase cases[] = {{1, -1, 1}, {7, -10, 1}, {15, -10, 5}, {1, 10, 11}, {3, 1, 4}};
    for (const CountCase& c : cases)
    {
        BuyBulkLayer* panel = openBulk(10, BuyBulkLayer::kShopItem, 1000);
        // A new panel stands at 1, so a start of 15 takes 14 single steps.
        for (int i = 1; i < c.from; ++i)
        {
            panel->onBtnAddClick(nullptr);
        }
        ASSERT_EQ(c.from, panel->count());
        switch (c.step)
        {
        case 1: panel->onBtnAddClick(nullptr); break;
        case -1: panel->onBtnSubClick(nullptr); break;
        case 10: panel->onBtnAddTenClick(nullptr); break;
        // Takes the -10 cases; a new step value in the table needs its own label, or it lands
        // here.
        default: panel->onBtnSubTenClick(nullptr); break;
        }
        EXPECT_EQ(c.expected, panel->count()) << c.from << " by " << c.step;
        EXPECT_EQ(std::to_string(c.expected), labelOf(panel->page(), "number_label"));
        EXPECT_EQ(std::to_string(c.expected * 10), labelOf(panel->page(), "moeny_label"));
        // Stopping at 1 is silent, unlike a step past the gold, which opens a message.
        EXPECT_EQ(nullptr, MessageLayer::m_instance);
        panel->removeFromParent();
    }
}

TEST_F(BuyPanelsTest, RaisingPastTheGoldIsRefusedWithTheMessageAndTheCountStays)
{
    // 95 gold at 10 each pays for nine items and not for ten.
    BuyBulkLayer* panel = openBulk(10, BuyBulkLayer::kShopItem, 95);
    // 1 + 10 = 11 would cost 110. The step is refused whole: the count stays at 1 and is not
    // raised to the affordable 9.
    panel->onBtnAddTenClick(nullptr);
    EXPECT_EQ(1, panel->count());
    ASSERT_NE(nullptr, MessageLayer::m_instance);
    EXPECT_EQ(text("A160"), MessageLayer::m_instance->getLabel()->getStringValue());
    // Removing the message clears the static pointer, so the null check after the loop proves that
    // the eight affordable steps raised none.
    MessageLayer::m_instance->removeFromParent();
    for (int i = 1; i < 9; ++i)
    {
        panel->onBtnAddClick(nullptr);
    }
    ASSERT_EQ(9, panel->count());
    EXPECT_EQ(nullptr, MessageLayer::m_instance);
    // The tenth item would bring the total to 100, above 95.
    panel->onBtnAddClick(nullptr);
    EXPECT_EQ(9, panel->count());
    EXPECT_EQ("9", labelOf(panel->page(), "number_label"));
    EXPECT_EQ("90", labelOf(panel->page(), "moeny_label"));
    EXPECT_NE(nullptr, MessageLayer::m_instance);
}

TEST_F(BuyPanelsTest, OkOnAShopItemBuysTheCountAndCloses)
{
    BuyBulkLayer* panel = openBulk(10, BuyBulkLayer::kShopItem, 100);
    panel->onBtnAddClick(nullptr);
    panel->onBtnAddClick(nullptr);
    // The tap goes through the widget and not the handler, so the button's wiring is tested as
    // well.
    tapWidget(panel->page()->GetUIWidget("ok_btn"));
    frame();
    EXPECT_EQ(0, childrenAtZ(10));
    const std::vector<standin::ReceivedRequest> buys = sent("POST", "/stores", 1);
    ASSERT_EQ(1u, buys.size());
    // num carries the count, 1 plus two steps, and prop_type carries the item id given to
    // setBuyInfo.
    EXPECT_EQ("num=3&prop_type=6074&", buys[0].body);
}

TEST_F(BuyPanelsTest, OkWithoutTheGoldKeepsThePanelAndSendsNothing)
{
    BuyBulkLayer* panel = openBulk(10, BuyBulkLayer::kShopItem, 100);
    for (int i = 1; i < 5; ++i)
    {
        panel->onBtnAddClick(nullptr);
    }
    ASSERT_EQ(5, panel->count());
    // The gold drops after a count of 5 was accepted. The total of 50 now exceeds 40, so the check
    // has to be made again when OK is pressed.
    PlayerRecord::GetSingletonPtr()->setGoldNum(40);
    panel->onBtnOkClick(nullptr);
    EXPECT_EQ(scene(), panel->getParent());
    ASSERT_NE(nullptr, MessageLayer::m_instance);
    EXPECT_EQ(text("A160"), MessageLayer::m_instance->getLabel()->getStringValue());
    EXPECT_TRUE(sent("POST", "/stores", 1).empty());
}

TEST_F(BuyPanelsTest, OkOnAPackageOnlyCloses)
{
    // With no gold at all, a package still closes without a message, so the gold check does not
    // apply to this kind.
    BuyBulkLayer* panel = openBulk(10, BuyBulkLayer::kPackage, 0);
    // Closing takes the panel off the scene, which may hold the last reference; this one keeps
    // getParent() below valid.
    panel->retain();
    panel->onBtnOkClick(nullptr);
    EXPECT_EQ(nullptr, panel->getParent());
    EXPECT_EQ(nullptr, MessageLayer::m_instance);
    EXPECT_TRUE(sent("POST", "/stores", 1).empty());
    panel->release();
}

TEST_F(BuyPanelsTest, BulkPanelSwallowsTouchesAndShowsTheItemText)
{
    BuyBulkLayer* panel = openBulk(10, BuyBulkLayer::kShopItem, 100);
    CCTouch beside;
    beside.setTouchInfo(0, 5.0f, 5.0f);
    // Returning true claims the touch, even for a point near the screen's corner.
    EXPECT_TRUE(panel->ccTouchBegan(&beside, nullptr));
    // Just the first six bytes of the A273 text are looked for, anywhere in the label.
    EXPECT_NE(std::string::npos, labelOf(panel->page(), "text_label").find(text("A273").substr(0, 6)));
    tapWidget(panel->page()->GetUIWidget("cancle_btn"));
    frame();
    EXPECT_EQ(0, childrenAtZ(10));
}

// The total is charged in gold, and says so right after its figure, however many digits it has.
TEST_F(BuyPanelsTest, TheTotalReadsInGold)
{
    // The totals are 1000 and 10000, so the unit has to follow a figure that grows by a digit.
    for (int count : {1, 10})
    {
        BuyBulkLayer* panel = openBulk(1000, BuyBulkLayer::kShopItem, 100000);
        for (int i = 1; i < count; ++i)
        {
            panel->onBtnAddClick(nullptr);
        }
        frame();
        UIWidget* total = panel->page()->GetUIWidget("moeny_label");
        // The checked cast turns a missing or mistyped widget into a failed assertion below.
        UILabel* unit = dynamic_cast<UILabel*>(
            UIHelper::instance()->seekWidgetByName(panel->page()->getRootLayout(), "moeny_unit"));
        ASSERT_NE(nullptr, unit);
        EXPECT_EQ(std::to_string(1000 * count), labelOf(panel->page(), "moeny_label"));
        EXPECT_EQ(std::string("元宝"), unit->getStringValue());
        EXPECT_TRUE(unit->isVisible());
        EXPECT_TRUE(testkit::readsRightAfter(total->getVirtualRenderer(), unit->getVirtualRenderer(), 30.0f))
            << "total of " << count;
        panel->removeFromParent();
    }
}

TEST_F(BuyPanelsTest, StaminaOfferFillsTheDialogAndHidesTheVipLineWithoutAnUpgrade)
{
    CCNode* made = CampaignHooks::makeStaminaPanel(staminaOffer(0));
    BuyTiZhanlayer* panel = dynamic_cast<BuyTiZhanlayer*>(made);
    ASSERT_NE(nullptr, panel);
    scene()->addChild(panel, 5);
    frame();
    LayerBase* page = panel->page();
    EXPECT_EQ(BuyTiZhanlayer::kStamina, panel->kind());
    EXPECT_EQ(text("A505"), labelOf(page, "Label_title"));
    EXPECT_EQ(text("Q29"), labelOf(page, "item_name"));
    EXPECT_EQ(text("A77"), labelOf(page, "Label_type"));
    EXPECT_EQ("30", labelOf(page, "hufu_num"));
    EXPECT_EQ("1", labelOf(page, "Label_yimai"));
    EXPECT_EQ("3", labelOf(page, "Label_zuiduo"));
    EXPECT_EQ("20", labelOf(page, "yuanbao_need"));
    // An upgrade level of 0 hides all three widgets of the VIP line; the combat test covers the
    // opposite case with level 4.
    for (const char* hidden : {"Label_vip", "Label_vipNum", "vipshengji"})
    {
        EXPECT_FALSE(page->GetUIWidget(hidden)->isVisible()) << hidden;
    }
    EXPECT_EQ(BuyTiZhanlayer::kTouchPriority, panel->getTouchPriority());
    EXPECT_EQ(BuyTiZhanlayer::kPageTouchPriority, page->getTouchPriority());
    CCTouch beside;
    beside.setTouchInfo(0, 5.0f, 5.0f);
    EXPECT_TRUE(panel->ccTouchBegan(&beside, nullptr));
}

TEST_F(BuyPanelsTest, CombatOfferWithAnUpgradeShowsTheVipLine)
{
    BuyTiZhanlayer* panel = new BuyTiZhanlayer();
    panel->autorelease();
    game::m_combats_need offer;
    offer.set_num(5);
    offer.set_need_gold(40);
    offer.set_count(0);
    offer.set_max_count(2);
    offer.set_upgrade_level(4);
    offer.set_upgrade_max(5);
    // The data is set before the dialog joins the scene, and this call also makes it the combat
    // kind.
    panel->setDataZhanLi(offer);
    scene()->addChild(panel, 5);
    frame();
    EXPECT_EQ(BuyTiZhanlayer::kCombat, panel->kind());
    EXPECT_EQ(text("A498"), labelOf(panel->page(), "Label_title"));
    EXPECT_EQ("VIP4", labelOf(panel->page(), "Label_vip"));
    EXPECT_EQ("5", labelOf(panel->page(), "Label_vipNum"));
    EXPECT_TRUE(panel->page()->GetUIWidget("vipshengji")->isVisible());
    panel->onTouchBuyTili(nullptr);
    const std::vector<standin::ReceivedRequest> buys = sent("POST", "/combats", 1);
    ASSERT_EQ(1u, buys.size());
    EXPECT_EQ("use_gold=1&", buys[0].body);
}

TEST_F(BuyPanelsTest, GoldEqualToThePriceLocksTheButtonAndTooLittleStillSends)
{
    // The price is 20. Gold of exactly 20 locks the button after the press, while 19 leaves it
    // enabled; both presses send a request.
    const struct
    {
        int gold;
        bool locked;
    } cases[] = {{20, true}, {19, false}};
    // The server keeps the requests of earlier cases, so the expected number grows: 1, then 2.
    size_t expected = 0;
    for (const auto& c : cases)
    {
        PlayerRecord::GetSingletonPtr()->setGoldNum(c.gold);
        BuyTiZhanlayer* panel = static_cast<BuyTiZhanlayer*>(CampaignHooks::makeStaminaPanel(staminaOffer(2)));
        scene()->addChild(panel, 5);
        frame();
        panel->onTouchBuyTili(nullptr);
        EXPECT_EQ(!c.locked, panel->buyButton()->isTouchEnabled()) << c.gold;
        ++expected;
        EXPECT_EQ(expected, sent("POST", "/strengths", expected).size()) << c.gold;
        EXPECT_EQ(scene(), panel->getParent()) << "open until the server answers";
        panel->removeFromParent();
    }
}

TEST_F(BuyPanelsTest, TheSuccessReplyAddsTenTakesThePriceNotifiesAndCloses)
{
    PlayerRecord* player = PlayerRecord::GetSingletonPtr();
    // A value the purchase must not touch, set so that a mix-up with the stamina would show.
    player->setPowerNUm(7);
    openStaminaDialog();
    // Created after the dialog is open, so the count covers just what the reply causes: one event
    // for the stamina and gold changes together.
    EventProbe changed(GameEvent::kPlayerNumbersChanged);
    replyStaminaBought();
    EXPECT_EQ(10, player->getFightPowerNum()) << "ten whatever the offer said";
    // 100 gold less the offer's price of 20.
    EXPECT_EQ(80, player->getGoldNum());
    EXPECT_EQ(7, player->getPowerNUm());
    EXPECT_EQ(1, changed.count);
    frame();
    EXPECT_EQ(0, childrenAtZ(kStaminaZOrder));
}

// A scene pushed over the dialog's own and popped again takes its observers and gives them back.
TEST_F(BuyPanelsTest, ADialogBackFromUnderAPushedSceneStillHearsTheReply)
{
    BuyTiZhanlayer* panel = openStaminaDialog();
    // Calling the pair by hand does to the dialog what a pushed and popped scene would, while it
    // stays a child of its scene.
    panel->onExit();
    panel->onEnter();
    replyStaminaBought();
    PlayerRecord* player = PlayerRecord::GetSingletonPtr();
    // Exactly 10 and 80 also show that the reply is heard once; observers registered twice would
    // give 20 and 60.
    EXPECT_EQ(10, player->getFightPowerNum());
    EXPECT_EQ(80, player->getGoldNum());
}

TEST_F(BuyPanelsTest, AClosedDialogIgnoresALateReply)
{
    openStaminaDialog()->onTouchCloseBuy(nullptr);
    frame();
    replyStaminaBought();
    PlayerRecord* player = PlayerRecord::GetSingletonPtr();
    // The values are still those openStaminaDialog() set, so the closed dialog no longer listens.
    EXPECT_EQ(0, player->getFightPowerNum());
    EXPECT_EQ(100, player->getGoldNum());
}

} // namespace
