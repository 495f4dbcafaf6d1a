/*
 * Shows the siege ladder in four tabs, each with its own list that is kept for as long as the
 * layer lives. setTabIndex marks the tab and either draws its list or, when that is empty,
 * requests it; onRecvRank files the reply and refreshList rebuilds the rows. init leaves the list
 * blank, so whoever creates the layer has to call setTabIndex as well. The layer also receives the
 * team replies that the rows' buttons ask for.
 */
#include "Game/Scene/siege/WJRankLayer.h"

#include <algorithm>
#include <string>

#include "Common/GameFont.h"
#include "Common/Helper.h"
#include "Common/MissingResource.h"
#include "Common/PlayMusicMgr.h"
#include "Common/ResManager.h"
#include "Common/ViewHelper.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UIDragPanel.h"
#include "Editor/GUI/UIHelper.h"
#include "Editor/GUI/UILabel.h"
#include "Editor/GUI/UIRootWidget.h"
#include "Game/Layer/CheckOtherHero.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/SLayer/LoadingLayer.h"
#include "Game/Scene/siege/SC_Weijiao.h"
#include "Game/Scene/siege/WJMainLayer.h"
#include "Game/Scene/siege/WJRankItem.h"
#include "network/Client.h"
#include "network/MessageCenter.h"
#include "network/ReplyEvent.h"
#include "network/ReplyOf.h"
#include "platform/CCCommon.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const char kLayout[] = "weijiao_rank.json";
const char kTxtTip[] = "txt_tip";
const char kTxtRank[] = "txt_rank";
const char kTxtPrediction[] = "txt_prediction";
const char kLstRank[] = "lst_rank";
const char kBtnClose[] = "btn_close";
const char kOwnPlaceKey[] = "D139";
const char kNoPlaceKey[] = "D140";
const char kPredictionKey[] = "D141";
const char kNotRankedKey[] = "D11";
constexpr int kLoadingType = 1;

// Has to stay a strict comparison: with "less or equal" an entry would be inserted ahead of those
// sharing its place, and the reply's order would be lost.
bool byPlace(const game::SiegeUser& left, const game::SiegeUser& right)
{
    return left.rank() < right.rank();
}

} // namespace

LayoutDeclaration WJRankLayer::layoutDeclaration()
{
    return WJTabButtons::popupDeclaration("WJRankLayer", kLayout, kLstRank);
}

WJRankLayer* WJRankLayer::create()
{
    return createNode<WJRankLayer>();
}

WJRankLayer::WJRankLayer()
    : m_txtTip(nullptr)
    , m_txtRank(nullptr)
    , m_txtPrediction(nullptr)
    , m_lstRank(nullptr)
    , m_tabButtons()
    , m_btnClose(nullptr)
    , m_tab(kTab5)
{
}

bool WJRankLayer::init()
{
    if (!UILayer::init())
    {
        return false;
    }
    // The layout has to be added before bindWidgets, which searches from the layer's root widget.
    addWidget(MissingResource::readLayout(ResManager::GetSingletonPtr()->GetJsonPath(kLayout)));
    bindWidgets();
    setTouchPriority(kTouchPriority);
    setTouchEnabled(true);
    fillPlayerTexts();
    return true;
}

void WJRankLayer::bindWidgets()
{
    UIWidget* root = getRootWidget();
    m_txtTip = MissingResource::widget<UILabel>(root, kLayout, kTxtTip);
    m_txtRank = MissingResource::widget<UILabel>(root, kLayout, kTxtRank);
    m_txtPrediction = MissingResource::widget<UILabel>(root, kLayout, kTxtPrediction);
    for (UILabel* label : {m_txtTip, m_txtRank, m_txtPrediction})
    {
        label->setFontName(GameFont::kBody);
    }
    m_lstRank = MissingResource::widget<UIDragPanel>(root, kLayout, kLstRank);
    // The handlers are listed in tab order, from 5 to 8, to match the buttons they are bound to.
    const SEL_CallFuncO handlers[WJTabButtons::kTabs] = {
        callfuncO_selector(WJRankLayer::onBtn5Click), callfuncO_selector(WJRankLayer::onBtn6Click),
        callfuncO_selector(WJRankLayer::onBtn7Click), callfuncO_selector(WJRankLayer::onBtn8Click)};
    WJTabButtons::bind(root, kLayout, m_tabButtons, this, handlers);
    m_btnClose = MissingResource::widget<UIButton>(root, kLayout, kBtnClose);
    m_btnClose->setReleaseListener(this, callfuncO_selector(WJRankLayer::onBtnCloseClick));
    m_btnClose->setTouchEnabled(true);
}

// The prediction comes from the stored place, within the same limit as on the start page: 20 is
// shown as a number, 21 as not ranked. The other label starts as "no place" and changes only when
// file meets the player in a reply.
void WJRankLayer::fillPlayerTexts()
{
    const int rank = SC_Weijiao::getInstance()->getRank();
    std::string prediction = Helper::textOf(kPredictionKey);
    prediction += rank >= 1 && rank <= WJMainLayer::kLastRankedPlace ? std::to_string(rank)
                                                                     : std::string(Helper::textOf(kNotRankedKey));
    m_txtPrediction->setText(prediction.c_str());
    m_txtRank->setText(Helper::textOf(kNoPlaceKey));
    ViewHelper::addTextBorder(m_txtPrediction);
    ViewHelper::addTextBorder(m_txtRank);
}

void WJRankLayer::onEnter()
{
    UILayer::onEnter();
    MessageCenter* bus = MessageCenter::getInstance();
    bus->addObserver(this, ReplyEvent::kSiegesTop, message_selector(WJRankLayer::onRecvRank));
    // This answers the request sent by a row's button. The layer listens on behalf of its rows,
    // which are thrown away at each refresh.
    bus->addObserver(this, ReplyEvent::kUsersShow, message_selector(WJRankLayer::onCheckOtherPlayerHeros));
}

void WJRankLayer::onExit()
{
    MessageCenter::getInstance()->removeAllObservers(this);
    UILayer::onExit();
}

// The widgets see the touch first, then it is claimed whatever they answered, so a touch beside
// the buttons is also taken by the ladder.
bool WJRankLayer::ccTouchBegan(CCTouch* touch, CCEvent* event)
{
    UILayer::ccTouchBegan(touch, event);
    return true;
}

// A tab's list stands at its distance from the first tab. A value that is no tab reads list 0,
// which keeps the index inside the array.
const std::vector<game::SiegeUser>& WJRankLayer::ladder(TabIndex tab) const
{
    return m_ladders[WJTabButtons::isTab(tab) ? tab - WJTabButtons::kFirstTab : 0];
}

std::vector<game::SiegeUser>& WJRankLayer::shownLadder()
{
    return m_ladders[WJTabButtons::isTab(m_tab) ? m_tab - WJTabButtons::kFirstTab : 0];
}

void WJRankLayer::setTabIndex(TabIndex tab)
{
    // Checked before anything changes, so a bad value leaves the shown tab and its button as they
    // were.
    if (!WJTabButtons::isTab(tab))
    {
        CCLog("siege ladder has no tab %d", static_cast<int>(tab));
        return;
    }
    m_tab = tab;
    WJTabButtons::select(m_tabButtons, tab);
    // An empty list means not fetched yet, or that the last reply brought no entries; both lead to
    // a request. The server is given the distance from the first tab, so the first one is asked
    // for as 0. The rows already drawn stay until the reply arrives.
    if (shownLadder().empty())
    {
        Client::getInstance()->request_sieges_rank(tab - WJTabButtons::kFirstTab);
        LoadingLayer::show(kLoadingType, 0);
        return;
    }
    refreshList();
}

// Pressing the shown tab again, once it has entries, only plays the click; its list is not fetched
// a second time.
void WJRankLayer::chooseTab(TabIndex tab)
{
    PlayMusicMgr::playClick();
    // A tab whose fetch failed is asked for again even while it is shown.
    if (tab != m_tab || ladder(tab).empty())
    {
        setTabIndex(tab);
    }
}

void WJRankLayer::onBtn5Click(CCObject*)
{
    chooseTab(kTab5);
}

void WJRankLayer::onBtn6Click(CCObject*)
{
    chooseTab(kTab6);
}

void WJRankLayer::onBtn7Click(CCObject*)
{
    chooseTab(kTab7);
}

void WJRankLayer::onBtn8Click(CCObject*)
{
    chooseTab(kTab8);
}

void WJRankLayer::onBtnCloseClick(CCObject*)
{
    PlayMusicMgr::playClick();
    removeFromParent();
}

void WJRankLayer::onRecvRank(void* msg)
{
    // Closed before the payload is looked at, so the loading layer goes away even when the reply
    // cannot be used.
    LoadingLayer::close();
    const auto* top = replyOf<game::m_sieges_top>(msg);
    std::vector<game::SiegeUser>& ladder = shownLadder();
    // Only an empty list is filled. A second reply for a filled tab would otherwise add each
    // player again.
    if (top && ladder.empty())
    {
        file(*top, ladder);
    }
    refreshList();
}

// Sorts while inserting, so the reply may come in any order: places 3, 1, 1 are kept as 1, 1, 3.
// It also picks out the player's own entry on the way and shows that place above the list.
void WJRankLayer::file(const game::m_sieges_top& top, std::vector<game::SiegeUser>& ladder)
{
    PlayerRecord* record = PlayerRecord::GetSingletonPtr();
    const std::string playerId = record ? record->getID() : std::string();
    for (const game::SiegeUser& user : top.users())
    {
        // Without a player record the id is empty, and the first test keeps an entry with an empty
        // id from being taken for the player.
        if (!playerId.empty() && user.id() == playerId)
        {
            const std::string own = std::string(Helper::textOf(kOwnPlaceKey)) + std::to_string(user.rank());
            m_txtRank->setText(own.c_str());
            ViewHelper::addTextBorder(m_txtRank);
        }
        // After the entries of the same place, so equal places keep the reply's order.
        ladder.insert(std::upper_bound(ladder.begin(), ladder.end(), user, byPlace), user);
    }
}

void WJRankLayer::refreshList()
{
    const std::vector<game::SiegeUser>& entries = shownLadder();
    // The old rows go first, since the list is rebuilt in full and would otherwise show two tabs
    // over each other.
    m_lstRank->removeAllChildren();
    // The container is never lower than the visible panel. Positions count up from the bottom, so
    // with a shorter container a ladder of few rows would not begin at the panel's top edge.
    const int height = std::max(kRowHeight * static_cast<int>(entries.size()),
                                static_cast<int>(m_lstRank->getSize().height));
    m_lstRank->setInnerContainerSize(CCSize(m_lstRank->getSize().width, static_cast<float>(height)));
    int y = height;
    for (const game::SiegeUser& user : entries)
    {
        // Lowered before placing, as a row's position is its bottom edge: in a container of height
        // H the first row stands at H - kRowHeight and the second at H - 2 * kRowHeight. It also
        // comes before the null check, so a row that could not be created leaves a gap and the
        // others keep their spots.
        y -= kRowHeight;
        WJRankItem* row = WJRankItem::create();
        if (!row)
        {
            continue;
        }
        // The pointer into the list is needed only during this call, because the row copies what
        // it uses later.
        row->setUserData(&user);
        row->setPosition(CCPoint(0.0f, static_cast<float>(y)));
        m_lstRank->addChild(row);
    }
}

// Opens the team view of the player whose row button was pressed. A reply that yields no team
// opens nothing.
void WJRankLayer::onCheckOtherPlayerHeros(void* msg)
{
    if (const auto* team = replyOf<game::m_users_show>(msg))
    {
        CheckOtherHero::create(*team);
    }
}
