/*
 * Runs the altar scene, where the player gives heroes and souls to raise the level of a beast. The
 * overview shows each beast's figures from the player record; opening one switches to the upgrade
 * view, where a touched piece goes to the board and its experience is added to m_total alone. Sure
 * sends the board's lists to the server, and the reply is what takes the pieces out of the record
 * and writes m_total into it. Leaving the view without sending drops the choice, because the next
 * opening reads the total from the record again.
 */
#include "Game/Scene/altar/SC_KouJue.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

#include "CCDirector.h"
#include "Common/CheckedFormat.h"
#include "Common/GameFont.h"
#include "Common/Helper.h"
#include "Common/LayerBase.h"
#include "Common/PlayMusicMgr.h"
#include "Common/RandomSource.h"
#include "Common/ResManager.h"
#include "Common/ViewHelper.h"
#include "Common/WidgetOf.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UIDragPanel.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UILabel.h"
#include "Editor/GUI/UILoadingBar.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/SLayer/AlertTrueOrCancel.h"
#include "Game/SLayer/GuideLayer.h"
#include "Game/SLayer/MessageLayer.h"
#include "Game/SLayer/shared/ShareLayerManager.h"
#include "Game/SLayer/ToastLayer.h"
#include "Game/Scene/altar/KouJueBeast.h"
#include "Game/Scene/altar/KouJueShine.h"
#include "Game/Scene/SceneMgr.h"
#include "actions/CCFadeOut.h"
#include "label_nodes/CCLabelTTF.h"
#include "network/Client.h"
#include "network/MessageCenter.h"
#include "network/MessageObserver.h"
#include "network/ReplyEvent.h"
#include "sprite_nodes/CCSprite.h"
#include "support/CCPointExtension.h"

using namespace engine2d;
using namespace engine2d::extension;

// Set once a hero or soul of four stars or more has been given, and makes Sure ask before it
// sends. It is a global and outlives the scene, so entering and leaving both clear it.
bool S__choose_star4 = false;

namespace {

const char kLayout[] = "KouJue.json";
const char kBackground[] = "JT30.png";
const char kSuccessPicture[] = "Gy85.png";
const char kCaptionPicture[] = "res/JT2.png";
const char kSelectPanel[] = "KouJue_Select";
const char kUpdatePanel[] = "KouJue_Update";
const char kMessage[] = "KouJue_Message";
const char kTitle[] = "KouJue_Title";
const char kTitleImage[] = "Title_Image";
const char kSkillFrame[] = "Skill_Frame";
const char kLight[] = "Img_light";
const char kBar[] = "Update_Loading";
const char kName[] = "Text_Name";
const char kLevelName[] = "Text_Level";
const char kLevelLabel[] = "txt_level";
const char kExpLabel[] = "txt_exp";
const char kLeftPanel[] = "Drag_Left";
const char kRightPanel[] = "Drag_Right";
const char kSure[] = "btn_Sure";
const char kExit[] = "btn_Exit";
const char kMessageSure[] = "msg_sure";
const char kMessageExit[] = "msg_exit";
const char* const kStars[] = {"ImgStar1", "ImgStar2", "ImgStar3", "ImgStar4", "ImgStar5", "ImgStar6"};
// The alert's text keeps the font it was designed with; the font configuration maps it.
const char kAlertFont[] = "Marker Felt";

const float kBackgroundTop = 128.0f;
const float kBarDrop = 15.0f;
const CCPoint kSuccessPosition(310.0f, 750.0f);
// Where the message panel is put while it is hidden.
const CCPoint kParked(1000.0f, 1000.0f);
const CCPoint kCaptionOffset(0.0f, -34.0f);
const CCPoint kCaptionPictureOffset(43.0f, 58.0f);
const CCPoint kValueOffset(70.0f, 0.0f);
const CCPoint kLevelValueOffset(95.0f, 0.0f);
const CCSize kAlertBox(480.0f, 160.0f);
const ccColor3B kYellow = {255, 255, 0};
const float kSelectedScale = 0.8f;
const float kUnselectedScale = 0.5f;
const float kSuccessFade = 2.0f;
const int kButtonTitleSize = 25;
const int kTitleSize = 30;
const int kLabelSize = 24;
const int kAlertFontSize = 24;
// The bar is never drawn emptier than this, even with no experience in the level.
const int kLeastPercent = 3;
const int kInfoZOrder = 1;
const int kTabBarZOrder = 2;
const int kAlertZOrder = 10;
// The guide through the altar.
const int kGuideEnter = 51;
// The steps follow each other through the touch handlers: opening the first beast closes 51 and
// starts 52, touching a soul closes 52 and starts 53, Sure closes 53, and the server's reply
// starts 54.
const int kGuideOpened = 52;
const int kGuideFed = 53;
const int kGuideUpgraded = 54;

GuideLayer* guide()
{
    return GuideLayer::getInstance();
}

std::string number(int value)
{
    return CheckedFormat::Text("%d", {value});
}

// Totals come from the server: a sum past the int range stays at its top.
int saturatedSum(int total, int gain)
{
    // The sum is made in 64 bits, since an int addition could overflow before the comparison:
    // 2147483600 + 100 gives 2147483647. Only the top is held; a negative result is left to
    // levelOf.
    return static_cast<int>(std::min<int64_t>(static_cast<int64_t>(total) + gain, INT_MAX));
}

} // namespace

LayoutDeclaration SC_KouJue::layoutDeclaration()
{
    // Names each widget with the type it is expected to have. The types have to agree with the
    // widgetOf casts further down, so a widget that is looked up differently needs its entry
    // changed as well.
    LayoutDeclaration declaration{"SC_KouJue",
                                  kLayout,
                                  {{kSelectPanel, "Layout"},
                                   {kUpdatePanel, "Layout"},
                                   {kMessage, "Layout"},
                                   {kTitle, "UIButton"},
                                   {kTitleImage, "UIImageView"},
                                   {kSkillFrame, "UIImageView"},
                                   {kLight, "UIImageView"},
                                   {kBar, "UILoadingBar"},
                                   {kName, "UILabel"},
                                   {kLevelName, "UILabel"},
                                   {kLevelLabel, "UILabel"},
                                   {kExpLabel, "UILabel"},
                                   {kLeftPanel, "UIDragPanel"},
                                   {kRightPanel, "UIDragPanel"},
                                   {kSure, "UIButton"},
                                   {kExit, "UIButton"},
                                   {kMessageSure, "UIButton"},
                                   {kMessageExit, "UIButton"}}};
    for (const char* name : kStars)
    {
        declaration.widgets.push_back({name, "UIImageView"});
    }
    for (int type = 0; type < KouJueBeast::kCount; ++type)
    {
        const KouJueBeast* each = KouJueBeast::of(type);
        declaration.widgets.push_back({each->button, "UIButton"});
        declaration.widgets.push_back({each->selector, "UIButton"});
        declaration.widgets.push_back({each->frame, "UIImageView"});
        for (const char* name : {each->currentLabel, each->levelLabel, each->expLabel, each->captions[0],
                                 each->captions[1], each->captions[2]})
        {
            declaration.widgets.push_back({name, "UILabel"});
        }
    }
    return declaration;
}

void SC_KouJue::Register()
{
    SceneMgr::setSceneMaker(SS_KouJue, &SceneMgr::newScene<SC_KouJue>);
}

// A negative total counts as 0 and a negative level from the helper becomes 0, so callers can
// multiply the level by a bonus without checking it.
int SC_KouJue::levelOf(int total)
{
    return std::max(Helper::getAltarLevel(std::max(total, 0)), 0);
}

// No beast is open at first, which m_beast shows as -1. The board gets this scene as the target of
// its touch callbacks, so touched pieces arrive at the two OnTouchDrag methods.
SC_KouJue::SC_KouJue()
    : m_view(kOverview)
    , m_beast(-1)
    , m_layer(nullptr)
    , m_board(this, callfuncO_selector(SC_KouJue::OnTouchDragLeft), callfuncO_selector(SC_KouJue::OnTouchDragRight))
    , m_bar(nullptr)
    , m_success(nullptr)
    , m_shine(nullptr)
    , m_name(nullptr)
    , m_levelCaption(nullptr)
    , m_caption(nullptr)
    , m_values{nullptr, nullptr, nullptr}
    , m_levelLabel(nullptr)
    , m_expLabel(nullptr)
    , m_select(nullptr)
    , m_alertLayer(nullptr)
    , m_selected(0)
    , m_level(0)
    , m_total(0)
{
    RandomSource::seedFromClock();
}

SC_KouJue::~SC_KouJue()
{
    // The alert layer is one of this scene's children; alerts must not land on it any more.
    if (m_alertLayer && xe::Alert::getAlertLayer() == m_alertLayer)
    {
        xe::Alert::setAlertLayer(nullptr);
    }
    // Balances the retain in onEnter; a scene that was never entered has no shine to release.
    if (m_shine)
    {
        m_shine->release();
    }
}

bool SC_KouJue::init()
{
    return true;
}

sceneState_t SC_KouJue::GetSceneState()
{
    return SS_KouJue;
}

void SC_KouJue::UpdateScene(float)
{
}

// m_beast is -1 until a beast is opened and again once the upgrade view is left, so users of this
// test the result for null.
const KouJueBeast* SC_KouJue::beast() const
{
    return KouJueBeast::of(m_beast);
}

UILabel* SC_KouJue::label(const char* name)
{
    return widgetOf<UILabel>(m_layer, name);
}

// Uses m_layer, so it can run only after buildLayer. The four beast buttons are wired here, while
// the selectors that choose between them get their listeners in buildLayer.
void SC_KouJue::MapTouchKey()
{
    m_layer->MapRelease("btn_Ming", callfuncO_selector(SC_KouJue::OnTouchMing), this);
    m_layer->MapRelease("btn_Fang", callfuncO_selector(SC_KouJue::OnTouchFang), this);
    m_layer->MapRelease("btn_Qi", callfuncO_selector(SC_KouJue::OnTouchQi), this);
    m_layer->MapRelease("btn_Gong", callfuncO_selector(SC_KouJue::OnTouchGong), this);
    m_layer->MapRelease(kSure, callfuncO_selector(SC_KouJue::OnTouchSure), this);
    m_layer->MapRelease(kExit, callfuncO_selector(SC_KouJue::OnTouchExit), this);
    m_layer->MapRelease(kMessageSure, callfuncO_selector(SC_KouJue::HintSure), this);
    m_layer->MapRelease(kMessageExit, callfuncO_selector(SC_KouJue::HintExit), this);
}

// May run more than once for the same scene: the choice of sacrifices is cleared each time, but
// the layer and the shine are built on the first entry alone.
void SC_KouJue::onEnter()
{
    S__choose_star4 = false;
    m_board.clearFed();
    ShareLayerManager* shared = ShareLayerManager::m_ptr;
    if (shared)
    {
        shared->AddLayer(this, SL_PlayerInfo, CCPointZero, kInfoZOrder);
        ViewHelper::attachTo(shared->GetLayer(SL_PlayerInfo), ViewHelper::kAttachTop);
    }
    if (!m_layer)
    {
        buildLayer();
    }
    if (shared)
    {
        shared->AddLayer(this, SL_MainLabel, CCPointZero, kTabBarZOrder);
    }
    SceneBase::onEnter();
    MessageCenter::getInstance()->addObserver(this, ReplyEvent::kTeamsUpgrade,
                                              message_selector(SC_KouJue::onRecvJitanUpdate));
    if (!m_shine)
    {
        m_shine = KouJueShine::create(m_layer->GetUIWidget(kLight));
        // create returns an autoreleased object, and the band's repeating action keeps calling it,
        // so the scene holds it until its destructor.
        m_shine->retain();
    }
    guide()->startGuide(kGuideEnter);
}

// keepWidgets has to come first: the later steps use the widget pointers it stores, such as
// m_name, next to which UpdateLayer places the caption.
void SC_KouJue::buildLayer()
{
    CCSprite* background = CCSprite::create(Helper::imagePath(kBackground));
    if (background)
    {
        // Anchored at its top left corner, so the picture's upper edge lies 128 below the top of
        // the window: at y = 832 in a window 960 high.
        background->setAnchorPoint(ccp(0.0f, 1.0f));
        background->setPosition(ccp(0.0f, CCDirector::sharedDirector()->getWinSize().height - kBackgroundTop));
        addChild(background);
    }
    m_layer = new LayerBase(ResManager::GetSingletonPtr()->GetJsonPath(kLayout));
    addChild(m_layer);
    ViewHelper::attachTo(m_layer, ViewHelper::kAttachCentre);
    keepWidgets();
    for (int type = 0; type < KouJueBeast::kCount; ++type)
    {
        _updateShowLabel(type);
    }
    const int tags[] = {KouJueBeast::kLife, KouJueBeast::kQi, KouJueBeast::kAttack, KouJueBeast::kDefence};
    for (int type : tags)
    {
        UIWidget* selector = m_layer->GetUIWidget(KouJueBeast::of(type)->selector);
        // The tag carries the beast's type to _onTouchFourBeast, which reads it back to learn what
        // was chosen.
        selector->setTag(type);
        selector->addTouchEventListener(this, toucheventselector(SC_KouJue::_onTouchFourBeast));
    }
    m_selected = KouJueBeast::kLife;
    _updateSelectState();
    Hint(false);
    m_select->setVisible(true);
    for (int type : tags)
    {
        m_layer->GetUIWidget(KouJueBeast::of(type)->selector)->setTouchEnabled(true);
    }
    _updateSelectState();
    // Hides the upgrade panel and both drag panels. This first call also creates the caption,
    // which _updateLabel later needs for its position and text.
    UpdateLayer(false);
    styleButtons();
    ChangeFont();
    m_success = CCSprite::create(Helper::imagePath(kSuccessPicture));
    if (m_success)
    {
        m_success->setPosition(kSuccessPosition);
        m_success->setVisible(false);
        addChild(m_success);
    }
    // Alerts get a layer of their own above the player info and the tab bar, which sit at 1 and 2.
    // It is a child of the scene, hence the check in the destructor.
    m_alertLayer = CCLayer::create();
    addChild(m_alertLayer, kAlertZOrder);
    xe::Alert::setAlertLayer(m_alertLayer);
}

void SC_KouJue::keepWidgets()
{
    for (const char* name : kStars)
    {
        m_layer->GetUIWidget(name)->setVisible(false);
    }
    m_select = m_layer->GetUIWidget(kSelectPanel);
    m_name = label(kName);
    m_levelCaption = label(kLevelName);
    m_levelLabel = label(kLevelLabel);
    m_levelLabel->setFontName(GameFont::kBody);
    m_expLabel = label(kExpLabel);
    m_expLabel->setFontName(GameFont::kBody);
    m_bar = widgetOf<UILoadingBar>(m_layer, kBar);
    // The move is relative to where the layout put the bar, so this must run once per layer; a
    // second call would lower the bar by another 15.
    m_bar->setPosition(ccpAdd(m_bar->getPosition(), ccp(0.0f, -kBarDrop)));
}

void SC_KouJue::styleButtons()
{
    const std::pair<const char*, const char*> titles[] = {{"btn_Ming", "A131"}, {"btn_Fang", "A131"},
                                                          {"btn_Qi", "A131"},   {"btn_Gong", "A131"},
                                                          {kSure, "A174"},      {kExit, "A292"}};
    for (const auto& title : titles)
    {
        UIButton* button = widgetOf<UIButton>(m_layer, title.first);
        button->setTitleFontName(GameFont::kHeading);
        button->setTitleText(Helper::textOf(title.second));
        button->setTitleFontSize(kButtonTitleSize);
    }
}

void SC_KouJue::ChangeFont()
{
    for (int type = 0; type < KouJueBeast::kCount; ++type)
    {
        const KouJueBeast* each = KouJueBeast::of(type);
        for (const char* name : {each->captions[0], each->captions[1], each->captions[2], each->currentLabel,
                                 each->levelLabel, each->expLabel})
        {
            label(name)->setFontName(GameFont::kBody);
        }
    }
    m_name->setFontName(GameFont::kBody);
    m_levelCaption->setFontName(GameFont::kBody);
}

// Fills a beast's overview labels from the record, not from m_total, so sacrifices that are only
// chosen do not show here. With a bonus of 20 per level, a beast at level 3 shows 60.
void SC_KouJue::_updateShowLabel(int type)
{
    const KouJueBeast* each = KouJueBeast::of(type);
    PlayerRecord* record = PlayerRecord::GetSingletonPtr();
    if (!each || !record)
    {
        return;
    }
    const int total = each->total(*record);
    const int level = levelOf(total);
    label(each->levelLabel)->setText(number(level).c_str());
    label(each->currentLabel)->setText(number(level * each->bonus).c_str());
    const std::string exp =
        CheckedFormat::Text("%d / %d", {Helper::getAlterCurrentExp(total), Helper::getAlterLevelExp(level)});
    label(each->expLabel)->setText(exp.c_str());
}

// The event type is ignored, so the selection changes with the first event of a touch; the later
// ones just select the same beast again.
void SC_KouJue::_onTouchFourBeast(CCObject* sender, TouchEventType)
{
    UIWidget* selector = dynamic_cast<UIWidget*>(sender);
    if (!selector || !KouJueBeast::of(selector->getTag()))
    {
        return;
    }
    m_selected = selector->getTag();
    _updateSelectState();
}

// Only the chosen beast's button takes touches, so a beast is opened in two steps: its selector
// first, then its button.
void SC_KouJue::_updateSelectState()
{
    for (int type = 0; type < KouJueBeast::kCount; ++type)
    {
        const KouJueBeast* each = KouJueBeast::of(type);
        const bool chosen = type == m_selected;
        m_layer->GetUIWidget(each->selector)->setScale(chosen ? kSelectedScale : kUnselectedScale);
        m_layer->GetUIWidget(each->button)->setTouchEnabled(chosen);
        m_layer->GetUIWidget(each->frame)->setVisible(chosen);
    }
}

void SC_KouJue::OnTouchMing(CCObject*)
{
    if (xe::Alert::isShowing())
    {
        return;
    }
    PlayMusicMgr::playClick();
    openBeast(kLife);
    // The guide leads through this beast; the other three buttons leave it untouched.
    guide()->close(kGuideEnter);
    guide()->startGuide(kGuideOpened);
}

void SC_KouJue::OnTouchFang(CCObject*)
{
    if (!xe::Alert::isShowing())
    {
        PlayMusicMgr::playClick();
        openBeast(kDefence);
    }
}

void SC_KouJue::OnTouchQi(CCObject*)
{
    if (!xe::Alert::isShowing())
    {
        PlayMusicMgr::playClick();
        openBeast(kQi);
    }
}

void SC_KouJue::OnTouchGong(CCObject*)
{
    if (!xe::Alert::isShowing())
    {
        PlayMusicMgr::playClick();
        openBeast(kAttack);
    }
}

void SC_KouJue::openBeast(int type)
{
    PlayerRecord* record = PlayerRecord::GetSingletonPtr();
    const int unlock = KouJueBeast::of(type)->unlockLevel();
    // Without a record the beast counts as locked and the player sees the same message, which
    // names the level needed.
    if (!record || record->getLevel() < unlock)
    {
        MessageLayer::show(CheckedFormat::Text(Helper::textOf("A866"), {unlock}).c_str(), 0);
        return;
    }
    // ChangeLayer toggles between the views, so calling it from the upgrade view would close that
    // view instead of opening the beast.
    if (m_view == kOverview)
    {
        ChangeLayer(type);
    }
}

// Switches to the other view, whichever is showing; the type says only which beast is open
// afterwards, -1 on the way back. It is stored first because UpdateLayer reads it through beast().
void SC_KouJue::ChangeLayer(int type)
{
    m_beast = type;
    const bool toUpgrade = m_view == kOverview;
    m_view = toUpgrade ? kUpgradeView : kOverview;
    m_select->setVisible(!toUpgrade);
    for (int each = 0; each < KouJueBeast::kCount; ++each)
    {
        m_layer->GetUIWidget(KouJueBeast::of(each)->selector)->setTouchEnabled(!toUpgrade);
        if (toUpgrade)
        {
            // All the buttons go off for the upgrade view. On the way back _updateSelectState
            // turns on the chosen one alone, which is why nothing is enabled here.
            m_layer->GetUIWidget(KouJueBeast::of(each)->button)->setTouchEnabled(false);
        }
    }
    if (!toUpgrade)
    {
        _updateSelectState();
    }
    UpdateLayer(toUpgrade);
}

// Shows or hides everything that belongs to the upgrade view. m_view and m_beast must be set
// already, because the title, the labels and the pieces are filled in for the open beast.
void SC_KouJue::UpdateLayer(bool show)
{
    UIWidget* update = m_layer->GetUIWidget(kUpdatePanel);
    update->setVisible(show);
    update->setTouchEnabled(show);
    if (!m_caption)
    {
        placeCaption();
    }
    if (show)
    {
        _initLevelAndExp();
    }
    // The drag panels are switched one by one along with the update panel, both their visibility
    // and their touches.
    for (const char* name : {kRightPanel, kLeftPanel})
    {
        UIDragPanel* panel = widgetOf<UIDragPanel>(m_layer, name);
        panel->setDirection(DRAGPANEL_DIR_VERTICAL);
        panel->setVisible(show);
        panel->setTouchEnabled(show);
    }
    if (show && m_view == kUpgradeView && beast())
    {
        widgetOf<UIImageView>(m_layer, kTitleImage)
            ->loadTexture(Helper::imagePath(beast()->titlePicture));
        UIButton* title = widgetOf<UIButton>(m_layer, kTitle);
        title->setTitleFontName(GameFont::kBody);
        title->setTitleText(Helper::textOf("A135"));
        title->setTitleFontSize(kTitleSize);
        _updateLabel();
        // Reads the total afresh and lays the pieces out again, so each opening starts with
        // nothing given.
        ResetPiece();
    }
    m_layer->GetUIWidget(kSkillFrame)->setVisible(false);
}

void SC_KouJue::placeCaption()
{
    m_caption = UILabel::create();
    m_caption->setAnchorPoint(ccp(0.0f, 0.5f));
    m_caption->setFontSize(kLabelSize);
    m_caption->setFontName(GameFont::kBody);
    const CCPoint place = ccpAdd(m_name->getPosition(), kCaptionOffset);
    m_caption->setPosition(place);
    m_name->getParent()->addChild(m_caption);
    UIImageView* picture = UIImageView::create();
    picture->loadTexture(kCaptionPicture);
    // Measured from the caption, which is itself 34 below the name, so the picture ends up 43 to
    // the right of the name and 58 - 34 = 24 above it.
    picture->setPosition(ccpAdd(place, kCaptionPictureOffset));
    m_name->getParent()->addChild(picture);
}

// Anchored at its left edge, so a longer number grows to the right and keeps its distance from the
// caption. It joins the parent of m_name because the positions passed in are taken from widgets
// placed there.
UILabel* SC_KouJue::valueLabel(const CCPoint& position)
{
    UILabel* value = UILabel::create();
    value->setAnchorPoint(ccp(0.0f, 0.5f));
    value->setFontSize(kLabelSize);
    value->setFontName(GameFont::kBody);
    value->setPosition(position);
    m_name->getParent()->addChild(value);
    return value;
}

void SC_KouJue::_initLevelAndExp()
{
    PlayerRecord* record = PlayerRecord::GetSingletonPtr();
    // Reading the record again discards whatever chosen pieces had added to m_total.
    m_total = beast() && record ? beast()->total(*record) : 0;
    m_level = levelOf(m_total);
}

void SC_KouJue::_updateLabel()
{
    // The value labels are made on the first call and reused later; a call per refresh without
    // this test would stack new labels over the old ones.
    if (!m_values[0])
    {
        m_values[0] = valueLabel(ccpAdd(m_name->getPosition(), kValueOffset));
        m_values[1] = valueLabel(ccpAdd(m_caption->getPosition(), kValueOffset));
        m_values[2] = valueLabel(ccpAdd(m_levelCaption->getPosition(), kLevelValueOffset));
        const std::pair<UILabel*, const char*> captions[] = {{m_name, "A297"}, {m_caption, "A296"}, {m_levelCaption, "A249"}};
        for (const auto& caption : captions)
        {
            caption.first->setColor(kYellow);
            caption.first->setText(Helper::textOf(caption.second));
        }
    }
    if (!beast())
    {
        return;
    }
    const std::string attribute = Helper::textOf(beast()->attributeKey);
    m_values[0]->setText(number(m_level).c_str());
    m_values[1]->setText((attribute + number(m_level * beast()->bonus)).c_str());
    // The three values are the level, the bonus it gives now and the bonus of the next level. With
    // a bonus of 10 per level, level 4 shows 4, then 40 and 50 after the attribute's name.
    m_values[2]->setText((attribute + number((m_level + 1) * beast()->bonus)).c_str());
}

// Brings the level, the labels and the bar in line with m_total. m_level is derived here, so each
// change of m_total by a sacrifice is followed by a call.
void SC_KouJue::updateUI()
{
    m_level = levelOf(m_total);
    const int current = Helper::getAlterCurrentExp(m_total);
    const int need = Helper::getAlterLevelExp(m_level);
    m_levelLabel->setText(number(m_level).c_str());
    ViewHelper::addTextBorder(m_levelLabel);
    m_expLabel->setText(CheckedFormat::Text("%d /%d", {current, need}).c_str());
    ViewHelper::addTextBorder(m_expLabel);
    // The last level may hold more than it needs; a level without a need shows full.
    const int64_t percent = need > 0 ? static_cast<int64_t>(current) * 100 / need : 100;
    // Held between 3 and 100: 50 of 200 gives 25, 1 of 200 gives 0 and shows as 3, and 300 of 200
    // gives 150 and shows as 100. The product is taken in 64 bits so a large experience cannot
    // overflow it.
    m_bar->setPercent(static_cast<int>(std::max<int64_t>(kLeastPercent, std::min<int64_t>(percent, 100))));
    _updateLabel();
}

// Starts the choice over from the record. The board forgets what was given, so the reply handler
// may call this only after consumeFed has used those lists.
void SC_KouJue::ResetPiece()
{
    _initLevelAndExp();
    updateUI();
    m_board.reset(widgetOf<UIDragPanel>(m_layer, kLeftPanel), widgetOf<UIDragPanel>(m_layer, kRightPanel));
}

bool SC_KouJue::fits(int gain) const
{
    PlayerRecord* record = PlayerRecord::GetSingletonPtr();
    // The altar may reach the player's level but not pass it. At player level 20, a gain that
    // brings the beast to 20 is accepted and one that brings it to 21 is refused. m_total already
    // includes the pieces chosen before, so they count too; without a record nothing fits.
    return record && levelOf(saturatedSum(m_total, gain)) <= record->getLevel();
}

void SC_KouJue::OnTouchDragLeft(CCObject* sender)
{
    UIWidget* touched = dynamic_cast<UIWidget*>(sender);
    if (xe::Alert::isShowing() || !touched)
    {
        return;
    }
    PlayMusicMgr::playClick();
    S_Piece_Info* piece = m_board.heroPiece(touched->getTag());
    int gain = 0;
    // The gain is looked up last, so a missing or used piece stops here before the star is even
    // considered.
    if (!piece || !piece->selectable || !KouJuePieceBoard::heroGain(piece->star, gain))
    {
        return;
    }
    if (!fits(gain))
    {
        ToastLayer::show(Helper::textOf("A494"), true);
        return;
    }
    if (piece->star >= 4)
    {
        S__choose_star4 = true;
    }
    // Reached only when the gain fits, so a refused hero stays selectable and the total unchanged.
    m_board.useHero(*piece);
    m_total = saturatedSum(m_total, gain);
    updateUI();
}

void SC_KouJue::OnTouchDragRight(CCObject* sender)
{
    UIWidget* touched = dynamic_cast<UIWidget*>(sender);
    if (xe::Alert::isShowing() || !touched)
    {
        return;
    }
    PlayMusicMgr::playClick();
    guide()->close(kGuideOpened);
    S_Piece_Info* piece = m_board.soulPiece(touched->getTag());
    int gain = 0;
    if (!piece || !KouJuePieceBoard::soulGain(piece->star, gain))
    {
        return;
    }
    // A stack that is used up gives nothing more, yet touching it still moves the guide on. A soul
    // refused for its level returns before that.
    if (piece->selectable)
    {
        if (!fits(gain))
        {
            ToastLayer::show(Helper::textOf("A494"), true);
            return;
        }
        if (piece->star >= 4)
        {
            S__choose_star4 = true;
        }
        _OntouchDragRight(*piece, gain);
    }
    guide()->startGuide(kGuideFed);
}

// Takes a single soul, and gain is the experience of that one soul; a stack of five needs five
// touches to be given whole.
void SC_KouJue::_OntouchDragRight(S_Piece_Info& piece, int gain)
{
    m_board.useSoul(piece);
    m_total = saturatedSum(m_total, gain);
    updateUI();
}

void SC_KouJue::OnTouchSure(CCObject*)
{
    if (xe::Alert::isShowing())
    {
        return;
    }
    PlayMusicMgr::playClick();
    guide()->close(kGuideFed);
    if (m_view != kUpgradeView || !beast())
    {
        return;
    }
    // With a piece of four stars or more among the sacrifices the request waits for the player's
    // answer; otherwise the method behind the alert's confirm button is called directly.
    if (S__choose_star4)
    {
        askToSend();
        return;
    }
    OnTouchAlertOk();
}

void SC_KouJue::askToSend()
{
    // Set again before each alert, so it opens on this scene's layer even if another layer was set
    // since the scene was built.
    xe::Alert::setAlertLayer(m_alertLayer);
    xe::AlertTrueOrCancel* alert = xe::AlertTrueOrCancel::create(
        this, callfunc_selector(SC_KouJue::OnTouchAlertOk), callfunc_selector(SC_KouJue::OnTouchAlertCancel));
    if (!alert)
    {
        return;
    }
    const CCSize window = CCDirector::sharedDirector()->getWinSize();
    CCLabelTTF* text = CCLabelTTF::create(Helper::textOf("A255"), kAlertFont, kAlertFontSize, kAlertBox,
                                          kCCTextAlignmentCenter);
    text->setPosition(ccp(window.width / 2.0f, window.height / 2.0f));
    text->setZOrder(kAlertZOrder);
    ViewHelper::addTextBorder(text);
    alert->addContent(text);
    alert->showAlert();
}

void SC_KouJue::OnTouchAlertOk()
{
    S__choose_star4 = false;
    if (!beast())
    {
        return;
    }
    if (!m_board.hasFed())
    {
        MessageLayer::show(Helper::textOf("A454"), 0);
        return;
    }
    // The board and the record stay as they are until the server answers, because the reply
    // handler takes the pieces out by these same lists.
    Client::getInstance()->request_team_upgrade(beast()->serverType, m_board.fedHeroes(), m_board.fedSouls());
}

// Nothing is undone: the chosen pieces stay given and the flag stays set, so pressing Sure again
// asks again.
void SC_KouJue::OnTouchAlertCancel()
{
}

// Commits the sacrifice, and the order matters. consumeFed needs the board's lists, which
// ResetPiece empties, and the record must receive m_total before ResetPiece reads it back, or the
// new experience would vanish from the view. The overview labels come from the record too, so they
// follow last.
void SC_KouJue::onRecvJitanUpdate(void*)
{
    PlayerRecord* record = PlayerRecord::GetSingletonPtr();
    if (record)
    {
        m_board.consumeFed(*record);
    }
    Hint(false);
    showSuccess();
    _updateLabel();
    _updateRecordCache();
    ResetPiece();
    _updateShowLabel(m_beast);
    guide()->startGuide(kGuideUpgraded);
}

void SC_KouJue::_updateRecordCache()
{
    PlayerRecord* record = PlayerRecord::GetSingletonPtr();
    if (record && beast())
    {
        // Writes the sum built up locally while pieces were chosen; the reply's own argument is
        // not read.
        beast()->setTotal(*record, m_total);
    }
}

void SC_KouJue::showSuccess()
{
    if (!m_success)
    {
        return;
    }
    // A second success within two seconds would otherwise run two fades at once. The opacity is
    // restored because a finished fade leaves the picture at 0.
    m_success->stopAllActions();
    m_success->setVisible(true);
    m_success->setOpacity(255);
    m_success->runAction(CCFadeOut::create(kSuccessFade));
}

void SC_KouJue::OnTouchExit(CCObject*)
{
    if (xe::Alert::isShowing())
    {
        return;
    }
    PlayMusicMgr::playClick();
    // Drops the choice without touching the record. In the overview that is all this button does;
    // in the upgrade view it also goes back, with no beast open.
    m_board.clearFed();
    S__choose_star4 = false;
    if (m_view == kUpgradeView)
    {
        ChangeLayer(-1);
    }
}

void SC_KouJue::Hint(bool show)
{
    UIWidget* panel = m_layer->GetUIWidget(kMessage);
    panel->setVisible(show);
    panel->setTouchEnabled(show);
    // Hiding also turns Sure and Exit on again, so Hint(false) serves as the reset both when the
    // layer is built and when a reply arrives.
    if (!show)
    {
        panel->setPosition(kParked);
        m_layer->GetUIWidget(kSure)->setTouchEnabled(true);
        m_layer->GetUIWidget(kExit)->setTouchEnabled(true);
    }
}

void SC_KouJue::HintSure(CCObject*)
{
    PlayMusicMgr::playClick();
    Hint(true);
}

void SC_KouJue::HintExit(CCObject*)
{
    PlayMusicMgr::playClick();
    Hint(false);
}

void SC_KouJue::onExit()
{
    S__choose_star4 = false;
    SceneBase::onExit();
}
