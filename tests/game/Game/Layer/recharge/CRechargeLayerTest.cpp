// The recharge screen, shared layer 107, over the sample layouts: its rows, its VIP line and
// view, and the purchase road through the store platform stand-in and the local stand-in.
#include <algorithm>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CCDirector.h"
#include "Common/InAppPurchaseManager.h"
#include "Common/PaymentQueue.h"
#include "Common/StorePlatform.h"
#include "Common/StringManager.h"
#include "Common/CheckedFormat.h"
#include "Editor/GUI/Layout.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UIDragPanel.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UILabel.h"
#include "Game/Layer/recharge/CRechargeLayer.h"
#include "Game/Layer/rewards/ResultLayer.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/SLayer/EventProbe.h"
#include "Game/SLayer/MessageLayer.h"
#include "Game/SLayer/ShareScreenFixture.h"
#include "Game/SLayer/ToastLayer.h"
#include "LogCapture.h"
#include "StandInFixture.h"
#include "StandInRequests.h"
#include "StandInServer.h"
#include "cocoa/CCArray.h"
#include "game.pb.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "network/Client.h"
#include "network/GameEvent.h"
#include "network/MessageCenter.h"
#include "network/ReplyEvent.h"
#include "xml/XmlVip.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

// Replies built by listOf are pushed through MessageCenter into the recharge layer, and the tests
// then inspect the panel's rows, the title line and the parsed products. The purchase tests click
// a row's button, which gives the layer a current bill, and then push platform or store events.
// Those events lead to orders queued in Client, to POST requests caught by a local server, or to
// both. A pushed credit reply then settles the order whose receipt was sent last, so the order of
// sends and credits matters.
game::m_recharges_index listOf(int products, int gifts, float price = 6.0f)
{
    game::m_recharges_index list;
    for (int i = 0; i < products; ++i)
    {
        game::Product* product = list.add_products();
        product->set_product_id("gold" + std::to_string(i));
        product->set_price(price);
        product->set_num(60);
        product->set_addition(5);
        product->set_extra(1);
    }
    list.set_total(100);
    for (int k = 0; k < gifts; ++k)
    {
        game::Gift* gift = list.add_first_charge();
        gift->set_gift_type(k % 2 ? 21002 : 6001);
        gift->set_num(2);
        gift->set_level(0);
    }
    return list;
}

// Rows come back in child order, which the tests rely on when they index them. An inner container
// without a child array gives an empty vector.
std::vector<UIWidget*> rowsOf(UIDragPanel* panel)
{
    std::vector<UIWidget*> rows;
    CCArray* children = panel->getInnerContainer()->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i)
    {
        rows.push_back(static_cast<UIWidget*>(children->objectAtIndex(i)));
    }
    return rows;
}

// Only direct children are searched and the first button wins; a row without one, such as a
// banner, may give nullptr, so callers that dereference it check first.
UIButton* buyButtonOf(UIWidget* row)
{
    CCArray* children = row->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i)
    {
        if (UIButton* button = dynamic_cast<UIButton*>(children->objectAtIndex(i)))
        {
            return button;
        }
    }
    return nullptr;
}

int childCount(UIWidget* widget)
{
    CCArray* children = widget->getChildren();
    return children ? static_cast<int>(children->count()) : 0;
}

class RechargeLayerTest : public slayerkit::ShareScreenFixture
{
protected:
    void SetUp() override
    {
        ShareScreenFixture::SetUp();
        if (!view)
        {
            // GoogleTest still runs TearDown after a skip here, so the stop call there is also
            // reached when the server was never started.
            GTEST_SKIP() << "no GL surface";
        }
        ASSERT_TRUE(m_server.start(testkit::StandInFixture::Hosts::GameServer));
        player()->setID("1001");
        // The layer hears replies only while attached to the scene, so this has to come before a
        // test pushes a list.
        attach(SL_Recharge);
        frame();
        layer()->ReVisiable(true);
    }

    void TearDown() override
    {
        if (MessageLayer::m_instance)
        {
            MessageLayer::m_instance->removeFromParent();
        }
        m_server.stop();
        ShareScreenFixture::TearDown();
        // These singletons outlive a single test and record calls and transactions. They are
        // purged after the base fixture has taken the screen down, so that nothing recorded here
        // is counted by the next test.
        InAppPurchaseManager::purge();
        PaymentQueue::purge();
        StorePlatform::purge();
    }

    CRechargeLayer* layer() { return ShareScreenFixture::layer<CRechargeLayer>(SL_Recharge); }

    // Taken by value because pushMessage needs a non-const pointer; the caller's reply stays as it
    // was. The push is handled before it returns, so tests read the panel straight afterwards.
    void list(game::m_recharges_index products)
    {
        MessageCenter::getInstance()->pushMessage(ReplyEvent::kRechargesIndex, &products);
    }

    // Frames keep running during the wait, which lasts three seconds at most. The result counts
    // requests from the start of the test, so a second send is awaited with 2, not 1.
    std::vector<standin::ReceivedRequest> sent(const std::string& method, const std::string& path, size_t expected)
    {
        return testkit::awaitRequests(*m_server, method, path, expected, [this] { frame(); }, std::chrono::seconds(3));
    }

    static std::string text(const char* key) { return StringManager::GetSingletonPtr()->GetString(key); }

    testkit::StandInFixture m_server;
};

TEST_F(RechargeLayerTest, WithoutFirstChargeGiftsTheRowsStartAtTheTop)
{
    list(listOf(5, 0));
    UIDragPanel* panel = layer()->panel();
    // Five rows of 175 make 875. Their y positions step down from 785 through 610, 435 and 260 to
    // 85.
    EXPECT_FLOAT_EQ(875, panel->getInnerContainerSize().height);
    const std::vector<UIWidget*> rows = rowsOf(panel);
    ASSERT_EQ(5u, rows.size());
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_FLOAT_EQ(300, rows[i]->getPosition().x);
        EXPECT_FLOAT_EQ(875 - 90 - 175 * i, rows[i]->getPosition().y);
    }
    EXPECT_EQ((std::vector<std::string>{"gold0", "gold1", "gold2", "gold3", "gold4"}), layer()->productIds());
}

TEST_F(RechargeLayerTest, SevenFirstChargeGiftsShowTheFirstThenFiveAndMoveTheRowsDown)
{
    list(listOf(2, 7));
    UIDragPanel* panel = layer()->panel();
    // The first-charge block takes 350 and two products take 175 each, 700 in all. The four rows
    // then sit at y 610, 435, 260 and 85.
    const float top = 350 + 2 * 175;
    EXPECT_FLOAT_EQ(top, panel->getInnerContainerSize().height);
    const std::vector<UIWidget*> rows = rowsOf(panel);
    ASSERT_EQ(4u, rows.size());
    EXPECT_FLOAT_EQ(top - 90, rows[0]->getPosition().y);
    EXPECT_EQ(2, childCount(rows[0])) << "gift 0 and the sign";
    EXPECT_FLOAT_EQ(top - 265, rows[1]->getPosition().y);
    // Gifts are numbered from 0, so of the seven the last one, gift 6, gets no place in either
    // row.
    EXPECT_EQ(1 + 5, childCount(rows[1])) << "the banner and gifts 1 to 5";
    EXPECT_FLOAT_EQ(top - 350 - 90, rows[2]->getPosition().y);
    EXPECT_FLOAT_EQ(top - 350 - 90 - 175, rows[3]->getPosition().y);
}

TEST_F(RechargeLayerTest, PricesAreChargedByTheirIntegerPartAndUnreadableProductsAreSkipped)
{
    // Product 0 stays valid at 6.5 and is charged as 6. The other three fail one by one: a
    // negative price, an empty id, and a NaN price, which a plain comparison with zero would not
    // catch reliably.
    game::m_recharges_index products = listOf(4, 0, 6.5f);
    products.mutable_products(1)->set_price(-1);
    products.mutable_products(2)->set_product_id("");
    products.mutable_products(3)->set_price(std::numeric_limits<float>::quiet_NaN());
    // The capture has to exist before the list is pushed, since the skip messages are written
    // while the reply is handled.
    testkit::LogCapture log;
    list(products);
    EXPECT_EQ(std::vector<int>{6}, layer()->productPrices());
    EXPECT_EQ(std::vector<std::string>{"gold0"}, layer()->productIds());
    // The number in the message is the product's index in the reply, not its place among the
    // products kept.
    EXPECT_TRUE(log.contains("Engine2d: CRechargeLayer: product 1 skipped: no id or a price it cannot charge"));
    EXPECT_TRUE(log.contains("Engine2d: CRechargeLayer: product 3 skipped: no id or a price it cannot charge"));
}

TEST_F(RechargeLayerTest, VipLineTellsWhatTheNextLevelNeedsAndTheTopLevelsShowTheTopLine)
{
    const struct
    {
        int vip;
        // Level 12 is the last with a next level to reach. At 13 there is none, and 40 shows that
        // levels beyond the table take the same top line.
        bool top;
    } cases[] = {{0, false}, {5, false}, {12, false}, {13, true}, {40, true}};
    for (const auto& c : cases)
    {
        player()->setVipLevel(c.vip);
        // The level is set first and a fresh list pushed for each case, because the title is
        // worked out from the level when the list arrives.
        list(listOf(1, 0));
        const std::string expected =
            c.top ? text("A559")
                  : CheckedFormat::Text(text("A24"),
                                        {c.vip, XmlVip::getInstance()->getMoneyByLevel(c.vip + 1) - 100, c.vip + 1});
        EXPECT_EQ(expected, layer()->titleLabel()->getStringValue()) << c.vip;
    }
}

TEST_F(RechargeLayerTest, VipViewListsThirteenLevelsAndScrollsToTheOwnLevel)
{
    player()->setVipLevel(5);
    layer()->OnTouchLookVip(nullptr);
    UIDragPanel* panel = layer()->panel();
    EXPECT_EQ(CRechargeLayer::kVipView, layer()->viewMode());
    EXPECT_EQ(13u, rowsOf(panel).size());
    // Thirteen rows of 225 make 2925. For level 5 the container is moved to 1125 - 2925 = -1800.
    EXPECT_FLOAT_EQ(2925, panel->getInnerContainerSize().height);
    EXPECT_FLOAT_EQ(225 * 5 - 2925, panel->getInnerContainerPosition().y);
    // Closing works in two steps: the first close leaves the VIP view and clears its rows, and
    // only the second hides the layer.
    layer()->OnTouchClose(nullptr);
    EXPECT_EQ(CRechargeLayer::kProductList, layer()->viewMode());
    EXPECT_TRUE(rowsOf(panel).empty());
    EXPECT_TRUE(layer()->isVisible()) << "back to the list";
    layer()->OnTouchClose(nullptr);
    EXPECT_FALSE(layer()->isVisible());
}

TEST_F(RechargeLayerTest, ListArrivingInTheVipViewLeavesTheVipRows)
{
    player()->setVipLevel(5);
    layer()->OnTouchLookVip(nullptr);
    // The reply must not rebuild the panel while the VIP view is open, or product rows would
    // replace or join the thirteen levels.
    list(listOf(3, 2));
    EXPECT_EQ(13u, rowsOf(layer()->panel()).size());
    EXPECT_FLOAT_EQ(2925, layer()->panel()->getInnerContainerSize().height);
    layer()->OnTouchClose(nullptr);
    list(listOf(3, 2));
    // With two gifts, gift 0 fills the first row and gift 1 the banner row; three products follow.
    EXPECT_EQ(5u, rowsOf(layer()->panel()).size()) << "two first-recharge rows and three products";
}

TEST_F(RechargeLayerTest, BuyingOpensTheExchangeForThePriceWithAThirtyTwoHexBill)
{
    list(listOf(2, 0, 6.5f));
    // Without gifts no banner rows come first, so row 1 belongs to the second product.
    UIButton* buy = buyButtonOf(rowsOf(layer()->panel())[1]);
    ASSERT_NE(nullptr, buy);
    layer()->onBtnRechangeClick(buy);
    ASSERT_FALSE(StorePlatform::sharedPlatform()->calls().empty());
    const std::string call = StorePlatform::sharedPlatform()->calls().back();
    // The price of 6.5 goes out as 6. The space after the 32 digits in the pattern makes a longer
    // bill fail, which a search would otherwise accept.
    EXPECT_TRUE(std::regex_search(call, std::regex("exchangeGoods amount=6 billNo=[0-9a-f]{32} "))) << call;
    EXPECT_TRUE(std::regex_match(layer()->currentBill(), std::regex("[0-9a-f]{32}")));
}

TEST_F(RechargeLayerTest, PageClosedQueuesTheOrderAndSendsItAndPaymentSendsTheSameBill)
{
    list(listOf(1, 0));
    UIButton* buy = buyButtonOf(rowsOf(layer()->panel())[0]);
    layer()->onBtnRechangeClick(buy);
    // Copied before any event is pushed, so the queued order and the request body are compared
    // with the bill made by this click.
    const std::string bill = layer()->currentBill();
    MessageCenter::getInstance()->pushMessage(GameEvent::kStorePlatformWebPageClosed, nullptr);
    EXPECT_NE(nullptr, ToastLayer::m_instance);
    // Closing the page is enough to queue the order, without waiting for word of a payment.
    ASSERT_EQ(1u, Client::getInstance()->getOrders().size());
    EXPECT_EQ(bill, Client::getInstance()->getOrders()[0]->receipt);
    const std::vector<standin::ReceivedRequest> credits = sent("POST", "/recharges", 1);
    ASSERT_EQ(1u, credits.size());
    // The whole body is compared, so field order and the trailing ampersand count as well.
    EXPECT_EQ("product_id=gold0&receipt=" + bill + "&source=pp&", credits[0].body);
    MessageCenter::getInstance()->pushMessage(GameEvent::kPurchaseSucceeded, nullptr);
    // The payment event sends the order again although the closed page already did; the 2 includes
    // that first request.
    EXPECT_EQ(2u, sent("POST", "/recharges", 2).size());
}

TEST_F(RechargeLayerTest, PaymentFailureQueuesNothing)
{
    list(listOf(1, 0));
    layer()->onBtnRechangeClick(buyButtonOf(rowsOf(layer()->panel())[0]));
    MessageCenter::getInstance()->pushMessage(GameEvent::kPurchaseFailed, nullptr);
    ASSERT_NE(nullptr, MessageLayer::m_instance);
    EXPECT_EQ(text("A395"), MessageLayer::m_instance->getLabel()->getStringValue());
    // No page-closed event comes before the failure here, so nothing has put the order in the
    // queue.
    EXPECT_TRUE(Client::getInstance()->getOrders().empty());
}

TEST_F(RechargeLayerTest, CreditShowsRewardsPaysAndRemovesOnlyTheCreditedOrder)
{
    list(listOf(1, 0));
    // This order waits in the queue under another receipt, to show that a credit for the new bill
    // does not remove it.
    st_order* earlier = new st_order();
    earlier->productId = "gold0";
    earlier->receipt = "earlier";
    Client::getInstance()->addOrder(earlier);
    layer()->onBtnRechangeClick(buyButtonOf(rowsOf(layer()->panel())[0]));
    // Paid straight from the platform: sent, not queued; its credit leaves the queue alone.
    MessageCenter::getInstance()->pushMessage(GameEvent::kPurchaseSucceeded, nullptr);
    // The credit built below carries no receipt, so it is matched to the receipt sent last. This
    // has to be the new bill before the credit is pushed.
    ASSERT_EQ(layer()->currentBill(), Client::getInstance()->getLastRechargeReceipt());
    // Both probes must be listening before the credit arrives, as they count only what is sent
    // from then on.
    EventProbe changed(GameEvent::kPlayerNumbersChanged);
    EventProbe synced(GameEvent::kSyncedOrRecharged);
    game::m_recharges_create credit;
    credit.set_gold(1234);
    game::Gift* gift = credit.add_gifts();
    gift->set_gift_type(21002);
    gift->set_num(60);
    MessageCenter::getInstance()->pushMessage(ReplyEvent::kRechargesCreate, &credit);
    EXPECT_EQ(1234, player()->getGoldNum());
    ASSERT_NE(nullptr, MessageLayer::m_instance);
    EXPECT_EQ(text("A394"), MessageLayer::m_instance->getLabel()->getStringValue());
    EXPECT_EQ(1, changed.count);
    EXPECT_EQ(1, synced.count);
    EXPECT_EQ(1, childrenAtZ(CRechargeLayer::kResultZOrder));
    ASSERT_EQ(1u, Client::getInstance()->getOrders().size());
    EXPECT_EQ("earlier", Client::getInstance()->getOrders()[0]->receipt);

    // Sending queue entry 0 makes "earlier" the last receipt, so the very same credit now removes
    // that order.
    Client::getInstance()->queryOrder(0);
    ASSERT_EQ("earlier", Client::getInstance()->getLastRechargeReceipt());
    MessageCenter::getInstance()->pushMessage(ReplyEvent::kRechargesCreate, &credit);
    EXPECT_TRUE(Client::getInstance()->getOrders().empty());
}

TEST_F(RechargeLayerTest, InAppPurchaseIsQueuedAndItsTransactionFinishedOnlyByItsCredit)
{
    list(listOf(1, 0));
    layer()->onBtnRechangeClick(buyButtonOf(rowsOf(layer()->panel())[0]));
    const std::string bill = layer()->currentBill();
    InAppPurchaseManager* store = InAppPurchaseManager::getInstance();
    // The calls are read anew each time the lambda runs, so one counter serves before and after
    // the credit.
    const auto finished = [] {
        const std::vector<std::string>& calls = PaymentQueue::defaultQueue()->calls();
        return std::count(calls.begin(), calls.end(), "finishTransaction gold0");
    };
    store->paymentQueueUpdatedTransactions(
        {PaymentTransaction{PaymentTransaction::kPurchased, 0, "gold0", "receipt bytes"}});
    // Unlike a payment event from the platform, a store purchase queues its order. Both the order
    // and the transaction stay open until the server has credited this bill.
    EXPECT_NE(nullptr, Client::getInstance()->findOrder(bill)) << "a restart sends it again";
    EXPECT_EQ(1u, store->unfinishedCount());
    EXPECT_EQ(0, finished());

    // Another bill's credit leaves it open.
    Client::getInstance()->request_recharge("gold0", "earlier");
    game::m_recharges_create credit;
    credit.set_gold(900);
    MessageCenter::getInstance()->pushMessage(ReplyEvent::kRechargesCreate, &credit);
    EXPECT_EQ(1u, store->unfinishedCount());
    EXPECT_EQ(0, finished());

    // Sending the bill itself makes the next credit its own. That closes the transaction exactly
    // once and takes the order out of the queue.
    Client::getInstance()->request_recharge("gold0", bill.c_str());
    MessageCenter::getInstance()->pushMessage(ReplyEvent::kRechargesCreate, &credit);
    EXPECT_EQ(0u, store->unfinishedCount());
    EXPECT_EQ(1, finished());
    EXPECT_EQ(nullptr, Client::getInstance()->findOrder(bill));
}

TEST_F(RechargeLayerTest, LeavingTheSceneUnsubscribesAndHides)
{
    detach(SL_Recharge);
    // No list was pushed before the layer left the scene, so any product id found afterwards could
    // only come from this one.
    list(listOf(3, 0));
    EXPECT_TRUE(layer()->productIds().empty());
    EXPECT_FALSE(layer()->isVisible());
}

} // namespace
