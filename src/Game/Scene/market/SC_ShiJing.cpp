/*
 * Runs the market scene: one page with a tab for draws, one for items and one for packages, plus a
 * confirmation panel laid over the lists. onEnter builds the page, registers for server replies
 * before sending its requests, then opens the tab set through setTabIndex. m_state says which tab
 * or panel is in front and decides what a press does; m_savedState keeps the tab beneath an open
 * panel. Listed goods are copied to m_shopRows, from which row widgets are built on demand and
 * prices are read. Draw costs and package costs leave the purse when the reply arrives, and a
 * one-second timer runs while a draw counts down.
 */
#include "Game/Scene/RechargeButtonShine.h"
#include "Game/Scene/market/SC_ShiJing.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "CCDirector.h"
#include "Common/AnimationHelper.h"
#include "Common/CreateNode.h"
#include "Common/GameFont.h"
#include "Common/Helper.h"
#include "Common/LayerBase.h"
#include "Common/MissingResource.h"
#include "Common/PlayMusicMgr.h"
#include "Common/ResManager.h"
#include "Common/ViewHelper.h"
#include "Common/WidgetOf.h"
#include "Editor/Armature/CCArmature.h"
#include "Editor/Armature/animation/CCArmatureAnimation.h"
#include "Editor/Armature/utils/CCArmatureDataManager.h"
#include "Editor/GUI/Layout.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UIDragPanel.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UILabel.h"
#include "Game/Layer/BuyBulkLyaer.h"
#include "Game/Layer/recruit/ZhaomuResultLayer.h"
#include "Game/Record/CDataManager.h"
#include "Game/Record/Consumable.h"
#include "Game/Record/lists/gift_bag_data.h"
#include "Game/Record/lists/item_to_buy_data.h"
#include "Common/CheckedFormat.h"
#include "Game/Scene/market/S_Gift_Data.h"
#include "Game/Scene/market/S_ItemInfo.h"
#include "Game/Scene/market/S_Item_Data.h"
#include "Game/Scene/market/ShiJingWidgets.h"
#include "xml/XmlLibao.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/SLayer/AlertRecharge.h"
#include "Game/SLayer/LoadingLayer.h"
#include "Game/SLayer/MessageLayer.h"
#include "Game/Record/RecordMath.h"
#include "Game/SLayer/GuideLayer.h"
#include "Game/SLayer/shared/ShareLayerManager.h"
#include "Game/Scene/SceneMgr.h"
#include "actions/CCActionInterval.h"
#include "actions/CCAnimate.h"
#include "actions/CCCallFunc.h"
#include "actions/CCDelayTime.h"
#include "actions/CCRepeatForever.h"
#include "actions/CCScaleTo.h"
#include "actions/CCSequence.h"
#include "platform/CCCommon.h"
#include "game.pb.h"
#include "network/Client.h"
#include "network/GameEvent.h"
#include "network/MessageCenter.h"
#include "network/ReplyEvent.h"
#include "network/ReplyOf.h"
#include "label_nodes/CCLabelTTF.h"
#include "sprite_nodes/CCAnimation.h"
#include "sprite_nodes/CCSprite.h"
#include "sprite_nodes/CCSpriteFrameCache.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const char kLayout[] = "ShiJing.json";
const char kBackground[] = "ShiJingBg";
const char kListPanel[] = "ShiJing_Drag";
const char kListBoard[] = "Drag_Board";
const char kTitle[] = "img_title";
const char kHero[] = "img_GetHero";
const char kRecruitPanel[] = "lay_XunFang";
const char kSurePanel[] = "lay_Sure";
const char kSureList[] = "Drag_Sure";
const char kRechargeButton[] = "btn_Recharge";
const char kFourthOffer[] = "img_four";
const char kFifthOffer[] = "img_five";
// Draws are numbered from 1, so draw n uses entry n - 1 here and in the cost panels, free badges
// and label positions.
const char* const kDrawButtons[] = {"btn_yi", "btn_er", "btn_san"};
// In the order of the tab numbers below: showTab picks entry tab - 1, so tab 2 is btn_DaoJu.
const char* const kTabButtons[] = {"btn_XunFang", "btn_DaoJu", "btn_LiBao"};
const char* const kCostPanels[] = {"pnl_1", "pnl_2", "pnl_3"};
const char* const kFreeBadges[] = {"img_free_1", "img_free_2", "img_free_3"};
// Holds the tab buttons as well as the panel's two buttons, so layoutDeclaration needs no separate
// pass over kTabButtons.
const char* const _btn_typeface[] = {"btn_XunFang", "btn_DaoJu", "btn_LiBao", "btn_Exit", "btn_Buy"};
// Caption keys matched to _btn_typeface by position: the fourth, A563, goes on btn_Exit. The loop
// in titleButtons takes its length from _btn_typeface, so both arrays must grow together.
const char* const _btn_text[] = {"A98", "A575", "A576", "A563", "A583"};

const char kRecruitBackground[] = "PVE23_5.png";
const char kListBackground[] = "BG2.png";
const char kTabNormal[] = "Gy124.png";
const char kTabSelected[] = "Gy125.png";
const char kOfferPaid[] = "SJ24.png";
const char kFourthOfferFree[] = "SJ26.png";
const char kFifthOfferFree[] = "SJ25.png";
const char kRechargeImage[] = "SJ11.png";
const CCSize kTabSize(116, 50);
const CCSize kSelectedTabSize(128, 55);
const ccColor3B kTabTitle = {0, 0, 0};
const ccColor3B kSelectedTabTitle = {255, 255, 255};
const CCPoint kSureShownAt(6, -45);
// The closed confirmation panel is moved here as well as being hidden and made deaf to touch.
const CCPoint kSureHiddenAt(1000, 1000);
const CCPoint kGlowPlace(242, -24);
constexpr int kTitleSize = 25;
constexpr int kMarketGuideStep = 5;
constexpr float kDesignHeight = 960.0f;
// An item row takes up 205 of the container's height, but rows are set 203 apart. Ten rows give a
// container of 2050, with the first row at 1950 and the last at 1950 - 9 * 203 = 123.
constexpr float kItemRowHeight = 205.0f;
constexpr float kItemRowStep = 203.0f;
constexpr float kItemRowTop = 100.0f;
// Package rows use one figure for both height and step. Ten rows give a container of 1720, with
// the first row at 1636 and the last at 1636 - 9 * 172 = 88.
constexpr float kPackageRowHeight = 172.0f;
constexpr float kPackageRowTop = 84.0f;
constexpr float kListSlack = 5.0f;
constexpr int kPackageNameSize = 25;
constexpr int kPackageNoteFigure = 10;
// Both ends belong to the range: the confirmation panel buys packages 6084 and 6115 directly,
// while 6116 goes to the bulk panel.
constexpr int kFirstPanelPackage = 6084;
constexpr int kLastPanelPackage = 6115;
constexpr int kOnePackage = 1;
// The confirmation panel's list of a package's contents.
constexpr float kContentsWidth = 430.0f;
// Contents up to kContentsFitHeight high get a container of this height; anything higher gets a
// container of its own height.
constexpr float kContentsMinHeight = 322.0f;
constexpr float kContentsFitHeight = 320.0f;
constexpr float kContentsRow = 125.0f;
constexpr float kContentsTop = 62.0f;
constexpr float kContentsX = 105.0f;
// Added to the star to number a frame picture: star 2 gives S_wk7.png and star 6 gives S_wk11.png.
constexpr int kContentsFrameOffset = 5;
constexpr int kLowestStar = 2;
constexpr int kHighestStar = 6;
constexpr int kLastSkillId = 1999;
constexpr float kSkillIconScale = 0.8f;
constexpr int kContentsTextSize = 28;
constexpr int kItemDetailSize = 40;
const CCPoint kContentsNameAt(65, 5);
const CCPoint kContentsCountAt(65, -50);
const ccColor3B COLOR_TEXT_BROWN = {128, 0, 0};
const char kNoteKey[] = "A827";
const char kBoughtKey[] = "A470";
const char kPackageFrame[] = "S_wk10.png";
constexpr int kLoadingWithCover = 1;
constexpr int kDrawWaitSeconds = 5;
constexpr float kTimerInterval = 1.0f;
constexpr int kLabelSize = 20;
// Wide enough for the longest clock, "23:59:59", on one line.
const CCSize kCountdownArea(110, 25);
const ccColor3B kCountdownColour = {255, 255, 0};
const ccColor3B kStatusColour = {255, 255, 255};
const float kLabelRow = -248.0f;
// Where a draw's countdown stands, and its status while counting or free.
const float kCountdownX[] = {-258.0f, -45.0f, 170.0f};
// A counting status stands to the right of its clock; a free one moves left by 40, since the clock
// beside it is hidden then.
const float kCountingStatusX[] = {-168.0f, 45.0f, 260.0f};
const float kFreeStatusX[] = {-208.0f, 5.0f, 220.0f};
// The countdowns' font goes by its Chinese name in the GBK code page, which the font alias table knows.
const char kCountdownFont[] = "\xCE\xA2\xC8\xED\xD1\xC5\xBA\xDA";
// Tab numbers double as the tags that OnTouchPage reads and, less one, as indexes into
// kTabButtons. They are separate from the SJ_ states kept in m_state, and showTab translates
// between the two.
constexpr int kRecruitTab = 1;
constexpr int kItemsTab = 2;
constexpr int kPackagesTab = 3;
constexpr int kMovementFirst = 0;
constexpr int kDefaultDuration = -1;
constexpr int kDefaultEasing = 10000;
constexpr int kPlayOnce = 0;
constexpr int kPlayLooped = 1;
constexpr float kShineEvery = 3.0f;
constexpr float kSparkleEvery = 0.9f;
constexpr float kPopScale = 1.3f;
constexpr float kPopUp = 0.2f;
constexpr float kPopSettle = 0.15f;
constexpr float kPopStart = 0.1f;

// Passes a null armature straight through, so the result of CCArmature::create can be handed in
// unchecked and tested afterwards.
CCArmature* playFirstMovement(CCArmature* armature, int loop)
{
    if (armature)
    {
        armature->getAnimation()->playByIndex(kMovementFirst, kDefaultDuration, kDefaultDuration, loop, kDefaultEasing);
    }
    return armature;
}

// Builds three paths from one base name: "shouchong_star" gives shouchong_star0.png,
// shouchong_star0.plist and shouchong_star.ExportJson under res/anim. An armature has to be
// registered like this before CCArmature::create can find it by name.
void registerArmature(const std::string& base)
{
    const std::string sheet = "res/anim/" + base + "0";
    CCArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(
        (sheet + ".png").c_str(), (sheet + ".plist").c_str(), ("res/anim/" + base + ".ExportJson").c_str());
}

// "Free 3/5": the free draws left of all there are.
std::string freeText(int left, int of)
{
    return std::string(Helper::textOf("A520")) + " " + std::to_string(left) + "/" + std::to_string(of);
}

// How much taller the window is than the design: a height of 1136 gives 176. A lower window gives
// a negative figure, which makes fitListPanel shrink the list.
float extraHeight()
{
    return CCDirector::sharedDirector()->getWinSize().height - kDesignHeight;
}

} // namespace

// Names each widget the scene looks up together with its expected class. buildPage walks the same
// list to check the loaded page, so a widget newly used in this scene belongs here too.
LayoutDeclaration SC_ShiJing::layoutDeclaration()
{
    LayoutDeclaration declaration{"SC_ShiJing",
                                  kLayout,
                                  {{kBackground, "UIImageView"},
                                   {kListPanel, "UIDragPanel"},
                                   {kListBoard, "UIImageView"},
                                   {kTitle, "UIImageView"},
                                   {kHero, "UIImageView"},
                                   {kRecruitPanel, "Layout"},
                                   {kSurePanel, "Layout"},
                                   {kSureList, "UIDragPanel"},
                                   {kRechargeButton, "UIButton"},
                                   {kFourthOffer, "UIImageView"},
                                   {kFifthOffer, "UIImageView"}}};
    for (const char* name : kDrawButtons)
    {
        declaration.widgets.push_back({name, "UIButton"});
    }
    for (const char* name : _btn_typeface)
    {
        declaration.widgets.push_back({name, "UIButton"});
    }
    for (int i = 0; i < 3; ++i)
    {
        declaration.widgets.push_back({kCostPanels[i], "Layout"});
        declaration.widgets.push_back({kFreeBadges[i], "UIImageView"});
    }
    return declaration;
}

void SC_ShiJing::Register()
{
    SceneMgr::setSceneMaker(SS_ShiJing, &SceneMgr::newScene<SC_ShiJing>);
}

// Pointers start out null because some replies are checked against them: on_recv_buy_gift tests
// m_list and setUITimeValue tests the first countdown before touching the page.
SC_ShiJing::SC_ShiJing()
    : m_state(SJ_XunFang)
    , m_savedState(SJ_XunFang)
    , m_list(nullptr)
    , m_page(nullptr)
    , m_requestedTab(SJ_XunFang)
    , m_star(nullptr)
    , m_recharge(nullptr)
    , m_starIndex(0)
    , m_countdowns{}
    , m_statuses{}
    , m_costPanels{}
    , m_freeBadges{}
    , m_pendingCost(0)
    , m_pendingType(0)
    , m_timerRunning(false)
    , m_selectedId(0)
    , m_listX(0)
    , m_listKind(ListKind::kItems)
{
}

// Nothing is built here. The page waits for onEnter, which leaves time to call setTabIndex on the
// new scene first.
bool SC_ShiJing::init()
{
    return true;
}

sceneState_t SC_ShiJing::GetSceneState()
{
    return SS_ShiJing;
}

// Gives the lazy list its turn each time the scene updates, so the built rows can follow the
// scroll position.
void SC_ShiJing::UpdateScene(float)
{
    m_rows.refresh();
}

// Takes an SJ_ state, not a tab number. It has to be called before onEnter, which reads the value
// once; later calls do not switch the tab.
void SC_ShiJing::setTabIndex(int state)
{
    m_requestedTab = state;
}

void SC_ShiJing::onEnter()
{
    // Comes first because everything below reaches its widgets through m_page.
    buildPage();
    lookUpRecruitWidgets();
    fitListPanel();
    ViewHelper::attachTo(m_page->GetUIWidget(kTitle), ViewHelper::kAttachCentre);
    Info(false);
    // Has to follow Info(false), which turns touch on for the list; this call turns it off again
    // and hides the list behind the recruit panel.
    XunFang(true);
    for (const char* name : kDrawButtons)
    {
        // The draws stay dead until onRecvExplorationTime has their state, since before that
        // neither the cost nor the free draws are known.
        button(name)->setTouchEnabled(false);
        button(name)->setPressedActionEnabled(true);
    }
    SceneRevise(kRecruitTab);
    addChild(m_page);
    titleButtons();
    // A null sender selects the first tab. The captions are already set at this point, so the
    // border goes on the finished title.
    ButtonMode(nullptr);
    attachSharedLayers();
    widgetOf<UIImageView>(m_page, kFourthOffer)->loadTexture(Helper::imagePath(kOfferPaid));
    widgetOf<UIImageView>(m_page, kFifthOffer)->loadTexture(Helper::imagePath(kOfferPaid));
    m_recharge = button(kRechargeButton);
    // The recharge button takes no touch until onRecvRechargeList has dressed it.
    m_recharge->setTouchEnabled(false);
    // The labels must exist before the state of the draws arrives, because that reply writes into
    // them.
    makeRecruitLabels();
    SceneBase::onEnter();
    // Each observer is added before the request it answers, so a quick reply still finds its
    // handler.
    MessageCenter* center = MessageCenter::getInstance();
    center->addObserver(this, ReplyEvent::kStoresCreate, message_selector(SC_ShiJing::on_recv_buy_item));
    center->addObserver(this, ReplyEvent::kPackagesCreate, message_selector(SC_ShiJing::on_recv_buy_gift));
    center->addObserver(this, ReplyEvent::kExplorationsCreate, message_selector(SC_ShiJing::onRecvExploration));
    center->addObserver(this, ReplyEvent::kExplorationsIndex, message_selector(SC_ShiJing::onRecvExplorationTime));
    Client::getInstance()->request_explorations();
    center->addObserver(this, ReplyEvent::kRechargesIndex, message_selector(SC_ShiJing::onRecvRechargeList));
    Client::getInstance()->request_recharges();
    if (ShareLayerManager* shared = ShareLayerManager::m_ptr)
    {
        ViewHelper::attachTo(shared->GetLayer(SL_SelfInfoBoard), ViewHelper::kAttachTop);
        ViewHelper::attachTo(shared->GetLayer(SL_Recharge), ViewHelper::kAttachCentre);
    }
    ViewHelper::attachTo(m_page, ViewHelper::kAttachCentre);
    GuideLayer::getInstance()->startGuide(kMarketGuideStep);
    openRequestedTab();
    registerArmature("shouchong_glow");
    registerArmature("shouchong_star");
}

void SC_ShiJing::buildPage()
{
    m_page = new LayerBase(ResManager::GetSingletonPtr()->GetJsonPath(kLayout));
    // The check runs over the whole declaration before any widget is used, so a layout that lacks
    // one is reported by the widget's name rather than through a null pointer later.
    for (const LayoutWidget& declared : layoutDeclaration().widgets)
    {
        MissingResource::require(m_page->GetUIWidget(declared.name.c_str()) != nullptr, m_page->getLayoutFile(),
                                 declared.name + " is missing");
    }
    m_list = widgetOf<UIDragPanel>(m_page, kListPanel);
    // Rows take their x from the board in the layout, so moving the board there moves the rows
    // with it.
    m_listX = m_page->GetUIWidget(kListBoard)->getPosition().x;
    // Rows are made through this callback when the list needs them, not when a tab opens. It
    // captures the scene, so m_rows must not call it once the scene is gone.
    m_rows.attach(m_list, [this](size_t index) { return buildRow(index); });
    m_note.attach(m_list);
}

// On a taller screen the list grows by the extra height and stays centred.
void SC_ShiJing::fitListPanel()
{
    m_list->setDirection(DRAGPANEL_DIR_VERTICAL);
    m_list->setTouchEnabled(false);
    m_list->setVisible(false);
    m_list->setBounceEnabled(true);
    const float extra = extraHeight();
    const CCSize size = m_list->getSize();
    m_list->setSize(CCSize(size.width, size.height + extra));
    // Moving down by half the growth keeps the middle in place: with 176 extra the list becomes
    // 176 higher and sits 88 lower.
    m_list->setPosition(m_list->getPosition() - CCPoint(0, extra / 2));
}

void SC_ShiJing::titleButtons()
{
    for (size_t i = 0; i < sizeof(_btn_typeface) / sizeof(_btn_typeface[0]); ++i)
    {
        UIButton* titled = button(_btn_typeface[i]);
        titled->setTitleFontName(GameFont::kHeading);
        titled->setTitleText(Helper::textOf(_btn_text[i]));
        titled->setTitleFontSize(kTitleSize);
    }
}

void SC_ShiJing::attachSharedLayers()
{
    if (ShareLayerManager* shared = ShareLayerManager::m_ptr)
    {
        shared->AddLayer(this, SL_SelfInfoBoard, CCPoint(0, 0), 0);
        shared->AddLayer(this, SL_MainLabel, CCPoint(0, 0), 0);
    }
}

// Entering opens the tab asked for as a press of it would, click included.
void SC_ShiJing::openRequestedTab()
{
    PlayMusicMgr::playClick();
    switch (m_requestedTab)
    {
    case SJ_LiBao:
        showTab(kPackagesTab);
        break;
    case SJ_DaoJu:
        showTab(kItemsTab);
        break;
    default:
        showTab(kRecruitTab);
        break;
    }
}

// Switches to tab 1, 2 or 3; the number indexes kTabButtons, so callers must stay in that range.
// The old rows go first, then the background changes, and m_state is set before the tab's own
// method fills the page.
void SC_ShiJing::showTab(int tab)
{
    ButtonMode(button(kTabButtons[tab - 1]));
    emptyList();
    SceneRevise(tab);
    switch (tab)
    {
    case kPackagesTab:
        m_state = SJ_LiBao;
        LiBao(false);
        break;
    case kItemsTab:
        m_state = SJ_DaoJu;
        DaoJu(false);
        break;
    default:
        m_state = SJ_XunFang;
        XunFang(true);
        break;
    }
}

// Needs the built page. The draw buttons get their draw number as tag, which OnTouchBuy reads
// back, and btn_Buy shares OnTouchSureBuy with the buy buttons of the list rows.
void SC_ShiJing::MapTouchKey()
{
    for (int draw = 1; draw <= ShiJingDraws::kDraws; ++draw)
    {
        button(kDrawButtons[draw - 1])->setTag(draw);
        m_page->MapRelease(kDrawButtons[draw - 1], callfuncO_selector(SC_ShiJing::OnTouchBuy), this);
    }
    for (const char* name : kTabButtons)
    {
        m_page->MapRelease(name, callfuncO_selector(SC_ShiJing::OnTouchPage), this);
    }
    m_page->MapRelease(kRechargeButton, callfuncO_selector(SC_ShiJing::OnTouchRecharge), this);
    m_page->MapRelease("btn_Exit", callfuncO_selector(SC_ShiJing::OnTouchSureExit), this);
    m_page->MapRelease("btn_Buy", callfuncO_selector(SC_ShiJing::OnTouchSureBuy), this);
}

UIButton* SC_ShiJing::button(const char* name)
{
    return widgetOf<UIButton>(m_page, name);
}

// Resets all tabs before highlighting one, so exactly one looks selected whatever was selected
// before. A sender that is null or not a button falls back to the recruit tab.
void SC_ShiJing::ButtonMode(CCObject* sender)
{
    for (const char* name : kTabButtons)
    {
        lowlight(button(name));
    }
    UIButton* selected = dynamic_cast<UIButton*>(sender);
    highlight(selected ? selected : button(kTabButtons[0]));
}

void SC_ShiJing::lowlight(UIButton* tab)
{
    tab->loadTextures(Helper::imagePath(kTabNormal), Helper::imagePath(kTabNormal), "");
    tab->setScale9Enabled(true);
    tab->setSize(kTabSize);
    tab->setTitleColor(kTabTitle);
    // Clears what highlight hung on the title; without this the border would stay on an unselected
    // tab and a second one would be added at the next selection.
    tab->getTitleRenderer()->removeAllChildren();
}

void SC_ShiJing::highlight(UIButton* tab)
{
    tab->loadTextures(Helper::imagePath(kTabSelected), Helper::imagePath(kTabSelected), "");
    tab->setScale9Enabled(true);
    tab->setSize(kSelectedTabSize);
    tab->setTitleColor(kSelectedTabTitle);
    ViewHelper::addTextBorder(tab->getTitleRenderer());
}

// The two list tabs share one background. A number that is no tab leaves the picture as it is.
void SC_ShiJing::SceneRevise(int tab)
{
    UIImageView* background = widgetOf<UIImageView>(m_page, kBackground);
    if (tab == kRecruitTab)
    {
        background->loadTexture(Helper::imagePath(kRecruitBackground));
    }
    else if (tab == kItemsTab || tab == kPackagesTab)
    {
        background->loadTexture(Helper::imagePath(kListBackground));
    }
}

void SC_ShiJing::OnTouchPage(CCObject* sender)
{
    PlayMusicMgr::playClick();
    UIWidget* tab = dynamic_cast<UIWidget*>(sender);
    // While the confirmation panel is open the tabs are ignored, because leaving it restores
    // m_savedState, which has to match the list underneath.
    if (m_state == SJ_Sure || !tab || tab->getTag() < kRecruitTab || tab->getTag() > kPackagesTab)
    {
        return;
    }
    showTab(tab->getTag());
}

// Switches between the recruit panel and the list, which share the page: true shows the recruits,
// false the list. Either way the confirmation panel is closed, so a change of tab cannot leave it
// open.
void SC_ShiJing::XunFang(bool show)
{
    UIWidget* recruit = m_page->GetUIWidget(kRecruitPanel);
    recruit->setVisible(show);
    recruit->setTouchEnabled(show);
    m_list->setVisible(!show);
    m_list->setTouchEnabled(!show);
    UIWidget* sure = m_page->GetUIWidget(kSurePanel);
    sure->setVisible(false);
    sure->setTouchEnabled(false);
}

namespace {

// A price or discount of 0 is accepted; below 0, or with an id the consumable table lacks, the
// entry is logged and dropped. Rows can therefore look up their id's name, picture and text
// without checking again.
bool knownShopEntry(const char* kind, int id, int price, int discount)
{
    if (price >= 0 && discount >= 0 && CDataManager::Instance()->GetConsumables(id))
    {
        return true;
    }
    CCLog("market: %s %d left out: a price below 0 or an id no table holds", kind, id);
    return false;
}

const char* smallImageOf(int id)
{
    return Helper::imagePath(CDataManager::Instance()->GetImageSById(id));
}

// Frames by star stop at the table's ends: an id of no known star gets the lowest frame.
std::string contentsFrameOf(int id)
{
    // Clamped to 2 through 6 before the offset: star 0 counts as 2 and gives S_wk7.png, star 9
    // counts as 6 and gives S_wk11.png.
    const int star = std::min(std::max(CDataManager::Instance()->GetStartById(id), kLowestStar), kHighestStar);
    return "S_wk" + std::to_string(star + kContentsFrameOffset) + ".png";
}

UILabel* contentsLabel(UIWidget* parent, const std::string& text, const CCPoint& at)
{
    UILabel* label = UILabel::create();
    label->setAnchorPoint(CCPoint(0, 0));
    label->setFontName(GameFont::kBody);
    label->setFontSize(kContentsTextSize);
    label->setColor(COLOR_TEXT_BROWN);
    label->setText(text.c_str());
    label->setPosition(at);
    parent->addChild(label);
    return label;
}

// Each entry is a frame that carries its icon, name and count as children, so placing the frame
// places them all. The entry's type serves as the id for every table lookup.
UIImageView* contentsEntry(const st_libao_item& entry, const CCPoint& at)
{
    UIImageView* frame = UIImageView::create();
    frame->loadTexture(Helper::imagePath(contentsFrameOf(entry.type).c_str()));
    frame->setPosition(at);
    UIImageView* icon = ShiJingWidgets::image(frame, nullptr, CCPointZero);
    icon->loadTexture(smallImageOf(entry.type));
    // Icons of ids 1 through 1999 are drawn at 0.8 of their size inside the frame; 2000 and above
    // keep full size.
    if (entry.type >= 1 && entry.type <= kLastSkillId)
    {
        icon->setScale(kSkillIconScale);
    }
    contentsLabel(frame, CDataManager::Instance()->GetNameByID(entry.type), kContentsNameAt);
    contentsLabel(frame, CheckedFormat::Text(Helper::textOf(kNoteKey), {entry.num}), kContentsCountAt);
    return frame;
}

} // namespace

// Rows go from the top of a container at least as high as the list panel.
float SC_ShiJing::fitContainer(size_t rows, float rowHeight)
{
    // The container ends up at least 5 higher than the panel even with no rows. The returned
    // height is the one rows are measured down from.
    const float height = std::max(rowHeight * static_cast<float>(rows), m_list->getSize().height + kListSlack);
    m_list->setInnerContainerSize(CCSize(m_list->getInnerContainerSize().width, height));
    return height;
}

// Drops the built rows, their data and the note together. Prices go too, so getPriceByID gives 0
// for every id until the next list is filled.
void SC_ShiJing::emptyList()
{
    m_rows.clear();
    m_shopRows.clear();
    m_note.say(0, 0);
}

// Copies the valid entries of a table, up to most of them, and counts all valid ones in received,
// which the caller must start at 0. With most at 100, 120 valid entries and 3 bad ones, it returns
// 100 rows and received ends at 120. A null table gives no rows and leaves the count alone.
template <class Table>
std::vector<SC_ShiJing::ShopRow> SC_ShiJing::knownRows(const Table* table, const char* kind, size_t most,
                                                       size_t& received)
{
    std::vector<ShopRow> shown;
    for (int i = 0; table != nullptr && i < table->get_num(); ++i)
    {
        const auto* entry = table->get_item(i);
        // The order of the tests matters: a rejected entry never reaches the increment, while a
        // valid one past the limit is still counted.
        if (knownShopEntry(kind, entry->gift_type, entry->price, entry->discount) && ++received <= most)
        {
            shown.push_back(ShopRow{entry->gift_type, entry->price, entry->discount, entry->off});
        }
    }
    return shown;
}

// Fills the list in a fixed order: row data and kind first, then the container's height, and the
// row positions last, because building a row reads all of these.
void SC_ShiJing::listRows(std::vector<ShopRow> rows, size_t received, ListKind kind)
{
    m_shopRows = std::move(rows);
    m_listKind = kind;
    // Is given both the rows shown and the rows received, so the two differ when the list was cut
    // short.
    m_note.say(m_shopRows.size(), received);
    const bool items = kind == ListKind::kItems;
    const float height = fitContainer(m_shopRows.size(), items ? kItemRowHeight : kPackageRowHeight);
    m_rows.setEvenRows(m_shopRows.size(), height - (items ? kItemRowTop : kPackageRowTop),
                       items ? kItemRowStep : kPackageRowHeight);
}

UIWidget* SC_ShiJing::buildRow(size_t index)
{
    // Read back from the container instead of being stored, so a row built late while scrolling
    // uses the same height that listRows set.
    const float height = m_list->getInnerContainerSize().height;
    if (m_listKind == ListKind::kItems)
    {
        return addItemRow(m_shopRows[index], index, height);
    }
    return addPackageRow(m_shopRows[index], index, height);
}

void SC_ShiJing::DaoJu(bool)
{
    // Closes the recruit panel and shows the list before it is filled.
    XunFang(false);
    emptyList();
    size_t received = 0;
    std::vector<ShopRow> shown =
        knownRows(item_to_buy_data::instance(), "item", LazyRows::mostRows(kItemRowHeight), received);
    listRows(std::move(shown), received, ListKind::kItems);
}

// Places the row by the same top and step that listRows gave to m_rows; if the two differ, rows
// would appear away from where the lazy list expects them. For example, in a container 2050 high,
// row 2 stands at 2050 - 100 - 406 = 1544.
UIWidget* SC_ShiJing::addItemRow(const ShopRow& item, size_t row, float height)
{
    const int id = item.id;
    CDataManager* tables = CDataManager::Instance();
    S_Item_Data made;
    made.background->setPosition(CCPoint(m_listX, height - kItemRowTop - kItemRowStep * static_cast<float>(row)));
    ShiJingWidgets::write(made.description, tables->GetDesByID(id).c_str(), ShiJingWidgets::kBodySize);
    made.icon->loadTexture(smallImageOf(id));
    made.frame->loadTexture(Helper::getItemBgByStar(tables->GetStartById(id)));
    ShiJingWidgets::write(made.name, tables->GetNameByID(id).c_str(), ShiJingWidgets::kBodySize);
    // The id travels in the tag: OnTouchItem takes it from the frame and OnTouchSureBuy from the
    // button, so neither needs to know the row's index.
    made.frame->setTag(id);
    made.buyButton->setTag(id);
    made.frame->setReleaseListener(this, callfuncO_selector(SC_ShiJing::OnTouchItem));
    made.buyButton->setReleaseListener(this, callfuncO_selector(SC_ShiJing::OnTouchSureBuy));
    made.SetPrice(item.price, item.discount, item.off);
    m_list->addChild(made.background);
    return made.background;
}

void SC_ShiJing::LiBao(bool)
{
    XunFang(false);
    emptyList();
    size_t received = 0;
    std::vector<ShopRow> shown =
        knownRows(gift_bag_data::instance(), "package", LazyRows::mostRows(kPackageRowHeight), received);
    listRows(std::move(shown), received, ListKind::kPackages);
}

UIWidget* SC_ShiJing::addPackageRow(const ShopRow& package, size_t row, float height)
{
    const int id = package.id;
    CDataManager* tables = CDataManager::Instance();
    S_Gift_Data made;
    made.background->setPosition(
        CCPoint(m_listX, height - kPackageRowTop - kPackageRowHeight * static_cast<float>(row)));
    // A package's description is a format with a slot for its price, unlike an item's, which is
    // written as it stands.
    ShiJingWidgets::write(made.description, CheckedFormat::Text(tables->GetDesByID(id), {package.price}).c_str(),
                          ShiJingWidgets::kBodySize);
    made.icon->loadTexture(smallImageOf(id));
    made.frame->loadTexture(Helper::imagePath(kPackageFrame));
    made.frame->setTag(id);
    made.frame->setReleaseListener(this, callfuncO_selector(SC_ShiJing::OnTouchItem));
    made.buyButton->setTag(id);
    made.buyButton->setReleaseListener(this, callfuncO_selector(SC_ShiJing::OnTouchSureBuy));
    ShiJingWidgets::showPrice(made.prices[0], package.price);
    ShiJingWidgets::showPrice(made.prices[1], package.discount);
    ShiJingWidgets::write(made.hiddenNote, CheckedFormat::Text(Helper::textOf(kNoteKey), {kPackageNoteFigure}).c_str(),
                          ShiJingWidgets::kBodySize);
    made.hiddenNote->setVisible(false);
    ShiJingWidgets::write(made.name, tables->GetNameByID(id).c_str(), kPackageNameSize);
    m_list->addChild(made.background);
    return made.background;
}

// The listed price covers the whole list, built rows or not: a row's buy button may be
// pressed after the row was let go and built again. An id listed twice goes by its last row.
int SC_ShiJing::getPriceByID(int id) const
{
    const auto row =
        std::find_if(m_shopRows.rbegin(), m_shopRows.rend(), [id](const ShopRow& shop) { return shop.id == id; });
    // A purchase is charged at the discount, not at the price field beside it. An id that is not
    // in the current list gives 0.
    return row != m_shopRows.rend() ? row->discount : 0;
}

void SC_ShiJing::OnTouchItem(CCObject* sender)
{
    PlayMusicMgr::playClick();
    UIWidget* frame = dynamic_cast<UIWidget*>(sender);
    // Details open from the item and package lists alone. A second press while the panel is open
    // is dropped, since it would overwrite m_savedState with SJ_Sure and lose the way back to the
    // tab.
    if (m_state == SJ_XunFang || m_state == SJ_Sure || !frame)
    {
        return;
    }
    m_savedState = m_state;
    m_state = SJ_Sure;
    m_selectedId = frame->getTag();
    Info(true);
    // Takes the saved tab because m_state already says SJ_Sure here.
    SureInfo(m_savedState);
}

void SC_ShiJing::SureInfo(int tab)
{
    // The panel's button now carries the id just as a row's button does, which lets one handler
    // serve both.
    button("btn_Buy")->setTag(m_selectedId);
    UIDragPanel* details = widgetOf<UIDragPanel>(m_page, kSureList);
    // The panel is reused for every selection, so the previous details have to go before new ones
    // are added.
    details->removeAllChildren();
    if (tab == SJ_LiBao)
    {
        showPackageContents();
    }
    else if (tab == SJ_DaoJu)
    {
        showItemDetail();
    }
}

// The contents list runs from the top of the panel's list; a short one keeps the list's
// own height.
void SC_ShiJing::showPackageContents()
{
    const st_libao* contents = XmlLibao::getInstance()->getLibaoByType(m_selectedId);
    // A package without known contents leaves the details empty; the panel itself is already open
    // by then.
    if (!contents || contents->items.empty())
    {
        return;
    }
    UIDragPanel* details = widgetOf<UIDragPanel>(m_page, kSureList);
    // Three entries make 375, more than 320, so the container is 375 high and the entries stand at
    // 313, 188 and 63. Two entries make 250, and the container gets the minimum of 322.
    const float height = kContentsRow * contents->items.size();
    details->setInnerContainerSize(CCSize(kContentsWidth, height <= kContentsFitHeight ? kContentsMinHeight : height));
    for (size_t j = 0; j < contents->items.size(); ++j)
    {
        details->addChild(contentsEntry(contents->items[j], CCPoint(kContentsX, height - kContentsTop - kContentsRow * j)));
    }
}

void SC_ShiJing::showItemDetail()
{
    S_ItemInfo detail;
    detail.icon->loadTexture(smallImageOf(m_selectedId));
    ShiJingWidgets::write(detail.text, CDataManager::Instance()->GetDesByID(m_selectedId).c_str(), kItemDetailSize);
    widgetOf<UIDragPanel>(m_page, kSureList)->addChild(detail.picture);
}

void SC_ShiJing::OnTouchSureExit(CCObject*)
{
    PlayMusicMgr::playClick();
    if (m_state == SJ_Sure)
    {
        leaveConfirmation();
    }
}

// Shared by the exit and buy buttons. It hands touch back to the list and returns m_state to the
// tab the panel was opened from.
void SC_ShiJing::leaveConfirmation()
{
    Info(false);
    m_state = m_savedState;
}

void SC_ShiJing::OnTouchSureBuy(CCObject* sender)
{
    PlayMusicMgr::playClick();
    UIWidget* pressed = dynamic_cast<UIWidget*>(sender);
    if (!pressed)
    {
        return;
    }
    // Read before the panel closes. What the press leads to depends on m_state: the panel's button
    // or a row's button on one of the two list tabs.
    const int id = pressed->getTag();
    if (m_state == SJ_Sure)
    {
        // After this call m_state is the tab beneath the panel again, and the test and the bulk
        // panel's kind below rely on that.
        leaveConfirmation();
        if (id >= kFirstPanelPackage && id <= kLastPanelPackage)
        {
            Client::getInstance()->request_buy_gift(id, kOnePackage);
            return;
        }
        // No package range is promised: any other package opens the bulk panel, whose OK
        // then only closes.
        if (m_state == SJ_LiBao)
        {
            CCLog("market: package %d outside %d-%d opens the bulk panel, which does not buy it", id,
                  kFirstPanelPackage, kLastPanelPackage);
        }
        openBulkPurchase(id, m_state);
    }
    else if (m_state == SJ_LiBao)
    {
        // Checked before sending, so a purse that cannot pay leads to the recharge prompt instead
        // of a request. Gold exactly equal to the price is enough.
        if (PlayerRecord::GetSingletonPtr()->getGoldNum() < getPriceByID(id))
        {
            xe::AlertRecharge::getInstance()->show();
            return;
        }
        Client::getInstance()->request_buy_gift(id, kOnePackage);
    }
    else if (m_state == SJ_DaoJu)
    {
        openBulkPurchase(id, SJ_DaoJu);
    }
}

void SC_ShiJing::openBulkPurchase(int id, int kind)
{
    // If the layer cannot be made, the press has no further effect. It is given its id, unit price
    // and kind before it joins the running scene.
    BuyBulkLayer* bulk = createNode<BuyBulkLayer>();
    if (!bulk)
    {
        return;
    }
    bulk->setBuyInfo(id, getPriceByID(id), kind);
    CCDirector::sharedDirector()->getRunningScene()->addChild(bulk);
}

// Reports the purchase and refreshes the player's own display; unlike on_recv_buy_gift it takes no
// gold off itself.
void SC_ShiJing::on_recv_buy_item(void*)
{
    MessageLayer::show(Helper::textOf(kBoughtKey), 0);
    if (ShareLayerManager::m_ptr)
    {
        ShareLayerManager::m_ptr->setSelfInfo();
    }
}

// The package, its place in the list and its gold change only now that the server sold it.
void SC_ShiJing::on_recv_buy_gift(void* data)
{
    const game::m_packages_create* bought = replyOf<game::m_packages_create>(data);
    // A reply that cannot be read or that names no package leaves the purse and the lists
    // untouched.
    if (!bought || bought->gifts_size() == 0)
    {
        return;
    }
    MessageLayer::show(Helper::textOf(kBoughtKey), 0);
    PlayerRecord* player = PlayerRecord::GetSingletonPtr();
    for (const game::Gift& gift : bought->gifts())
    {
        Consumable* package = new Consumable(gift.gift_type());
        package->setCount(gift.num());
        package->setUniqueId(gift.id());
        player->addConsumable(package);
        if (gift_bag_data* bags = gift_bag_data::instance())
        {
            bags->remove_item(gift.gift_type());
        }
        // Multiplied in 64 bits, since a price times a count can exceed an int: 60000 * 50000 is
        // 3000000000. Saturate then brings the new balance back into the purse's range.
        const long long cost = static_cast<long long>(getPriceByID(gift.gift_type())) * gift.num();
        player->setGoldNum(RecordMath::Saturate(static_cast<long long>(player->getGoldNum()) - cost));
    }
    // The player's records are already updated by now; without a page there is just nothing to
    // redraw.
    if (!m_list)
    {
        return;
    }
    if (ShareLayerManager::m_ptr)
    {
        ShareLayerManager::m_ptr->setSelfInfo();
    }
    // Has to come after the loop: it empties and refills m_shopRows, from which the loop still
    // reads the prices, and the new list then lacks the packages removed above.
    LiBao(false);
}

// Opens or closes the confirmation panel and gives the list the opposite touch state, so a drag
// over the open panel does not scroll the rows behind it. Closing turns touch on for the list
// whichever tab is shown, so a caller on the recruit tab must follow it with XunFang(true).
void SC_ShiJing::Info(bool show)
{
    UIWidget* sure = m_page->GetUIWidget(kSurePanel);
    sure->setVisible(show);
    sure->setTouchEnabled(show);
    sure->setPosition(show ? kSureShownAt : kSureHiddenAt);
    if (show)
    {
        // The panel pops in from a tenth of its size to 1.3 in 0.2 seconds and settles at full
        // size 0.15 seconds later.
        sure->setScale(kPopStart);
        sure->runAction(CCSequence::create(CCScaleTo::create(kPopUp, kPopScale), CCScaleTo::create(kPopSettle, 1.0f),
                                           nullptr));
    }
    UIDragPanel* details = widgetOf<UIDragPanel>(m_page, kSureList);
    details->setDirection(DRAGPANEL_DIR_VERTICAL);
    details->setTouchEnabled(show);
    details->setVisible(show);
    m_list->setTouchEnabled(!show);
}

void SC_ShiJing::OnTouchRecharge(CCObject*)
{
    PlayMusicMgr::playClick();
    ShareLayerManager* manager = ShareLayerManager::m_ptr;
    if (!manager)
    {
        return;
    }
    manager->showRecharge(this, kRechargeZOrder);
}

// Only the first list matters: the button is dressed once.
void SC_ShiJing::onRecvRechargeList(void*)
{
    // Leaving the observer in place would let a later list add another glow, shine and star, and
    // start their repeating actions again on top of the old ones.
    MessageCenter::getInstance()->removeObserver(this, ReplyEvent::kRechargesIndex);
    m_recharge->setTouchEnabled(true);
    m_recharge->setZOrder(1);
    m_recharge->setPressedActionEnabled(true);
    m_recharge->loadTextures(Helper::imagePath(kRechargeImage), Helper::imagePath(kRechargeImage), "");
    CCNode* title = m_page->GetUIWidget(kTitle)->getRenderer();
    if (CCArmature* glow = playFirstMovement(CCArmature::create("shouchong_glow"), kPlayLooped))
    {
        glow->setPosition(kGlowPlace);
        title->addChild(glow, 0);
    }
    decorateRechargeButton();
}

// Hangs the effects on the button's renderer, so they move with the button, while the two
// repeating actions run on the scene, whose methods they call.
void SC_ShiJing::decorateRechargeButton()
{
    CCNode* renderer = m_recharge->getRenderer();
    // The sheet has to be in the frame cache first, as the sprite below is made from a frame name.
    CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("res/anim/shaoguang.plist");
    CCAnimation* animation = AnimationHelper::cachedFrameAnimation("cs_shaoguang00%02d.png", 1, 21, 0.2f);
    CCSprite* shine = CCSprite::createWithSpriteFrameName("cs_shaoguang0001.png");
    if (animation && shine)
    {
        shine->setPosition(Helper::centreOf(renderer));
        shine->runAction(CCRepeatForever::create(CCAnimate::create(animation)));
        renderer->addChild(shine);
    }
    // The call stands before the delay, so the first sweep comes at once and the others follow
    // every 3 seconds.
    runAction(CCRepeatForever::create(CCSequence::create(
        CCCallFunc::create(this, callfunc_selector(SC_ShiJing::addRepeatAction)), CCDelayTime::create(kShineEvery), nullptr)));
    m_star = CCArmature::create("shouchong_star");
    if (m_star)
    {
        m_star->setPosition(RechargeButtonShine::sparklePlace(0));
        renderer->addChild(m_star);
    }
    runAction(CCRepeatForever::create(CCSequence::create(
        CCCallFunc::create(this, callfunc_selector(SC_ShiJing::changeStar)), CCDelayTime::create(kSparkleEvery), nullptr)));
}

void SC_ShiJing::addRepeatAction()
{
    RechargeButtonShine::sweep(m_recharge->getRenderer());
}

// Moves the star to the next place, plays it once there and advances the index, which wraps to 0
// after the last place. The index moves on even when the star could not be created.
void SC_ShiJing::changeStar()
{
    if (m_star)
    {
        m_star->setPosition(RechargeButtonShine::sparklePlace(m_starIndex));
        playFirstMovement(m_star, kPlayOnce);
    }
    m_starIndex = (m_starIndex + 1) % kSparklePlaces;
}

// Keeps the cost panels and free badges by index, because showOffer needs them on every tick of
// the timer.
void SC_ShiJing::lookUpRecruitWidgets()
{
    for (int i = 0; i < ShiJingDraws::kDraws; ++i)
    {
        m_costPanels[i] = widgetOf<Layout>(m_page, kCostPanels[i]);
        m_freeBadges[i] = widgetOf<UIImageView>(m_page, kFreeBadges[i]);
    }
}

// Makes a clock and a status for each draw, blank until the server's state arrives. The first
// clock also serves as the sign in setUITimeValue that the labels exist.
void SC_ShiJing::makeRecruitLabels()
{
    UIWidget* recruit = m_page->GetUIWidget(kRecruitPanel);
    for (int i = 0; i < ShiJingDraws::kDraws; ++i)
    {
        UILabel* countdown = UILabel::create();
        countdown->setFontName(kCountdownFont);
        countdown->setFontSize(kLabelSize);
        countdown->setColor(kCountdownColour);
        countdown->setTextAreaSize(kCountdownArea);
        countdown->setTextHorizontalAlignment(kCCTextAlignmentRight);
        countdown->setText("");
        countdown->setPosition(CCPoint(kCountdownX[i], kLabelRow));
        recruit->addChild(countdown);
        m_countdowns[i] = countdown;
        UILabel* status = UILabel::create();
        status->setFontName(GameFont::kHeading);
        status->setFontSize(kLabelSize);
        status->setColor(kStatusColour);
        status->setText("");
        status->setPosition(CCPoint(kCountingStatusX[i], kLabelRow));
        recruit->addChild(status);
        m_statuses[i] = status;
    }
}

void SC_ShiJing::onRecvExplorationTime(void* data)
{
    const game::m_explorations_index* state = replyOf<game::m_explorations_index>(data);
    if (!state)
    {
        return;
    }
    // Has to come before the labels are redrawn, since they read the countdowns from m_draws. An
    // unreadable reply returns above, so it neither changes the state nor enables the draws.
    m_draws.mirror(*state);
    // The second and third draws have a picture of their own that changes with the server's flag:
    // set shows the paid picture, clear the free one.
    widgetOf<UIImageView>(m_page, kFourthOffer)
        ->loadTexture(Helper::imagePath(state->exploration_pay_2() ? kOfferPaid : kFourthOfferFree));
    widgetOf<UIImageView>(m_page, kFifthOffer)
        ->loadTexture(Helper::imagePath(state->exploration_pay_3() ? kOfferPaid : kFifthOfferFree));
    setUITimeValue();
    enableDraws();
}

void SC_ShiJing::enableDraws()
{
    for (const char* name : kDrawButtons)
    {
        button(name)->setTouchEnabled(true);
    }
}

void SC_ShiJing::OnTouchBuy(CCObject* sender)
{
    PlayMusicMgr::playClick();
    UIWidget* pressed = dynamic_cast<UIWidget*>(sender);
    // The tag is checked before it is used, as costOf and the later booking both take it as a draw
    // number.
    if (m_state != SJ_XunFang || !pressed || !ShiJingDraws::isDraw(pressed->getTag()))
    {
        return;
    }
    const int draw = pressed->getTag();
    // The cost is fixed at the press and kept for the reply. Asking again later could give another
    // answer, because a countdown may run out while the request is under way.
    m_pendingCost = m_draws.costOf(draw);
    // A free draw costs 0 and skips the purse check. For a paid one, gold equal to the cost
    // passes.
    if (m_pendingCost > 0 && PlayerRecord::GetSingletonPtr()->getGoldNum() < m_pendingCost)
    {
        xe::AlertRecharge::getInstance()->show();
        return;
    }
    Client::getInstance()->request_explorations(draw, m_pendingCost > 0);
    m_pendingType = draw;
    // Covers the scene until onRecvExploration closes it, with a wait of 5 seconds passed along.
    LoadingLayer::show(kLoadingWithCover, kDrawWaitSeconds);
}

// The gold a paid draw costs leaves the purse only now that the server has drawn.
void SC_ShiJing::onRecvExploration(void* data)
{
    LoadingLayer::close();
    GuideLayer::getInstance()->close(kMarketGuideStep);
    // Asks for the state of the draws afresh; the booking below keeps the display right until that
    // answer replaces it.
    Client::getInstance()->request_explorations();
    // Without its result the draw still ends: the purse and the countdowns follow it.
    const game::m_explorations_create* result = replyOf<game::m_explorations_create>(data);
    ZhaomuResultLayer* layer = result ? createNode<ZhaomuResultLayer>() : nullptr;
    if (layer)
    {
        layer->setData(result);
        layer->show();
    }
    // Books the draw as it was pressed: a cost of 0 counts as a free draw of the pending type,
    // anything else is taken from the purse. With 1000 gold and a cost of 280, the purse ends at
    // 720.
    if (m_pendingCost < 1)
    {
        m_draws.countFreeDraw(m_pendingType);
        m_pendingType = 0;
    }
    else
    {
        PlayerRecord* player = PlayerRecord::GetSingletonPtr();
        player->setGoldNum(RecordMath::Saturate(static_cast<long long>(player->getGoldNum()) - m_pendingCost));
        // Cleared so that the same cost cannot be taken off twice.
        m_pendingCost = 0;
        MessageCenter::getInstance()->pushMessage(GameEvent::kPlayerNumbersChanged, nullptr);
    }
    setUITimeValue();
    if (ShareLayerManager::m_ptr)
    {
        ShareLayerManager::m_ptr->setSelfInfo();
    }
}

void SC_ShiJing::onTimer(float)
{
    setUITimeValue();
}

// Redraws the three offers as they stand this second, then counts the second off.
void SC_ShiJing::setUITimeValue()
{
    // Without labels there is nothing to write on, so the redraw and the count are both skipped.
    if (!m_countdowns[0])
    {
        return;
    }
    bool counting = showFirstDraw();
    for (int draw = 2; draw <= ShiJingDraws::kDraws; ++draw)
    {
        // The call stands left of the || on purpose: the other way round, one counting draw would
        // keep the later ones from being redrawn and counted off.
        counting = showTimedDraw(draw) || counting;
    }
    runTimerWhile(counting);
}

// The first draw has a daily stock of free tries besides its countdown, so it has three looks:
// stock used up, waiting for the next try, or free now. Returns whether its clock was showing.
bool SC_ShiJing::showFirstDraw()
{
    UILabel* status = m_statuses[0];
    UILabel* countdown = m_countdowns[0];
    // Taken before the second is counted off. When the last second is shown the result is still
    // true, so the timer gets one more tick to replace the clock with the free text.
    const bool counting = m_draws.freeDrawsLeft() && m_draws.countdown(1) >= 1;
    // With no free tries left the draw is paid whatever the countdown says, so the clock is hidden
    // and the status moves into the free position.
    if (!m_draws.freeDrawsLeft())
    {
        status->setText(Helper::textOf("A511"));
        status->setPosition(CCPoint(kFreeStatusX[0], kLabelRow));
        countdown->setVisible(false);
        m_draws.countDown(1);
    }
    else if (counting)
    {
        status->setText(Helper::textOf("A581"));
        status->setPosition(CCPoint(kCountingStatusX[0], kLabelRow));
        countdown->setText(ShiJingDraws::clockText(m_draws.countdown(1)).c_str());
        ViewHelper::addTextBorder(countdown);
        countdown->setVisible(true);
        m_draws.countDown(1);
    }
    else
    {
        // Left is the total less the tries used: with a total of 5 and 2 used, the text ends in
        // 3/5.
        status->setText(
            freeText(ShiJingDraws::kFreeFirstDraws - m_draws.freeDrawsUsed(), ShiJingDraws::kFreeFirstDraws).c_str());
        status->setPosition(CCPoint(kFreeStatusX[0], kLabelRow));
        countdown->setVisible(false);
    }
    ViewHelper::addTextBorder(status);
    // Uses the countdown as it stands after the second was counted off, so the offer is priced for
    // what a press would now find.
    showOffer(1, m_draws.countdown(1) >= 1 || !m_draws.freeDrawsLeft());
    return counting;
}

// Draws 2 and 3 have a single free try and no stock, so they are either counting or free, and the
// free text is the fixed 1/1.
bool SC_ShiJing::showTimedDraw(int draw)
{
    UILabel* status = m_statuses[draw - 1];
    UILabel* countdown = m_countdowns[draw - 1];
    const bool counting = m_draws.countdown(draw) >= 1;
    if (counting)
    {
        countdown->setText(ShiJingDraws::clockText(m_draws.countdown(draw)).c_str());
        ViewHelper::addTextBorder(countdown);
        countdown->setVisible(true);
        m_draws.countDown(draw);
        status->setText(Helper::textOf("A581"));
        status->setPosition(CCPoint(kCountingStatusX[draw - 1], kLabelRow));
    }
    else
    {
        countdown->setVisible(false);
        status->setText(freeText(1, 1).c_str());
        status->setPosition(CCPoint(kFreeStatusX[draw - 1], kLabelRow));
    }
    ViewHelper::addTextBorder(status);
    showOffer(draw, m_draws.countdown(draw) >= 1);
    return counting;
}

// The cost panel and the free badge share one flag, so exactly one of the two is visible for a
// draw.
void SC_ShiJing::showOffer(int draw, bool paid)
{
    m_costPanels[draw - 1]->setVisible(paid);
    m_freeBadges[draw - 1]->setVisible(!paid);
}

// The timer stops once nothing counts and starts again as soon as a countdown does.
void SC_ShiJing::runTimerWhile(bool needed)
{
    // m_timerRunning must change together with schedule and unschedule. It makes repeated calls
    // with the same answer do nothing, which matters because each redraw ends here, including
    // those made by the timer itself.
    if (needed && !m_timerRunning)
    {
        schedule(schedule_selector(SC_ShiJing::onTimer), kTimerInterval);
        m_timerRunning = true;
    }
    else if (!needed && m_timerRunning)
    {
        unschedule(schedule_selector(SC_ShiJing::onTimer));
        m_timerRunning = false;
    }
}
