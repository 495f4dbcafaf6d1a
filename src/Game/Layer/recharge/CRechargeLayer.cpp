/*
 * Runs the recharge page, where a product list and a VIP table share one drag panel and m_viewMode
 * tells which is shown. Showing the list empties the panel and asks the server for it;
 * onRecvRechargeList builds the rows from the reply. A click on a product sets m_productId and
 * m_bill, which the payment handlers use to request the credit or queue the order. onRecvRecharge
 * then updates the player's record, reloads the list and settles the order. Messages are observed
 * from onEnter until onExit.
 */
#include "Game/Layer/recharge/CRechargeLayer.h"

#include <cmath>
#include <limits>

#include "CCDirector.h"
#include "Common/CheckedFormat.h"
#include "Common/GameFont.h"
#include "Common/Helper.h"
#include "Common/InAppPurchaseManager.h"
#include "Common/PlayMusicMgr.h"
#include "Common/Recharge.h"
#include "Common/ResManager.h"
#include "Common/WidgetOf.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UIDragPanel.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UILabel.h"
#include "Game/Layer/recharge/RechargeRows.h"
#include "Game/Layer/rewards/ResultLayer.h"
#include "Game/Layer/rewards/RewardKind.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/SLayer/LoadingLayer.h"
#include "Game/SLayer/MessageLayer.h"
#include "Game/SLayer/PresentLayer.h"
#include "Game/SLayer/ToastLayer.h"
#include "game.pb.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "network/Client.h"
#include "network/DataContainer.h"
#include "network/GameEvent.h"
#include "network/MessageCenter.h"
#include "network/ReplyEvent.h"
#include "network/ReplyOf.h"
#include "platform/CCCommon.h"
#include "xml/XmlVip.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const char kLayout[] = "ChongZhi.json";
const char kBackground[] = "ChongZhi_BG";
const char kDragPanel[] = "ChongZhi_Drag";
const char kLookVipButton[] = "btn_LookVip";
const char kCloseButton[] = "btn_Close";
const char kTitleLabel[] = "text_ReTitle";
const char kRubbishLabel[] = "text_Rubbish";
const char kTitleImage[] = "Image_Title";

const char kListTitle[] = "Gy34.png";
const char kVipTitle[] = "Gy87.png";
const char kVipLineKey[] = "A24";
const char kTopVipKey[] = "A559";
const char kPageClosedKey[] = "A849";
const char kPaymentFailedKey[] = "A395";
const char kCreditedKey[] = "A394";
const char kFirstChargeSign[] = "SC03.png";
const char kFirstChargeBanner[] = "SC02.png";
const char kRowBackground[] = "Gy8.png";

constexpr int kRenownPresent = 19;
constexpr int kFirstChargeRowGifts = 5;
const CCPoint kShownAt(320, 502);
const CCPoint kHiddenAt(1500, 500);
const CCSize kListSize(600, 642);
const CCSize kVipSize(600, 710);
const CCSize kRowSize(600, 170);

// The integer part of a price, or false for one the list cannot show or charge.
bool integerPrice(float price, int& whole)
{
    // The largest int becomes 2147483648 as a float, so >= shuts out every value whose cast to int
    // would overflow, and NaN and infinities are refused first. A price of 9.99 gives 9. On false
    // whole is left unchanged, so callers must not rely on it.
    if (!std::isfinite(price) || price < 0 || price >= static_cast<float>(std::numeric_limits<int>::max()))
    {
        return false;
    }
    whole = static_cast<int>(price);
    return true;
}

UIImageView* rowBackground(const CCPoint& at)
{
    UIImageView* row = UIImageView::create();
    row->loadTexture(Helper::imagePath(kRowBackground));
    row->setScale9Enabled(true);
    row->setSize(kRowSize);
    row->setPosition(at);
    return row;
}

UIImageView* picture(const char* file, const CCPoint& at)
{
    UIImageView* view = UIImageView::create();
    view->loadTexture(Helper::imagePath(file));
    view->setPosition(at);
    return view;
}

} // namespace

// Static, so the total from the latest list outlives a single layer; it is 0 until a list has
// arrived.
int CRechargeLayer::m_total = 0;

// These entries name the widgets and types the methods below look up, so a renamed or retyped
// widget has to change here as well.
LayoutDeclaration CRechargeLayer::layoutDeclaration()
{
    return LayoutDeclaration{"CRechargeLayer",
                             kLayout,
                             {{kBackground, "UIImageView"},
                              {kDragPanel, "UIDragPanel"},
                              {kLookVipButton, "UIButton"},
                              {kCloseButton, "UIButton"},
                              {kTitleLabel, "UILabel"},
                              {kRubbishLabel, "UILabel"},
                              {kTitleImage, "UIImageView"}}};
}

CRechargeLayer::CRechargeLayer()
    : ShareLayer(ResManager::GetSingletonPtr()->GetJsonPath(kLayout))
    , m_viewMode(kProductList)
    , m_panel(nullptr)
    , m_title(nullptr)
{
    // The widgets are looked up before ReVisiable runs, and the page starts hidden; the handlers
    // below use m_panel and m_title without a null check.
    m_panel = widgetOf<UIDragPanel>(this, kDragPanel);
    m_panel->setDirection(DRAGPANEL_DIR_VERTICAL);
    m_panel->setBounceEnabled(true);
    MapRelease(kLookVipButton, callfuncO_selector(CRechargeLayer::OnTouchLookVip));
    MapRelease(kCloseButton, callfuncO_selector(CRechargeLayer::OnTouchClose));
    m_title = widgetOf<UILabel>(this, kTitleLabel);
    ReVisiable(false);
    setTouchPriority(kTouchPriority);
}

CRechargeLayer::~CRechargeLayer() = default;

// Both ways lead back to the product list mode, so a page closed from the VIP view does not reopen
// in it. Showing the page gives an empty list at first, and the rows come with the reply to the
// request. Hiding sends nothing and also moves the background out to x 1500.
void CRechargeLayer::ReVisiable(bool show)
{
    m_viewMode = kProductList;
    SetVisible(show);
    setTouchEnabled(show);
    if (show)
    {
        InitFrame(true);
        resetListPanel();
        Client::getInstance()->request_recharges();
    }
    GetUIWidget(kBackground)->setPosition(show ? kShownAt : kHiddenAt);
}

// Undoes the panel size the VIP view set. The inner height is provisional: onRecvRechargeList
// replaces it once the number of products is known.
void CRechargeLayer::resetListPanel()
{
    clearRows();
    m_panel->setSize(kListSize);
    m_panel->setInnerContainerSize(CCSize(m_panel->getInnerContainerSize().width, kListInnerHeight));
}

void CRechargeLayer::clearRows()
{
    m_panel->removeAllChildren();
}

// Switches the parts around the panel: the VIP button and the two labels belong to the list alone,
// while the title picture has one version for each view. The button's touch goes with its
// visibility.
void CRechargeLayer::InitFrame(bool list)
{
    UIButton* lookVip = widgetOf<UIButton>(this, kLookVipButton);
    lookVip->setTitleFontName(GameFont::kHeading);
    lookVip->setVisible(list);
    lookVip->setTouchEnabled(list);
    for (const char* name : {kRubbishLabel, kTitleLabel})
    {
        UILabel* label = widgetOf<UILabel>(this, name);
        label->setFontName(GameFont::kBody);
        label->setVisible(list);
    }
    widgetOf<UIImageView>(this, kTitleImage)->loadTexture(Helper::imagePath(list ? kListTitle : kVipTitle));
}

void CRechargeLayer::LookVip()
{
    InitFrame(false);
    clearRows();
    m_panel->setSize(kVipSize);
    m_panel->setInnerContainerSize(CCSize(m_panel->getInnerContainerSize().width, kVipInnerHeight));
    const int own = PlayerRecord::GetSingletonPtr()->getVipLevel();
    for (int level = 1; level <= kVipLevels; ++level)
    {
        UIImageView* row = RechargeRows::vipLevel(level, level == own);
        // Rows are laid from the top down: level 1 lies 110 below the top of the container, and
        // each further level one kVipRowHeight lower.
        row->setPosition(CCPoint(300, kVipInnerHeight - 110 - kVipRowHeight * (level - 1)));
        m_panel->addChild(row);
    }
    // Level 0 and levels past kVipLevels have no row to scroll to. For the others the offset rises
    // by one row height per level, moving the container up towards the player's own row.
    if (own >= 1 && own <= kVipLevels)
    {
        m_panel->setInnerContainerPosition(CCPoint(0, kVipRowHeight * own - kVipInnerHeight), false);
    }
}

void CRechargeLayer::OnTouchLookVip(CCObject*)
{
    PlayMusicMgr::playClick();
    // The mode is set before the rows are built, so a product list arriving from now on is dropped
    // by onRecvRechargeList.
    m_viewMode = kVipView;
    LookVip();
}

// One button has two meanings: from the VIP view it goes back to the list, and from the list it
// hides the page.
void CRechargeLayer::OnTouchClose(CCObject*)
{
    PlayMusicMgr::playClick();
    if (m_viewMode == kVipView)
    {
        InitFrame(true);
        resetListPanel();
        // LookVip cleared the product rows and a list arriving meanwhile was ignored, so the list
        // has to be requested anew. The mode must be kProductList again by the time the reply is
        // handled, or the reply would be dropped too.
        Client::getInstance()->request_recharges();
    }
    else
    {
        ReVisiable(false);
    }
    m_viewMode = kProductList;
}

void CRechargeLayer::onBtnRechangeClick(CCObject* sender)
{
    UIButton* button = dynamic_cast<UIButton*>(sender);
    // The tag is the index into m_productIds and m_prices that showProducts gave the row, so a tag
    // outside the present list is ignored.
    if (!button || button->getTag() < 0 || button->getTag() >= static_cast<int>(m_productIds.size()))
    {
        return;
    }
    const int index = button->getTag();
    CCLog("rechange button clicked, %d ... %s", index, m_productIds[index].c_str());
    m_productId = m_productIds[index];
    // Each click takes a new order number and replaces the one before. The payment messages carry
    // no product, so the handlers take m_productId and m_bill to be those of the latest click.
    m_bill = Helper::haima_create_order();
    request_pp_recharge(m_prices[index], m_bill.c_str());
}

void CRechargeLayer::onEnter()
{
    ReVisiable(false);
    ShareLayer::onEnter();
    // Observers are added before the request so that its reply finds a handler. The page itself
    // stays hidden until ReVisiable(true).
    subscribe();
    Client::getInstance()->request_recharges();
}

// Adds an observer for each message the page reacts to: server replies, store events and the
// closing of the payment page. onExit removes them all, so entering again does not register them
// twice.
void CRechargeLayer::subscribe()
{
    MessageCenter* center = MessageCenter::getInstance();
    center->addObserver(this, ReplyEvent::kRechargesIndex, message_selector(CRechargeLayer::onRecvRechargeList));
    center->addObserver(this, GameEvent::kStoreProductsLoaded, message_selector(CRechargeLayer::onRecvIAPPruduct));
    center->addObserver(this, GameEvent::kPurchaseSucceeded, message_selector(CRechargeLayer::onRecvIAPSuccessful));
    center->addObserver(this, GameEvent::kPurchaseFailed, message_selector(CRechargeLayer::onRecvIAPFailed));
    center->addObserver(this, ReplyEvent::kRechargesCreate, message_selector(CRechargeLayer::onRecvRecharge));
    center->addObserver(this, GameEvent::kStorePlatformWebPageClosed,
                        message_selector(CRechargeLayer::onRecvPPExchangeClose));
}

void CRechargeLayer::onExit()
{
    // Observers go first, so no reply or store event reaches the page once it has left the scene.
    MessageCenter::getInstance()->removeAllObservers(this);
    ReVisiable(false);
    ShareLayer::onExit();
}

// Claims the touch whatever the base class answers, so touches that miss the widgets still belong
// to this page.
bool CRechargeLayer::ccTouchBegan(CCTouch* touch, CCEvent* event)
{
    ShareLayer::ccTouchBegan(touch, event);
    return true;
}

// A list that arrives while the VIP view is shown would put product rows under the VIP
// header; closing the view asks for the list again.
void CRechargeLayer::onRecvRechargeList(void* data)
{
    const game::m_recharges_index* list = replyOf<game::m_recharges_index>(data);
    if (m_viewMode == kVipView || !list)
    {
        return;
    }
    // The rows, ids and prices are cleared together because the button tags index both vectors;
    // clearing just some of them would make a button charge for another product.
    clearRows();
    m_productIds.clear();
    m_prices.clear();
    // integerPrice leaves m_total as it was when it refuses the value, so the 0 has to be assigned
    // here, or the total of an earlier list would remain.
    m_total = integerPrice(list->total(), m_total) ? m_total : 0;
    const bool firstCharge = list->first_charge_size() > 0;
    // The height counts every product in the reply, including those showProducts skips, because
    // rows are placed by their index in the reply.
    const float top = kRowHeight * list->products_size() + (firstCharge ? kFirstChargeHeight : 0);
    m_panel->setInnerContainerSize(CCSize(m_panel->getInnerContainerSize().width, top));
    if (firstCharge)
    {
        showFirstCharge(*list, top);
    }
    showProducts(*list, top - (firstCharge ? kFirstChargeHeight : 0));
    showVipLine();
}

// Draws the first-recharge block down from top: the first gift stands alone beside the sign, and
// the next ones share a second row under the banner. The row centres are 265 - 90 = 175 apart and
// the rows are 170 high, which leaves a gap of 5. The caller makes sure that first_charge(0)
// exists.
void CRechargeLayer::showFirstCharge(const game::m_recharges_index& list, float top)
{
    UIImageView* first = rowBackground(CCPoint(300, top - 90));
    UIImageView* gift = RechargeRows::gift(list.first_charge(0), true);
    gift->setPosition(CCPoint(-200, 20));
    first->addChild(gift);
    first->addChild(picture(kFirstChargeSign, CCPoint(50, 0)));
    m_panel->addChild(first);
    UIImageView* second = rowBackground(CCPoint(300, top - 265));
    UIImageView* banner = picture(kFirstChargeBanner, CCPoint(0, 65));
    // The gifts are added after the banner, so without a higher z order they would be drawn over
    // it.
    banner->setZOrder(1);
    second->addChild(banner);
    // Index 0 is already in the first row. Of eight gifts this shows 1 to 5, the first at x -220
    // and the second at -80.
    for (int k = 1; k <= kFirstChargeRowGifts && k < list.first_charge_size(); ++k)
    {
        UIImageView* frame = RechargeRows::gift(list.first_charge(k), false);
        frame->setPosition(CCPoint(-220 + 140 * (k - 1), 0));
        frame->setScale(0.9f);
        second->addChild(frame);
    }
    m_panel->addChild(second);
}

void CRechargeLayer::showProducts(const game::m_recharges_index& list, float top)
{
    for (int i = 0; i < list.products_size(); ++i)
    {
        const game::Product& product = list.products(i);
        int price = 0;
        if (product.product_id().empty() || !integerPrice(product.price(), price))
        {
            CCLog("CRechargeLayer: product %d skipped: no id or a price it cannot charge", i);
            continue;
        }
        // The tag follows the products kept, not the index in the reply. If the second of three is
        // skipped, the others get tags 0 and 1, matching their places in the vectors, while their
        // positions still come from i 0 and 2.
        const int tag = static_cast<int>(m_productIds.size());
        m_productIds.push_back(product.product_id());
        m_prices.push_back(price);
        UIImageView* row = RechargeRows::product(product, price, tag, this,
                                                 callfuncO_selector(CRechargeLayer::onBtnRechangeClick));
        row->setPosition(CCPoint(300, top - 90 - kRowHeight * i));
        m_panel->addChild(row);
    }
}

// Tells how much more has to be paid for the next VIP level, so m_total must be set first. At
// level 2, with level 3 needing 500 and 320 paid, the text gets 2, 180 and 3. At the top level
// there is no next threshold to look up, and a fixed text is shown.
void CRechargeLayer::showVipLine()
{
    const int vip = PlayerRecord::GetSingletonPtr()->getVipLevel();
    if (vip >= kVipLevels)
    {
        m_title->setText(Helper::textOf(kTopVipKey));
        return;
    }
    // A negative level from the record counts as 0, so the lookup below starts at level 1.
    const int level = vip < 0 ? 0 : vip;
    const int need = XmlVip::getInstance()->getMoneyByLevel(level + 1) - m_total;
    m_title->setText(CheckedFormat::Text(Helper::textOf(kVipLineKey), {level, need, level + 1}).c_str());
}

void CRechargeLayer::onRecvIAPPruduct(void*)
{
    request_purchase();
}

// The store platform's payment comes without data; an in-app purchase brings its receipt.
void CRechargeLayer::onRecvIAPSuccessful(void* storeReceipt)
{
    LoadingLayer::close();
    // An empty m_bill means no product has been clicked on this page, so there is no order to ask
    // a credit for.
    if (m_bill.empty())
    {
        return;
    }
    if (storeReceipt)
    {
        keepUntilCredited();
    }
    // Both kinds of payment ask for the credit here; the answer comes back through onRecvRecharge.
    Client::getInstance()->request_recharge(m_productId.c_str(), m_bill.c_str());
}

// No page closes after an in-app purchase to queue its order: it is queued here, and the
// store's transaction stays open until the credit, so that a restart sends it again.
void CRechargeLayer::keepUntilCredited()
{
    InAppPurchaseManager::getInstance()->awaitCredit(m_bill);
    queueOrder();
}

// The order is handed to the client and this page keeps no pointer to it. settleCredited finds it
// again by its receipt, which is why m_bill is stored there.
void CRechargeLayer::queueOrder()
{
    st_order* order = new st_order();
    order->productId = m_productId;
    order->receipt = m_bill;
    Client::getInstance()->addOrder(order);
}

void CRechargeLayer::onRecvIAPFailed(void*)
{
    LoadingLayer::close();
    MessageLayer::show(Helper::textOf(kPaymentFailedKey), MessageLayer::kTypeClose);
}

// The closing of the page does not say whether the player paid, so the order is queued and the
// client is told to query it. The toast appears even when no order was started.
void CRechargeLayer::onRecvPPExchangeClose(void*)
{
    ToastLayer::show(Helper::textOf(kPageClosedKey), true);
    if (m_bill.empty())
    {
        return;
    }
    queueOrder();
    Client::getInstance()->queryOrder(0);
}

void CRechargeLayer::onRecvRecharge(void* data)
{
    const game::m_recharges_create* credit = replyOf<game::m_recharges_create>(data);
    if (!credit)
    {
        return;
    }
    // The gifts and the new balance go into the player's record before the two messages below are
    // pushed, so that listeners read the new numbers.
    keepGifts(*credit);
    showRewards(*credit);
    MessageLayer::show(Helper::textOf(kCreditedKey), MessageLayer::kTypeClose);
    PlayerRecord::GetSingletonPtr()->setGoldNum(credit->gold());
    showRenownWhenDue();
    MessageCenter::getInstance()->pushMessage(GameEvent::kPlayerNumbersChanged, nullptr);
    MessageCenter::getInstance()->pushMessage(GameEvent::kSyncedOrRecharged, nullptr);
    // A credit can change the total paid and the first-recharge block, so the list is asked for
    // again.
    Client::getInstance()->request_recharges();
    settleCredited();
}

// The gifts the first-recharge block listed are the player's now; the gold among them is
// already in the balance the reply sets.
void CRechargeLayer::keepGifts(const game::m_recharges_create& credit)
{
    for (const game::Gift& gift : credit.gifts())
    {
        if (gift.gift_type() != RewardKind::kGoldId)
        {
            PlayerRecord::GetSingletonPtr()->addToRecord(gift);
        }
    }
}

// Gold is shown here along with the other gifts, although keepGifts leaves it out of the record. A
// credit without gifts opens no panel.
void CRechargeLayer::showRewards(const game::m_recharges_create& credit)
{
    if (credit.gifts_size() == 0)
    {
        return;
    }
    ResultLayer* result = new ResultLayer(false);
    for (const game::Gift& gift : credit.gifts())
    {
        result->setData(gift.gift_type(), gift.id(), gift.num(), gift.level());
    }
    // The panel is added to the running scene and not to this page, so hiding the page does not
    // take it away.
    CCDirector::sharedDirector()->getRunningScene()->addChild(result, kResultZOrder);
}

void CRechargeLayer::showRenownWhenDue()
{
    if (!DataContainer::getInstance()->getRenown())
    {
        return;
    }
    if (PresentLayer* present = PresentLayer::create())
    {
        present->setData(kRenownPresent);
        present->setZOrder(kPresentZOrder);
    }
}

// The reply credits the receipt sent last; only the queued order and the store transaction
// of that receipt are done. A credit for a purchase sent straight from the payment leaves
// the queue as it is.
void CRechargeLayer::settleCredited()
{
    Client* client = Client::getInstance();
    // existing() can return null, and then there is no store transaction to finish.
    if (InAppPurchaseManager* store = InAppPurchaseManager::existing())
    {
        store->finishCredited(client->getLastRechargeReceipt());
    }
    st_order* credited = client->findOrder(client->getLastRechargeReceipt());
    if (!credited)
    {
        return;
    }
    // The pointer must not be used after this; the query that follows works on what is left in the
    // queue.
    client->deleteOrder(credited);
    client->queryOrder(0);
}
