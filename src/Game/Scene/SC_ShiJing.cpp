/*
 * Runs the market page from one loaded layout whose panels are shown, hidden or emptied as the
 * tabs change. onEnter() builds and checks the page first, since nearly everything after it reads
 * m_page or m_list, then puts it in a known state, asks the server for its data and opens the
 * requested tab. A touch on a tab goes through OnTouchPage(), which moves the highlight,
 * background, m_state and visible panel together. The recharge button takes a separate path: it
 * stays disabled until the product list arrives and is then dressed with animations that repeat on
 * the scene.
 */
#include "Game/Scene/RechargeButtonShine.h"
#include "Game/Scene/SC_ShiJing.h"

#include <string>

#include "CCDirector.h"
#include "Common/AnimationHelper.h"
#include "Common/GameFont.h"
#include "Common/Helper.h"
#include "Common/LayerBase.h"
#include "Common/MissingResource.h"
#include "Common/PlayMusicMgr.h"
#include "Common/ResManager.h"
#include "Common/ViewHelper.h"
#include "Editor/Armature/CCArmature.h"
#include "Editor/Armature/animation/CCArmatureAnimation.h"
#include "Editor/Armature/utils/CCArmatureDataManager.h"
#include "Editor/GUI/Layout.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UIDragPanel.h"
#include "Editor/GUI/UIImageView.h"
#include "Game/SLayer/GuideLayer.h"
#include "Game/SLayer/ShareLayerManager.h"
#include "Game/SLayer/ShareRecharge.h"
#include "Game/Scene/SceneMgr.h"
#include "actions/CCActionInterval.h"
#include "actions/CCAnimate.h"
#include "actions/CCCallFunc.h"
#include "actions/CCDelayTime.h"
#include "actions/CCRepeatForever.h"
#include "actions/CCScaleTo.h"
#include "actions/CCSequence.h"
#include "network/Client.h"
#include "network/MessageCenter.h"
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
const char* const kDrawButtons[] = {"btn_yi", "btn_er", "btn_san"};
// Ordered by tab number: tab n sits at index n - 1, so kPackagesTab (3) finds btn_LiBao at index
// 2.
const char* const kTabButtons[] = {"btn_XunFang", "btn_DaoJu", "btn_LiBao"};
const char* const kCostPanels[] = {"pnl_1", "pnl_2", "pnl_3"};
const char* const kFreeBadges[] = {"img_free_1", "img_free_2", "img_free_3"};
// Paired by index with _btn_text: btn_DaoJu at index 1 gets the text A575. Both arrays must keep
// the same length and order, as titleButtons() takes its loop limit from this one alone.
const char* const _btn_typeface[] = {"btn_XunFang", "btn_DaoJu", "btn_LiBao", "btn_Exit", "btn_Buy"};
const char* const _btn_text[] = {"A98", "A575", "A576", "A563", "A583"};

const char kRecruitBackground[] = "PVE23_5.png";
const char kListBackground[] = "BG2.png";
const char kTabNormal[] = "Gy124.png";
const char kTabSelected[] = "Gy125.png";
const char kOfferPaid[] = "SJ24.png";
const char kRechargeImage[] = "SJ11.png";
const CCSize kTabSize(116, 50);
const CCSize kSelectedTabSize(128, 55);
const ccColor3B kTabTitle = {0, 0, 0};
const ccColor3B kSelectedTabTitle = {255, 255, 255};
const CCPoint kSureShownAt(6, -45);
const CCPoint kSureHiddenAt(1000, 1000);
const CCPoint kGlowPlace(242, -24);
constexpr int kTitleSize = 25;
constexpr unsigned int kClickSound = 3;
constexpr int kMarketGuideStep = 5;
constexpr float kDesignHeight = 960.0f;
constexpr int kRechargeListEvent = 168;
// These numbers are compared with the tags of the tab widgets in OnTouchPage(), so the tags in the
// layout must match them. They are not the SJ_ states kept in m_state.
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

void playClick()
{
    PlayMusicMgr::GetSingletonPtr()->PlayEffectByType(kClickSound, false);
}

// Hands back the armature it was given, null included, so a caller can wrap a create call in it
// and test the result once.
CCArmature* playFirstMovement(CCArmature* armature, int loop)
{
    if (armature)
    {
        armature->getAnimation()->playByIndex(kMovementFirst, kDefaultDuration, kDefaultDuration, loop, kDefaultEasing);
    }
    return armature;
}

// The picture and plist carry a 0 after the base name while the export file does not:
// "shouchong_glow" gives shouchong_glow0.png, shouchong_glow0.plist and shouchong_glow.ExportJson.
void registerArmature(const std::string& base)
{
    const std::string sheet = "res/anim/" + base + "0";
    CCArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(
        (sheet + ".png").c_str(), (sheet + ".plist").c_str(), ("res/anim/" + base + ".ExportJson").c_str());
}

// How much taller the window is than the design: 1136 gives 176, 960 gives 0, and a shorter window
// gives a negative number.
float extraHeight()
{
    return CCDirector::sharedDirector()->getWinSize().height - kDesignHeight;
}

} // namespace

// Names the widgets the code reaches for, so that buildPage() can check them against the loaded
// layout. The fixed list holds 11, the loops add 3 draw buttons, 5 titled buttons and 3 pairs of
// cost panel and free badge, 25 in all. A widget newly used in this class belongs here too.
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

SC_ShiJing::SC_ShiJing()
    : m_state(SJ_XunFang)
    , m_savedState(SJ_XunFang)
    , m_list(nullptr)
    , m_page(nullptr)
    , m_requestedTab(SJ_XunFang)
    , m_star(nullptr)
    , m_recharge(nullptr)
    , m_starIndex(0)
{
}

// The product list may not have come by the time the scene dies, so the observer from onEnter()
// can still be registered; left there, the message centre would call a deleted object.
SC_ShiJing::~SC_ShiJing()
{
    MessageCenter::getInstance()->removeAllObservers(this);
}

bool SC_ShiJing::init()
{
    return true;
}

sceneState_t SC_ShiJing::GetSceneState()
{
    return SS_ShiJing;
}

void SC_ShiJing::UpdateScene(float)
{
}

// Takes an SJ_ state, not a tab number. Any value other than the three tab states makes
// openRequestedTab() do nothing, and the page stays on the recruit tab that onEnter() has set up.
void SC_ShiJing::setTabIndex(int state)
{
    m_requestedTab = state;
}

void SC_ShiJing::onEnter()
{
    buildPage();
    fitListPanel();
    ViewHelper::attachTo(m_page->GetUIWidget(kTitle), ViewHelper::kAttachCentre);
    // Info(false) turns touch on for the list panel as a side effect, so XunFang(true) has to
    // follow it to turn that off again while the recruit panel is showing.
    Info(false);
    XunFang(true);
    for (const char* name : kDrawButtons)
    {
        button(name)->setTouchEnabled(false);
        button(name)->setPressedActionEnabled(true);
    }
    SceneRevise(kRecruitTab);
    addChild(m_page);
    titleButtons();
    ButtonMode(nullptr);
    attachSharedLayers();
    static_cast<UIImageView*>(m_page->GetUIWidget(kFourthOffer))->loadTexture(Helper::imagePath(kOfferPaid));
    static_cast<UIImageView*>(m_page->GetUIWidget(kFifthOffer))->loadTexture(Helper::imagePath(kOfferPaid));
    m_recharge = button(kRechargeButton);
    // Stays off until onRecvRechargeList() turns it on, so the recharge screen cannot be opened
    // from here before the products are known.
    m_recharge->setTouchEnabled(false);
    SceneBase::onEnter();
    Client::getInstance()->request_explorations();
    // The observer goes in before the request is sent, so the reply cannot arrive with nobody
    // listening.
    MessageCenter::getInstance()->addObserver(this, kRechargeListEvent, message_selector(SC_ShiJing::onRecvRechargeList));
    Client::getInstance()->request_recharges();
    if (ShareLayerManager* shared = ShareLayerManager::m_ptr)
    {
        ViewHelper::attachTo(shared->GetLayer(SL_SelfInfoBoard), ViewHelper::kAttachTop);
        ViewHelper::attachTo(shared->GetLayer(SL_Recharge), ViewHelper::kAttachCentre);
    }
    ViewHelper::attachTo(m_page, ViewHelper::kAttachCentre);
    GuideLayer::getInstance()->startGuide(kMarketGuideStep);
    openRequestedTab();
    // The armatures are created by these names in onRecvRechargeList() and
    // decorateRechargeButton(), which need their data registered first.
    registerArmature("shouchong_glow");
    registerArmature("shouchong_star");
}

void SC_ShiJing::buildPage()
{
    m_page = new LayerBase(ResManager::GetSingletonPtr()->GetJsonPath(kLayout));
    // Later code uses the results of GetUIWidget() without a null check, so each declared name is
    // checked here, where a missing one can be reported together with its layout file.
    for (const LayoutWidget& declared : layoutDeclaration().widgets)
    {
        MissingResource::require(m_page->GetUIWidget(declared.name.c_str()) != nullptr, m_page->getLayoutFile(),
                                 declared.name + " is missing");
    }
    // Here the type is checked as well as the name, because m_list is used as a drag panel
    // throughout the class.
    m_list = dynamic_cast<UIDragPanel*>(m_page->GetUIWidget(kListPanel));
    if (!m_list)
    {
        MissingResource::stop(m_page->getLayoutFile(), std::string(kListPanel) + " is not a drag panel");
    }
}

// On a taller screen the list grows by the extra height and stays centred.
void SC_ShiJing::fitListPanel()
{
    m_list->setDirection(DRAGPANEL_DIR_VERTICAL);
    m_list->setTouchEnabled(false);
    m_list->setVisible(false);
    m_list->setBounceEnabled(true);
    // With a window 1136 high, extra is 176: the panel grows by 176 and moves down by 88, half the
    // growth, which spreads the gain evenly above and below.
    const float extra = extraHeight();
    const CCSize size = m_list->getSize();
    m_list->setSize(CCSize(size.width, size.height + extra));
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

// Sets the highlight, m_state and panel as OnTouchPage() does for a touch, but starts from the SJ_
// state asked for: SJ_DaoJu (1001) highlights kTabButtons[2 - 1], btn_DaoJu.
void SC_ShiJing::openRequestedTab()
{
    if (m_requestedTab == SJ_LiBao)
    {
        ButtonMode(button(kTabButtons[kPackagesTab - 1]));
        m_state = SJ_LiBao;
        LiBao(false);
    }
    else if (m_requestedTab == SJ_DaoJu)
    {
        ButtonMode(button(kTabButtons[kItemsTab - 1]));
        m_state = SJ_DaoJu;
        DaoJu(false);
    }
    else if (m_requestedTab == SJ_XunFang)
    {
        ButtonMode(button(kTabButtons[kRecruitTab - 1]));
        m_state = SJ_XunFang;
        XunFang(true);
    }
}

// The shared layers are taken off while this scene is still entered, ahead of the base class's own
// exit work.
void SC_ShiJing::onExit()
{
    if (ShareLayerManager::m_ptr)
    {
        ShareLayerManager::m_ptr->RemoveChild(this, SL_All);
    }
    SceneBase::onExit();
}

void SC_ShiJing::MapTouchKey()
{
    // The three tabs share one handler, which tells them apart by the tag of the touched widget.
    for (const char* name : kTabButtons)
    {
        m_page->MapRelease(name, callfuncO_selector(SC_ShiJing::OnTouchPage), this);
    }
    m_page->MapRelease(kRechargeButton, callfuncO_selector(SC_ShiJing::OnTouchRecharge), this);
}

// The cast is unchecked, so the name must belong to a widget that really is a button, and
// buildPage() must have run.
UIButton* SC_ShiJing::button(const char* name)
{
    return static_cast<UIButton*>(m_page->GetUIWidget(name));
}

// Lowlights all three tabs before highlighting one, so the caller need not know which was selected
// before. A null sender, as onEnter() passes, or one that is not a button selects the first tab.
void SC_ShiJing::ButtonMode(CCObject* sender)
{
    playClick();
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
    // Clears what highlight() may have hung on the title; otherwise a tab would keep its border
    // after losing the selection.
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

// Expects a tab number from 1 to 3. The items and packages tabs share one background, and any
// other number leaves the current picture in place.
void SC_ShiJing::SceneRevise(int tab)
{
    UIImageView* background = static_cast<UIImageView*>(m_page->GetUIWidget(kBackground));
    if (tab == kRecruitTab)
    {
        background->loadTexture(Helper::imagePath(kRecruitBackground));
    }
    else if (tab == kItemsTab || tab == kPackagesTab)
    {
        background->loadTexture(Helper::imagePath(kListBackground));
    }
}

// Switches tab on a touch. The sender has to be a widget, since its tag picks the tab, and nothing
// changes while m_state is SJ_Sure, so the page under the confirmation stays as it was.
void SC_ShiJing::OnTouchPage(CCObject* sender)
{
    playClick();
    UIWidget* tab = dynamic_cast<UIWidget*>(sender);
    if (m_state == SJ_Sure || !tab)
    {
        return;
    }
    ButtonMode(sender);
    // Rows of the tab being left go before the new tab is set up, since the items and packages
    // tabs fill the same list panel.
    m_list->removeAllChildren();
    SceneRevise(tab->getTag());
    switch (tab->getTag())
    {
    case kPackagesTab:
        m_state = SJ_LiBao;
        LiBao(false);
        break;
    case kItemsTab:
        m_state = SJ_DaoJu;
        DaoJu(false);
        break;
    case kRecruitTab:
        m_state = SJ_XunFang;
        XunFang(true);
        break;
    default:
        break;
    }
}

// Keeps the recruit panel and the list panel exact opposites in both visibility and touch, so one
// call switches between them: true shows the draws, false shows the list. The confirmation panel
// is closed either way.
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

// The shop's rows come with its lists; the tab shows the list panel they fill.
void SC_ShiJing::DaoJu(bool)
{
    showList();
}

void SC_ShiJing::LiBao(bool)
{
    showList();
}

// Calling XunFang() with false is what reveals the list. Clearing the rows here as well covers
// openRequestedTab(), which does not go through OnTouchPage().
void SC_ShiJing::showList()
{
    XunFang(false);
    m_list->removeAllChildren();
}

// Opens or closes the confirmation panel along with its inner list. The main list takes touches
// exactly when this panel is closed, so a drag on the panel cannot also scroll the rows beneath
// it.
void SC_ShiJing::Info(bool show)
{
    UIWidget* sure = m_page->GetUIWidget(kSurePanel);
    sure->setVisible(show);
    sure->setTouchEnabled(show);
    // A closed panel is moved to (1000, 1000) besides being hidden, so it has to be put back at
    // its shown place on each opening.
    sure->setPosition(show ? kSureShownAt : kSureHiddenAt);
    if (show)
    {
        // The panel pops in: from a tenth of its size it grows to 1.3 times in 0.2 seconds and
        // settles at full size 0.15 seconds later, 0.35 seconds in all. Setting the start scale
        // each time lets a second opening play the same way.
        sure->setScale(kPopStart);
        sure->runAction(CCSequence::create(CCScaleTo::create(kPopUp, kPopScale), CCScaleTo::create(kPopSettle, 1.0f),
                                           nullptr));
    }
    UIDragPanel* details = static_cast<UIDragPanel*>(m_page->GetUIWidget(kSureList));
    details->setDirection(DRAGPANEL_DIR_VERTICAL);
    details->setTouchEnabled(show);
    details->setVisible(show);
    m_list->setTouchEnabled(!show);
}

void SC_ShiJing::OnTouchRecharge(CCObject*)
{
    playClick();
    ShareLayerManager* manager = ShareLayerManager::m_ptr;
    if (!manager)
    {
        return;
    }
    ShareLayer* recharge = manager->GetLayer(SL_Recharge);
    // The shared layer is looked for among this scene's children by its tag, so it is attached on
    // the first tap and later taps just show it again.
    if (!getChildByTag(SL_Recharge))
    {
        manager->AddLayer(this, SL_Recharge, CCPoint(0, 0), 0);
        // Lifted to 99 after being added at 0, which puts it above the page and the other shared
        // layers added at 0.
        recharge->setZOrder(kRechargeZOrder);
    }
    if (ShareRecharge* panel = dynamic_cast<ShareRecharge*>(recharge))
    {
        panel->ReVisiable(true);
    }
}

// Only the first list matters: the button is dressed once.
void SC_ShiJing::onRecvRechargeList(void*)
{
    // Stops listening before doing anything else. A second list would otherwise add another glow
    // and another pair of repeating actions.
    MessageCenter::getInstance()->removeObserver(this, kRechargeListEvent);
    m_recharge->setTouchEnabled(true);
    m_recharge->setZOrder(1);
    m_recharge->setPressedActionEnabled(true);
    m_recharge->loadTextures(Helper::imagePath(kRechargeImage), Helper::imagePath(kRechargeImage), "");
    CCNode* title = m_page->GetUIWidget(kTitle)->getRenderer();
    // The glow hangs on the title's renderer, so kGlowPlace is measured in the title's own
    // coordinates and the glow moves with the title. If the armature cannot be created, the button
    // is still dressed without it.
    if (CCArmature* glow = playFirstMovement(CCArmature::create("shouchong_glow"), kPlayLooped))
    {
        glow->setPosition(kGlowPlace);
        title->addChild(glow, 0);
    }
    decorateRechargeButton();
}

// Adds a looping shine and the star to the button, and starts two repeating actions for the sweep
// and the sparkle. Those actions run on the scene, not on the button, because their callbacks are
// methods of the scene.
void SC_ShiJing::decorateRechargeButton()
{
    CCNode* renderer = m_recharge->getRenderer();
    // The frames have to be in the cache before the animation and the sprite below look them up by
    // name. The pattern turns 1 into cs_shaoguang0001.png, the same frame the sprite is created
    // with.
    CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("res/anim/shaoguang.plist");
    CCAnimation* animation = AnimationHelper::cachedFrameAnimation("cs_shaoguang00%02d.png", 1, 21, 0.2f);
    CCSprite* shine = CCSprite::createWithSpriteFrameName("cs_shaoguang0001.png");
    if (animation && shine)
    {
        shine->setPosition(Helper::centreOf(renderer));
        shine->runAction(CCRepeatForever::create(CCAnimate::create(animation)));
        renderer->addChild(shine);
    }
    // The call comes before the delay, so the first sweep does not wait; the next ones follow
    // every 3 seconds.
    runAction(CCRepeatForever::create(CCSequence::create(
        CCCallFunc::create(this, callfunc_selector(SC_ShiJing::addRepeatAction)), CCDelayTime::create(kShineEvery), nullptr)));
    // The button's renderer owns the star once it is added. m_star is a plain pointer for
    // changeStar(), and stays null if the armature could not be created.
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

// Moves the star, replays its movement once, then advances the index, so m_starIndex names the
// next place and not the one showing. It runs 0, 1, 2, 0, and at 0.9 seconds a step a full round
// takes 2.7 seconds. The index advances even without a star.
void SC_ShiJing::changeStar()
{
    if (m_star)
    {
        m_star->setPosition(RechargeButtonShine::sparklePlace(m_starIndex));
        playFirstMovement(m_star, kPlayOnce);
    }
    m_starIndex = (m_starIndex + 1) % kSparklePlaces;
}
