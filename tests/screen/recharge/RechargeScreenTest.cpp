// The recharge screen reached from the hub as the player reaches it, with the store platform
// answering through the program's own delegate and the purchase credited by the stand-in.
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "CCConfiguration.h"
#include "CCDirector.h"
#include "Common/CheckedFormat.h"
#include "Common/StorePlatform.h"
#include "DrawOrder.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UIDragPanel.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UILabel.h"
#include "Editor/GUI/UIScrollView.h"
#include "Editor/GUI/UIWidget.h"
#include "FaultPlan.h"
#include "Game/Layer/recharge/CRechargeLayer.h"
#include "Game/Layer/rewards/ResultLayer.h"
#include "Game/Record/CDataManager.h"
#include "Game/Record/Consumable.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/SLayer/MessageLayer.h"
#include "Game/SLayer/ToastLayer.h"
#include "Game/SLayer/shared/ShareLayerManager.h"
#include "Game/Scene/SceneMgr.h"
#include "ListWalk.h"
#include "PicturePixel.h"
#include "PicturesOver.h"
#include "RootViewController.h"
#include "ScreenHarness.h"
#include "ShownWidget.h"
#include "ScopedSetting.h"
#include "cocoa/CCArray.h"
#include "network/Client.h"
#include "network/GameEvent.h"
#include "network/MessageCenter.h"
#include "network/ReplyEvent.h"
#include "support/user_default/CCUserDefault.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "xml/XmlVip.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const char kVeteran[] = "veteran@example.com";
const char kVeteranPassword[] = "hero123";
const int kVeteranPlayer = 0;
// Past the guide, but the announcements (which cover the hub) do not show.
const int kNoAnnouncements = 14;
// Where the hub draws its recharge button, a picture without a widget name.
const CCPoint kHubRechargeButton(555, 633);
const char kCreditedKey[] = "A394";
// The last of the stand-in's products, "gold1980": 198 for 1980 gold and 300 more.
const int kLastProduct = 3;
const int kLastProductGold = 1980 + 300;
const char kLastProductId[] = "gold1980";
// The first product, "gold60", and the first-recharge gifts besides its 100 gold.
const int kFirstProductIngots = 60;
const int kFirstChargeSilver = 5000;
const int kFirstChargeProp = 6001;
const int kFirstChargeProps = 2;
const int kGoldGift = 21002;
const int kSilverGift = 21001;
const int kFirstChargeSoulsHero = 4;
// Two boxes closer than this read as one to the eye.
const float kReadableGap = 2.0f;

// Counts the replies of one kind the client received: product lists, or credits.
class ReplyCounter : public CCObject
{
public:
    explicit ReplyCounter(int event)
    {
        MessageCenter::getInstance()->addObserver(this, event, message_selector(ReplyCounter::onReply));
    }
    ~ReplyCounter() override { MessageCenter::getInstance()->removeAllObservers(this); }
    void onReply(void*) { ++count; }
    size_t count = 0;
};

class RechargeScreenTest : public screentest::ScreenTest
{
protected:
    // The store platform's answers reach the screens as on a device.
    void answerStoreAsTheProgram() { StorePlatform::sharedPlatform()->setDelegate(&m_storeAnswers); }

    ::testing::AssertionResult enterHub()
    {
        SceneMgr::getInstance()->changeSceneTo(SS_Main, false);
        return waitForScene(SS_Main);
    }

    CRechargeLayer* recharge()
    {
        return ShareLayerManager::m_ptr ? dynamic_cast<CRechargeLayer*>(ShareLayerManager::m_ptr->GetLayer(SL_Recharge))
                                        : nullptr;
    }

    // Opens the screen and waits until every list asked for has come, so that none rebuilds
    // the rows later.
    ::testing::AssertionResult openFromTheHubButton()
    {
        ReplyCounter lists(ReplyEvent::kRechargesIndex);
        const size_t before = requests("GET", "/recharges").size();
        tapAt(kHubRechargeButton);
        return waitUntil(
            [&] {
                return recharge() && recharge()->isVisible() && recharge()->productIds().size() == 4 &&
                    lists.count == requests("GET", "/recharges").size() - before;
            },
            "the recharge screen's products");
    }

    // The row of the product listed at that place, and its buy button.
    UIWidget* productRow(int tag)
    {
        CCArray* rows = recharge()->panel()->getInnerContainer()->getChildren();
        for (unsigned int i = 0; rows && i < rows->count(); ++i)
        {
            UIWidget* row = static_cast<UIWidget*>(rows->objectAtIndex(i));
            if (buyButtonOf(row) && buyButtonOf(row)->getTag() == tag)
            {
                return row;
            }
        }
        return nullptr;
    }

    static UIButton* buyButtonOf(UIWidget* row)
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

    // Scrolls the list to its end, where the last product lies, and taps its buy button.
    ::testing::AssertionResult buyLastProduct() { return buyProduct(kLastProduct, true); }

    // Scrolls the list to its top or its end and taps the buy button of the product listed there.
    ::testing::AssertionResult buyProduct(int tag, bool atEnd)
    {
        UIWidget* row = productRow(tag);
        if (!row)
        {
            return ::testing::AssertionFailure() << "no row for product " << tag;
        }
        UIDragPanel* list = recharge()->panel();
        const float top = list->getSize().height - list->getInnerContainerSize().height;
        list->setInnerContainerPosition(CCPoint(0, atEnd ? 0 : top), false);
        step();
        const CCRect place = screentest::screenRect(buyButtonOf(row));
        tapAt(CCPoint(place.getMidX(), place.getMidY()));
        step(2);
        return ::testing::AssertionSuccess();
    }

    int worldGold() { return server().world().players(kVeteranPlayer).profile().gold(); }

    std::string shownMessage()
    {
        return MessageLayer::m_instance ? MessageLayer::m_instance->getLabel()->getStringValue() : "";
    }

    screentest::ListWalk::Finger listFinger()
    {
        return {[this](const CCPoint& at) { fingerDown(at); }, [this](const CCPoint& at) { fingerMove(at); },
                [this](const CCPoint& at) { fingerUp(at); }};
    }

    static bool queued(const std::string& receipt) { return Client::getInstance()->findOrder(receipt) != nullptr; }

    static void collectTexts(UIWidget* widget, std::vector<std::string>& texts)
    {
        if (UILabel* label = dynamic_cast<UILabel*>(widget))
        {
            texts.push_back(label->getStringValue());
        }
        CCArray* children = widget->getChildren();
        for (unsigned int i = 0; children && i < children->count(); ++i)
        {
            collectTexts(static_cast<UIWidget*>(children->objectAtIndex(i)), texts);
        }
    }

    static void collectShownLabels(UIWidget* widget, std::vector<UILabel*>& labels)
    {
        if (!widget->isVisible())
        {
            return;
        }
        if (UILabel* label = dynamic_cast<UILabel*>(widget))
        {
            labels.push_back(label);
        }
        CCArray* children = widget->getChildren();
        for (unsigned int i = 0; children && i < children->count(); ++i)
        {
            collectShownLabels(static_cast<UIWidget*>(children->objectAtIndex(i)), labels);
        }
    }

    static std::vector<UILabel*> shownLabels(UIWidget* root)
    {
        std::vector<UILabel*> labels;
        collectShownLabels(root, labels);
        return labels;
    }

    static bool bareNumber(const std::string& shown)
    {
        return !shown.empty() && shown.find_first_not_of("0123456789") == std::string::npos;
    }

    static bool apart(const CCRect& one, const CCRect& other)
    {
        const CCRect grown(one.getMinX() - kReadableGap, one.getMinY() - kReadableGap,
                           one.size.width + 2 * kReadableGap, one.size.height + 2 * kReadableGap);
        return !grown.intersectsRect(other);
    }

    static bool inside(const CCRect& inner, const CCRect& outer)
    {
        return inner.getMinX() >= outer.getMinX() && inner.getMaxX() <= outer.getMaxX() &&
            inner.getMinY() >= outer.getMinY() && inner.getMaxY() <= outer.getMaxY();
    }

    // Each gift's text of the first-recharge block stays on its row and clear of its neighbours'.
    void expectFirstChargeTextsFitTheirRows()
    {
        CCArray* rows = recharge()->panel()->getInnerContainer()->getChildren();
        int blockRows = 0;
        for (unsigned int i = 0; rows && i < rows->count(); ++i)
        {
            UIWidget* row = static_cast<UIWidget*>(rows->objectAtIndex(i));
            if (buyButtonOf(row))
            {
                continue;
            }
            ++blockRows;
            const std::vector<UILabel*> labels = shownLabels(row);
            for (size_t a = 0; a < labels.size(); ++a)
            {
                const CCRect box = screenRect(labels[a]);
                EXPECT_TRUE(inside(box, screenRect(row))) << labels[a]->getStringValue() << " runs off its row";
                for (size_t b = a + 1; b < labels.size(); ++b)
                {
                    EXPECT_TRUE(apart(box, screenRect(labels[b])))
                        << labels[a]->getStringValue() << " runs into " << labels[b]->getStringValue();
                }
            }
        }
        EXPECT_EQ(2, blockRows);
    }

    // A product's row shows no figure but its price, its ingots and what it adds, and the
    // ingot picture stands clear of the price and the ingots beside it.
    void expectProductRowsReadable()
    {
        for (int tag = 0; tag < static_cast<int>(recharge()->productIds().size()); ++tag)
        {
            const game::Product product = server().world().products(tag);
            UIWidget* row = productRow(tag);
            ASSERT_NE(nullptr, row);
            for (UILabel* label : shownLabels(row))
            {
                const std::string shown = label->getStringValue();
                EXPECT_TRUE(!bareNumber(shown) || shown == std::to_string(product.num()))
                    << "row " << tag << " shows " << shown;
            }
            UIWidget* ingot = nullptr;
            CCArray* parts = row->getChildren();
            for (unsigned int i = 0; parts && i < parts->count(); ++i)
            {
                UIImageView* picture = dynamic_cast<UIImageView*>(parts->objectAtIndex(i));
                ingot = picture && picture->getChildren()->count() == 0 ? picture : ingot;
            }
            ASSERT_NE(nullptr, ingot);
            for (unsigned int i = 0; parts && i < parts->count(); ++i)
            {
                UILabel* label = dynamic_cast<UILabel*>(parts->objectAtIndex(i));
                const std::string shown = label ? label->getStringValue() : "";
                if (shown == std::to_string(product.num()) || shown.compare(0, text("A528").size(), text("A528")) == 0)
                {
                    EXPECT_TRUE(apart(screenRect(label), screenRect(ingot)))
                        << "row " << tag << ": the ingot picture touches " << shown;
                }
            }
        }
    }

    // The reward list names each gift as the first-recharge block did and shows every one of
    // them without a drag.
    void expectRewardListShowsEveryGift()
    {
        UIScrollView* items = dynamic_cast<UIScrollView*>(widget("DragItems"));
        ASSERT_NE(nullptr, items);
        std::vector<std::string> shown;
        for (UILabel* label : shownLabels(items->getInnerContainer()))
        {
            shown.push_back(label->getStringValue());
            EXPECT_TRUE(inside(screenRect(label), screenRect(items)))
                << label->getStringValue() << " lies outside the list's view";
        }
        CDataManager* tables = CDataManager::Instance();
        for (const std::string& name : {tables->GetNameByID(kFirstChargeSoulsHero) + text("A101"),
                                        tables->GetNameByID(kSilverGift)})
        {
            EXPECT_NE(shown.end(), std::find(shown.begin(), shown.end(), name)) << name << " is not in the list";
        }
    }

    static ResultLayer* shownRewardList()
    {
        CCArray* layers = CCDirector::sharedDirector()->getRunningScene()->getChildren();
        for (unsigned int i = 0; layers && i < layers->count(); ++i)
        {
            if (ResultLayer* list = dynamic_cast<ResultLayer*>(layers->objectAtIndex(i)))
            {
                return list;
            }
        }
        return nullptr;
    }

    // The reward list is modal: where the recharge screen's own 关闭 lies, beside the list's
    // 关闭, the list covers or dims it, so no second 关闭 shows.
    void expectTheRewardListHidesTheScreensClose()
    {
        constexpr int kLeastChange = 40;
        ResultLayer* list = shownRewardList();
        ASSERT_NE(nullptr, list);
        const CCRect close = screenRect(recharge()->GetUIWidget("btn_Close"));
        UIWidget* ownClose = widget("btClose");
        ASSERT_NE(nullptr, ownClose);
        const CCRect own = screenRect(ownClose);
        const screentest::ScreenFrame withList = screenshot("recharge_rewards_over_close.png");
        list->setVisible(false);
        const screentest::ScreenFrame withoutList = screenshot("recharge_close_without_rewards.png");
        list->setVisible(true);
        for (const CCPoint& point : screentest::probePointsOf(close))
        {
            if (own.containsPoint(point))
            {
                continue;
            }
            const testkit::RGBA covered = withList.pixel(static_cast<int>(point.x), static_cast<int>(point.y));
            const testkit::RGBA bare = withoutList.pixel(static_cast<int>(point.x), static_cast<int>(point.y));
            const int change = std::max({std::abs(covered.r - bare.r), std::abs(covered.g - bare.g),
                                         std::abs(covered.b - bare.b)});
            EXPECT_GE(change, kLeastChange) << "the screen's 关闭 shows at (" << point.x << ", " << point.y << ")";
        }
    }

    // The gold the screen promises for the product listed at that place: its amount, what
    // its row adds, and the gold the first-recharge block names ("<gold>x<n><A149>").
    int listedGold(int tag)
    {
        int gold = 0;
        CCArray* rowParts = productRow(tag)->getChildren();
        for (unsigned int i = 0; rowParts && i < rowParts->count(); ++i)
        {
            UILabel* label = dynamic_cast<UILabel*>(rowParts->objectAtIndex(i));
            const std::string shown = label ? label->getStringValue() : "";
            const std::string addition = text("F20");
            if (!shown.empty() && shown.find_first_not_of("0123456789") == std::string::npos)
            {
                gold += std::stoi(shown);
            }
            else if (shown.compare(0, addition.size(), addition) == 0)
            {
                gold += std::stoi(shown.substr(addition.size()));
            }
        }
        std::vector<std::string> texts;
        collectTexts(recharge()->panel()->getInnerContainer(), texts);
        const std::string goldName = CDataManager::Instance()->GetNameByID(kGoldGift) + "x";
        const std::string given = text("A149");
        for (const std::string& shown : texts)
        {
            if (shown.size() > goldName.size() + given.size() && shown.compare(0, goldName.size(), goldName) == 0 &&
                shown.compare(shown.size() - given.size(), given.size(), given) == 0)
            {
                gold += std::stoi(shown.substr(goldName.size(), shown.size() - goldName.size() - given.size()));
            }
        }
        return gold;
    }

private:
    RootViewController m_storeAnswers;
};

TEST_F(RechargeScreenTest, HubButtonShowsTheProductsAndAPaidPurchaseIsCreditedOnce)
{
    testkit::ScopedSetting paid(StorePlatform::kPayResultSetting, "0");
    ASSERT_TRUE(launchLoggedIn(kVeteran, kVeteranPassword));
    answerStoreAsTheProgram();
    PlayerRecord::GetSingletonPtr()->setNewbie(kNoAnnouncements);
    ASSERT_TRUE(enterHub());
    step(2);
    ASSERT_TRUE(openFromTheHubButton());
    step(5);
    const screentest::ScreenFrame list = readableScreenshot("recharge_hub_list.png");
    EXPECT_TRUE(list.isNotUniform());
    // The row's own background shows beside its labels, left of the price, inside its border;
    // the game loads it at four bits a channel, a step of 17.
    const CCRect row = screentest::screenRect(productRow(0));
    const testkit::RGBA slab = screentest::pictureColourAt("res/Gy8.png", 0.5, 0.5);
    EXPECT_TRUE(list.rectHasColour(static_cast<int>(row.getMinX()) + 20, static_cast<int>(row.getMaxY()) - 24, 20, 6,
                                   slab, 17))
        << "the first product's row";

    const int before = worldGold();
    ASSERT_TRUE(buyLastProduct());
    const std::string bill = recharge()->currentBill();
    ASSERT_EQ(32u, bill.size());
    ASSERT_TRUE(waitUntil([&] { return requests("POST", "/recharges").size() == 2; }, "the credit and its queued twin"));
    ASSERT_TRUE(waitUntil([&] { return !queued(bill) && shownMessage() == text(kCreditedKey); }, "the credit"));
    step(5);

    for (const standin::ReceivedRequest& request : requests("POST", "/recharges"))
    {
        EXPECT_NE(std::string::npos, request.body.find(std::string("product_id=") + kLastProductId)) << request.body;
        EXPECT_NE(std::string::npos, request.body.find("receipt=" + bill)) << request.body;
        EXPECT_NE(std::string::npos, request.body.find("source=pp")) << request.body;
    }
    // The first recharge brings its gifts; the second request of the same bill credits nothing.
    const int after = worldGold();
    EXPECT_GE(after - before, kLastProductGold);
    EXPECT_EQ(after, PlayerRecord::GetSingletonPtr()->getGoldNum());
    UILabel* board = dynamic_cast<UILabel*>(widget("text_yuanbao"));
    ASSERT_NE(nullptr, board);
    EXPECT_EQ(std::to_string(after), board->getStringValue());
    EXPECT_TRUE(Client::getInstance()->getOrders().empty());
    EXPECT_EQ("", CCUserDefault::sharedUserDefault()->getStringForKey(Client::kOrdersKey));
}

// The veteran (VIP 2, nothing recharged yet) buys the first product, 60 ingots: the VIP line
// falls by the ingots bought, and every gift the first-recharge block listed arrives.
TEST_F(RechargeScreenTest, TheFirstRechargeBringsItsListedGiftsAndTheVipLineFollowsTheIngots)
{
    testkit::ScopedSetting paid(StorePlatform::kPayResultSetting, "0");
    ASSERT_TRUE(launchLoggedIn(kVeteran, kVeteranPassword));
    answerStoreAsTheProgram();
    PlayerRecord* player = PlayerRecord::GetSingletonPtr();
    player->setNewbie(kNoAnnouncements);
    ASSERT_TRUE(enterHub());
    step(2);
    ASSERT_TRUE(openFromTheHubButton());
    step(5);
    const int vip = player->getVipLevel();
    const int needed = XmlVip::getInstance()->getMoneyByLevel(vip + 1);
    EXPECT_EQ(CheckedFormat::Text(text("A24"), {vip, needed, vip + 1}), recharge()->titleLabel()->getStringValue());
    const int silver = player->getCoinNum();
    Consumable* boxes = player->getConsumableByType(kFirstChargeProp);
    const int boxesBefore = boxes ? boxes->getCount() : 0;

    expectFirstChargeTextsFitTheirRows();
    expectProductRowsReadable();

    const int gold = player->getGoldNum();
    const int listed = listedGold(0);
    ReplyCounter credits(ReplyEvent::kRechargesCreate);
    ASSERT_TRUE(buyProduct(0, false));
    // The payment and the closed page's order both credit the bill, each with its message.
    ASSERT_TRUE(waitUntil([&] { return credits.count == 2 && shownMessage() == text(kCreditedKey); }, "both credits"));
    expectRewardListShowsEveryGift();
    ASSERT_TRUE(tap("btn_confirm"));
    ASSERT_TRUE(waitUntil([] { return MessageLayer::m_instance == nullptr; }, "the credit's message closed"));
    EXPECT_TRUE(readableScreenshot("recharge_first_rewards.png").isNotUniform());
    expectTheRewardListHidesTheScreensClose();
    ASSERT_TRUE(tap("bt_sure"));
    ASSERT_TRUE(waitUntil([this] { return widget("DragItems") == nullptr; }, "the reward list closed"));
    EXPECT_EQ(gold + listed, player->getGoldNum()) << "the gold the screen listed, " << listed;
    const std::string after = CheckedFormat::Text(text("A24"), {vip, needed - kFirstProductIngots, vip + 1});
    EXPECT_TRUE(waitUntil([&] { return recharge()->titleLabel()->getStringValue() == after; },
                          "the VIP line of the list after the credit"))
        << recharge()->titleLabel()->getStringValue();
    EXPECT_EQ(silver + kFirstChargeSilver, player->getCoinNum());
    EXPECT_EQ(server().world().players(kVeteranPlayer).profile().silver(), player->getCoinNum());
    boxes = player->getConsumableByType(kFirstChargeProp);
    ASSERT_NE(nullptr, boxes);
    EXPECT_EQ(boxesBefore + kFirstChargeProps, boxes->getCount());
    EXPECT_EQ(server().world().players(kVeteranPlayer).profile().gold(), player->getGoldNum());

    // Without the first-recharge block the products still run past the view: drags that begin
    // on their rows, on a buy button or beside it, reach the last one and come back, and buy
    // nothing.
    UIDragPanel* list = recharge()->panel();
    ASSERT_TRUE(waitUntil([&] { return list->getInnerContainer()->getChildren()->count() == recharge()->productIds().size(); },
                          "the list without the first-recharge block"));
    step(5);
    const size_t credited = requests("POST", "/recharges").size();
    const screentest::ListWalk::Finger finger = listFinger();
    for (const screentest::ListWalk::Grip grip :
         {screentest::ListWalk::Grip::kControl, screentest::ListWalk::Grip::kBesideControls})
    {
        EXPECT_TRUE(screentest::ListWalk::dragWalk(
            list, finger, [this] { step(1); },
            [&] {
                return requests("POST", "/recharges").size() == credited
                           ? ::testing::AssertionSuccess()
                           : ::testing::AssertionFailure() << "a row's buy button bought its product";
            },
            grip))
            << "drags beginning " << (grip == screentest::ListWalk::Grip::kControl ? "on" : "beside")
            << " the buy buttons";
    }
}

TEST_F(RechargeScreenTest, VipViewScrollsToThePlayersLevelAndCloseReturnsToTheList)
{
    // A level whose row can stand at the foot of the view (the lowest levels' cannot).
    const int vip = 9;
    ASSERT_TRUE(launchLoggedIn(kVeteran, kVeteranPassword));
    PlayerRecord::GetSingletonPtr()->setNewbie(kNoAnnouncements);
    PlayerRecord::GetSingletonPtr()->setVipLevel(vip);
    ASSERT_TRUE(enterHub());
    step(2);
    ASSERT_TRUE(openFromTheHubButton());
    ASSERT_TRUE(tap("btn_LookVip"));
    // The list asked for on the way in may come late: it leaves the VIP view as it is.
    step(30);
    EXPECT_EQ(CRechargeLayer::kVipView, recharge()->viewMode());
    EXPECT_EQ(CRechargeLayer::kVipLevels, static_cast<int>(recharge()->panel()->getInnerContainer()->getChildren()->count()));
    EXPECT_FLOAT_EQ(CRechargeLayer::kVipRowHeight * vip - CRechargeLayer::kVipInnerHeight,
                    recharge()->panel()->getInnerContainer()->getPosition().y);
    EXPECT_TRUE(readableScreenshot("recharge_vip.png").isNotUniform());
    // The levels' rows hold no control: the list itself takes the finger.
    const screentest::ListWalk::Finger finger = listFinger();
    EXPECT_TRUE(screentest::ListWalk::dragWalk(recharge()->panel(), finger, [this] { step(1); },
                                               [] { return ::testing::AssertionSuccess(); }));
    ASSERT_TRUE(tap("btn_Close"));
    ASSERT_TRUE(waitUntil([&] { return recharge()->productIds().size() == 4; }, "the list again"));
    EXPECT_EQ(CRechargeLayer::kProductList, recharge()->viewMode());
    EXPECT_TRUE(recharge()->isVisible());
}

// Closing the store's payment page says so on a toast over the list, on a plate of its own:
// the list's rows and texts lie right under it.
TEST_F(RechargeScreenTest, ClosingThePaymentPageSaysSoOnAReadableToast)
{
    ASSERT_TRUE(launchLoggedIn(kVeteran, kVeteranPassword));
    PlayerRecord::GetSingletonPtr()->setNewbie(kNoAnnouncements);
    ASSERT_TRUE(enterHub());
    step(2);
    ASSERT_TRUE(openFromTheHubButton());
    ASSERT_TRUE(waitUntil([&] { return recharge()->productIds().size() == 4; }, "the list"));
    inject(GameEvent::kStorePlatformWebPageClosed);
    ASSERT_NE(nullptr, ToastLayer::m_instance);
    // Past the toast's fade-in, within its hold.
    step(30);
    ASSERT_NE(nullptr, ToastLayer::m_instance);
    readableScreenshot("recharge_page_closed_toast.png");

    // The order confirmed while the toast still shows: its 充值成功 dims the screen, and the
    // toast stays above that dimming, not grey on grey under it.
    MessageLayer::show(text(kCreditedKey).c_str(), MessageLayer::kTypeClose);
    // Past the message's pop-in, within the toast's hold.
    step(15);
    readableScreenshot("recharge_page_closed_toast_over_message.png");
    ASSERT_NE(nullptr, ToastLayer::m_instance);
    std::vector<CCNode*> order;
    screentest::DrawOrder::walk(CCDirector::sharedDirector()->getRunningScene(), order);
    const auto toastText = std::find(order.begin(), order.end(), ToastLayer::m_instance->getLabel()->getVirtualRenderer());
    const auto message = std::find(order.begin(), order.end(), MessageLayer::m_instance);
    ASSERT_TRUE(toastText != order.end() && message != order.end());
    EXPECT_TRUE(std::none_of(toastText, order.end(), [](CCNode* node) {
        return screentest::DrawOrder::isWithin(node, MessageLayer::m_instance);
    })) << "a part of the message is drawn over the toast's text";
}

// A purchase the server did not confirm: the player's gold stays, nothing says paid, and the
// order waits in the queue, through a restart, until it is sent again and credited.
struct UnconfirmedCase
{
    const char* name;
    const char* fault;
};

class UnconfirmedRecharge : public RechargeScreenTest, public ::testing::WithParamInterface<UnconfirmedCase>
{
protected:
    // Requests give up after a second of silence, so that a held one ends as a network error.
    void giveUpAfterASecond()
    {
        const std::string settings = writable().pathOf("http.plist");
        std::ofstream(settings) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                                   "<key>engine2d.http.read_timeout</key><integer>1</integer></dict></plist>\n";
        ASSERT_TRUE(CCConfiguration::sharedConfiguration()->loadConfigFile(settings.c_str()));
    }
};

TEST_P(UnconfirmedRecharge, OrderStaysQueuedThroughARelaunchAndIsSentAgain)
{
    testkit::ScopedSetting paid(StorePlatform::kPayResultSetting, "0");
    std::string route;
    standin::Fault fault;
    ASSERT_TRUE(standin::FaultPlan::parse(GetParam().fault, route, fault));
    ASSERT_NO_FATAL_FAILURE(giveUpAfterASecond());
    ASSERT_TRUE(launchLoggedIn(kVeteran, kVeteranPassword));
    answerStoreAsTheProgram();
    PlayerRecord::GetSingletonPtr()->setNewbie(kNoAnnouncements);
    ASSERT_TRUE(enterHub());
    step(2);
    ASSERT_TRUE(openFromTheHubButton());
    const int before = worldGold();
    const int shownBefore = PlayerRecord::GetSingletonPtr()->getGoldNum();
    server().faults().set(route, fault);
    ASSERT_TRUE(buyLastProduct());
    const std::string bill = recharge()->currentBill();
    ASSERT_TRUE(waitUntil([&] { return requests("POST", "/recharges").size() == 2; }, "both credit requests"));
    ASSERT_TRUE(waitUntil([&] { return MessageLayer::m_instance != nullptr; }, "the failure's message"));
    step(10);
    EXPECT_NE(text(kCreditedKey), shownMessage());
    EXPECT_EQ(shownBefore, PlayerRecord::GetSingletonPtr()->getGoldNum());
    ASSERT_TRUE(queued(bill));
    EXPECT_EQ(1, Client::getInstance()->findOrder(bill)->tries);
    EXPECT_NE(std::string::npos, CCUserDefault::sharedUserDefault()->getStringForKey(Client::kOrdersKey).find(bill));
    // Held requests are answered once let go, after the client gave up on them.
    server().faults().clear();
    server().faults().releaseStalls();

    relaunch();
    ASSERT_TRUE(queued(bill)) << "the order outlives the program";
    ASSERT_TRUE(waitForScene(SS_Login));
    ASSERT_TRUE(logIn(kVeteran, kVeteranPassword));
    // The hub's first entry with the announcements sends the queue's next order.
    ASSERT_TRUE(enterHub());
    ASSERT_TRUE(waitUntil([&] { return requests("POST", "/recharges").size() == 3; }, "the order sent again"));
    EXPECT_NE(std::string::npos, requests("POST", "/recharges").back().body.find("receipt=" + bill));
    ASSERT_TRUE(waitUntil([&] { return worldGold() - before >= kLastProductGold; }, "the credit at the stand-in"));
    step(10);
    EXPECT_LT(worldGold() - before, 2 * kLastProductGold) << "credited once";
}

INSTANTIATE_TEST_SUITE_P(Faults, UnconfirmedRecharge,
                         ::testing::Values(UnconfirmedCase{"ServerError", "POST /recharges=error:9999"},
                                           UnconfirmedCase{"NoAnswer", "POST /recharges=stall:30000"}),
                         [](const ::testing::TestParamInfo<UnconfirmedCase>& info) { return std::string(info.param.name); });

} // namespace
