/*
 * Runs the main hub scene: onEnter builds the background and the button layout, attaches the
 * shared layers, subscribes to messages, does the once-per-player work and starts the looping
 * animations. Presses come in through the table in MapTouchKey and mostly end in a scene change,
 * some of them after a level check or with a guide row being closed. The run flags live at file
 * scope and outlast the scene object, so coming back to the hub doesn't repeat that work. A
 * notification reply is spread by type into badge messages or timers on the shared tab bar.
 */
#include "Game/Scene/RechargeButtonShine.h"
#include "Game/Scene/hub/SC_Main.h"

#include <climits>
#include <string>

#include "CCDirector.h"
#include "Common/AnimationHelper.h"
#include "Common/CheckedFormat.h"
#include "Common/Helper.h"
#include "Common/LayerBase.h"
#include "Common/PlayMusicMgr.h"
#include "Common/RandomSource.h"
#include "Common/ResManager.h"
#include "Common/ShellHooks.h"
#include "Common/StringManager.h"
#include "Common/ViewHelper.h"
#include "Common/WidgetOf.h"
#include "Editor/Armature/CCArmature.h"
#include "Editor/Armature/animation/CCArmatureAnimation.h"
#include "Editor/Armature/utils/CCArmatureDataManager.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/Reader/CCSGUIReader.h"
#include "Game/Record/GameEnable.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/SLayer/GongGaoLayer.h"
#include "Game/SLayer/GuideLayer.h"
#include "Game/SLayer/shared/MainLabelLayer.h"
#include "Game/SLayer/MessageLayer.h"
#include "Game/SLayer/shared/ShareLayerManager.h"
#include "Game/SLayer/ToastLayer.h"
#include "Game/Scene/SceneMgr.h"
#include "actions/CCActionInterval.h"
#include "actions/CCAnimate.h"
#include "actions/CCCallFunc.h"
#include "actions/CCDelayTime.h"
#include "actions/CCRepeat.h"
#include "actions/CCRepeatForever.h"
#include "actions/CCRotateBy.h"
#include "actions/CCSequence.h"
#include "game.pb.h"
#include "network/Client.h"
#include "network/DataContainer.h"
#include "network/GameEvent.h"
#include "network/MessageCenter.h"
#include "network/ReplyEvent.h"
#include "network/ReplyOf.h"
#include "platform/CCCommon.h"
#include "sprite_nodes/CCAnimation.h"
#include "sprite_nodes/CCSprite.h"
#include "sprite_nodes/CCSpriteFrameCache.h"
#include "textures/CCTextureCache.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const char kLayout[] = "MainPage.json";
const char kBackground[] = "ZJM3.png";
const char kCentreBack[] = "img_center_back";
const char kCentrePanel[] = "pnl_center";
const char kHeroListBg[] = "heroListBg";
const char kMessages[] = "btn_xiaoxi";
const char kGateText[] = "A866";
const char kForgeText[] = "A467";
const char kRechargeImage[] = "SJ11.png";
// Behind the hub layer, which is added at the default order of 0.
constexpr int kBackgroundZOrder = -2;
constexpr float kBackgroundLift = 20.0f;
constexpr float kDesignHeight = 960.0f;
constexpr float kHeroListY = 647.0f;
constexpr int kRechargeButtonZOrder = 100;
const CCPoint kRechargePlace(555.0f, 633.0f);

// The guide rows the hub offers; only the current one shows.
const int kHubGuideSteps[] = {4, 7, 11, 15, 20, 21, 24, 29, 42, 50, 55};
// Each name must be a UIButton in the hub layout, since onEnter looks it up as one and uses the
// result directly.
const char* const _ButtonFrame[] = {"btn_shezhi", "btn_liaotian", "btn_enchou", "btn_xiaoxi", "bt_tujian"};
// addStart takes its remainder by the same kStarPlaces, so raising that constant without adding a
// point here would send the stars to a default-constructed point.
const CCPoint pox_X[SC_Main::kStarPlaces] = {CCPoint(305, 456), CCPoint(352, 498), CCPoint(461, 631),
                                             CCPoint(162, 600), CCPoint(260, 640)};

// Guide rows touched by the buttons.
constexpr int kGuideWuXue = 50;
// Like the other rows in this group, this one is also in kHubGuideSteps: the hub offers the row
// and the matching button closes it.
constexpr int kGuideKouJue = 42;
constexpr int kGuidePaiWei = 55;
constexpr int kGuideZhuangBei = 24;
constexpr int kGuideBaoGuo = 20;

// The guide start table: newbie step -> the guide's current row.
struct GuideStart
{
    int newbie;
    int index;
    // When true, row kForcedGuideRow is force-started as well, whatever index says.
    bool forceRow;
};
// Newbie steps must stay unique: setGuideData scans the whole table, so the later of two equal
// steps would win.
const GuideStart kGuideStarts[] = {{2, 0, false},   {3, 4, false},   {4, 7, false},   {5, 11, false},
                                   {6, 15, false},  {7, 20, false},  {8, 24, false},  {9, 29, false},
                                   {10, 34, true},  {11, 34, true},  {12, 39, true},  {13, 42, false}};
// Equals no row in kGuideStarts or kHubGuideSteps.
constexpr int kNoGuide = 100;
constexpr int kForcedGuideRow = 29;
constexpr int kNewbieWithStory = 2;
constexpr int kLastIntroTalk = 12;
// Compared with a strict greater-than, so the announcements begin at step 15.
constexpr int kNewbieWithNews = 14;

// Notification types.
enum NotifyType
{
    // The values are matched against notify_type() in the server's reply, so they can't be
    // renumbered on this side alone.
    kNotifyMessage = 1,
    kNotifyDrink = 2,
    kNotifyLineUp = 3,
    kNotifyMarket = 4,
    kNotifyWelfare5 = 5,
    kNotifyWelfare6 = 6,
    kNotifyWelfare7 = 7,
    kNotifyTraining = 8,
    kNotifyCampaign = 9
};

constexpr float kStarDelay = 1.5f;
constexpr float kRoundDelay = 2.0f;
constexpr float kShineEvery = 3.0f;
constexpr float kSparkleEvery = 0.9f;
constexpr float kRingTurn = 20.0f;
constexpr float kRingTime = 0.5f;
constexpr int kMovementFirst = 0;
constexpr int kDefaultDuration = -1;
constexpr int kPlayOnce = 0;
constexpr int kPlayLooped = 1;
constexpr int kDefaultEasing = 10000;

// Once per player in a run: reset when a new player record has been made (a new login).
bool has_recv_alert = false;
bool has_recv_notify = false;
bool has_set_guide_data = false;
// The recordsMade() count that the three flags above belong to.
unsigned int s_flagsRecord = 0;

// Any difference in the count clears the flags, not only a rise. When it goes from 1 to 2, all
// three are cleared and 2 is remembered; later entries that still read 2 leave them alone.
void refreshRunFlags()
{
    const unsigned int record = PlayerRecord::recordsMade();
    if (record != s_flagsRecord)
    {
        SC_Main::resetRunFlags();
        s_flagsRecord = record;
    }
}

void closeGuide(int step)
{
    GuideLayer::getInstance()->close(step);
}

// Hands a null armature straight back, so a caller can pass in the result of CCArmature::create
// and test once, on the return value.
CCArmature* playFirstMovement(CCArmature* armature, int loop)
{
    if (armature)
    {
        armature->getAnimation()->playByIndex(kMovementFirst, kDefaultDuration, kDefaultDuration, loop, kDefaultEasing);
    }
    return armature;
}

// An armature's animation and its picture sheets, res/anim/<base><n>.png and .plist.
struct HubArmature
{
    const char* base;
    int sheets;
};

const char kArmatureFolder[] = "res/anim/";
const HubArmature kCentreArmatures[] = {{"fh", 3}, {"stars", 1}};
const HubArmature kRechargeArmatures[] = {{"shouchong_glow", 1}, {"shouchong_star", 1}};
const char kOuterRing[] = "res/anim/yuan2.png";
const char kInnerRing[] = "res/anim/yuan1.png";
const char kShineSheet[] = "res/anim/shaoguang.plist";
const char kShinePicture[] = "res/anim/shaoguang.png";

// Gives the path without an extension, counting sheets from 0: "fh" with 3 sheets yields
// res/anim/fh0, res/anim/fh1 and res/anim/fh2. Callers add .png or .plist.
std::string sheetOf(const HubArmature& armature, int sheet)
{
    return kArmatureFolder + std::string(armature.base) + std::to_string(sheet);
}

// Ties each sheet of the armature to the same .ExportJson file. CCArmature::create looks armatures
// up by name in this manager, so registration has to come before any create call for that name.
void registerArmature(const HubArmature& armature)
{
    CCArmatureDataManager* manager = CCArmatureDataManager::sharedArmatureDataManager();
    const std::string animation = kArmatureFolder + std::string(armature.base) + ".ExportJson";
    for (int i = 0; i < armature.sheets; ++i)
    {
        const std::string sheet = sheetOf(armature, i);
        manager->addArmatureFileInfo((sheet + ".png").c_str(), (sheet + ".plist").c_str(), animation.c_str());
    }
}

// The array length is deduced, so a row added to a table is picked up without a second count to
// maintain.
template <size_t N>
void registerArmatures(const HubArmature (&armatures)[N])
{
    for (const HubArmature& armature : armatures)
    {
        registerArmature(armature);
    }
}

// Covers the .png files only; the .plist and .ExportJson paths are first used in registerArmature.
template <size_t N>
void decodeSheetsAhead(const HubArmature (&armatures)[N])
{
    for (const HubArmature& armature : armatures)
    {
        for (int i = 0; i < armature.sheets; ++i)
        {
            CCTextureCache::sharedTextureCache()->decodeAhead((sheetOf(armature, i) + ".png").c_str());
        }
    }
}

} // namespace

// The sixteen buttons are the same ones MapTouchKey binds, so a renamed widget has to change in
// both places. The centre panel is declared as a Layout but fetched as a plain UIWidget, because
// only its placement is touched.
LayoutDeclaration SC_Main::layoutDeclaration()
{
    return LayoutDeclaration{"SC_Main",
                             kLayout,
                             {{kCentreBack, "UIImageView"},
                              {kCentrePanel, "Layout"},
                              {"bt_wujiang", "UIButton"},
                              {"bt_wuxue", "UIButton"},
                              {"bt_lianqi", "UIButton"},
                              {"bt_koujue", "UIButton"},
                              {"bt_huodong", "UIButton"},
                              {"btn_duobao", "UIButton"},
                              {"btn_chuangguan", "UIButton"},
                              {"bt_zhengba", "UIButton"},
                              {"bt_tujian", "UIButton"},
                              {"bt_zhuangbei", "UIButton"},
                              {"btn_weijiao", "UIButton"},
                              {"btn_liaotian", "UIButton"},
                              {"btn_shezhi", "UIButton"},
                              {"btn_xiaoxi", "UIButton"},
                              {"btn_enchou", "UIButton"},
                              {"bt_baoguo", "UIButton"}}};
}

void SC_Main::Register()
{
    SceneMgr::setSceneMaker(SS_Main, &SceneMgr::newScene<SC_Main>);
}

// s_flagsRecord keeps its value, so a direct call makes the work due again without a new player
// record, and refreshRunFlags won't clear the flags a second time for the same record.
void SC_Main::resetRunFlags()
{
    has_recv_alert = false;
    has_recv_notify = false;
    has_set_guide_data = false;
}

// Step 5 finds {5, 11, false} and makes 11 the current row. Step 11 makes it 34 and also
// force-starts row 29. Step 14 isn't in the table, so the index becomes kNoGuide. Step 2 sets row
// 0 and starts a story step besides.
int setGuideData()
{
    const int newbie = PlayerRecord::GetSingletonPtr()->getNewbie();
    const GuideStart* start = nullptr;
    for (const GuideStart& row : kGuideStarts)
    {
        if (row.newbie == newbie)
        {
            start = &row;
        }
    }
    GuideLayer::m_current_index = start ? start->index : kNoGuide;
    if (newbie == kNewbieWithStory)
    {
        ShellHooks::startStoryStep(kLastIntroTalk);
    }
    if (start && start->forceRow)
    {
        GuideLayer::getInstance()->forceStartGuide(kForcedGuideRow);
    }
    return 1;
}

// The pointers stay null until onEnter fills them, so getHubLayer() returns null before that.
// m_starIndex starts at 0, the place where the sparkle is first put.
SC_Main::SC_Main()
    : m_hubLayer(nullptr)
    , m_background(nullptr)
    , m_centre(nullptr)
    , m_stars(nullptr)
    , m_rechargeRenderer(nullptr)
    , m_sparkle(nullptr)
    , m_starIndex(0)
{
}

SC_Main::~SC_Main() = default;

// Builds nothing; the children are made in onEnter. That method adds them without looking for
// earlier ones, so it counts on one entry per scene object.
bool SC_Main::init()
{
    return true;
}

sceneState_t SC_Main::GetSceneState()
{
    return SS_Main;
}

// Empty because the hub's motion runs as engine actions started from onEnter.
void SC_Main::UpdateScene(float)
{
}

void SC_Main::onEnter()
{
    // Every widget lookup below goes through m_hubLayer, so it is created first, and it is already
    // a child when the base class enters.
    buildBackground();
    SceneBase::onEnter();
    attachSharedLayers();
    for (const char* name : _ButtonFrame)
    {
        widgetOf<UIButton>(m_hubLayer, name)->setPressedActionEnabled(true);
    }
    // Subscribed before runOncePerPlayer sends its request, so a message badge pushed from the
    // reply finds this observer.
    MessageCenter::getInstance()->addObserver(this, GameEvent::kBadgeMessages, message_selector(SC_Main::onRecvTishi_XiaoXi));
    // On a player's first entry this sets the guide's current row, so it has to come before the
    // startGuide loop, which offers the rows against it.
    runOncePerPlayer();
    for (int step : kHubGuideSteps)
    {
        GuideLayer::getInstance()->startGuide(step);
    }
    // Creates m_centre and m_stars, which the actions started by playerAmin then play.
    addCentrePiece();
    playerAmin();
    // addShouChong creates both of these armatures by name, so they are registered first.
    registerArmatures(kRechargeArmatures);
    addShouChong();
}

// In the order onEnter uploads them.
void SC_Main::decodePicturesAhead()
{
    // The paths are formed just as the loading code forms them: the background and the recharge
    // picture through GetImagePath, the rings, sheets and shine as full res/anim paths. A picture
    // added to a build step of onEnter needs its line here too, with the same path.
    CCTextureCache* textures = CCTextureCache::sharedTextureCache();
    ResManager* resources = ResManager::GetSingletonPtr();
    textures->decodeAhead(resources->GetImagePath(kBackground));
    CCSGUIReader::shareReader()->decodePicturesAhead(resources->GetJsonPath(kLayout));
    decodeSheetsAhead(kCentreArmatures);
    for (const char* ring : {kOuterRing, kInnerRing})
    {
        textures->decodeAhead(ring);
    }
    decodeSheetsAhead(kRechargeArmatures);
    textures->decodeAhead(resources->GetImagePath(kRechargeImage));
    textures->decodeAhead(kShinePicture);
}

void SC_Main::buildBackground()
{
    const CCSize window = CCDirector::sharedDirector()->getWinSize();
    m_background = CCSprite::create(ResManager::GetSingletonPtr()->GetImagePath(kBackground));
    if (m_background)
    {
        m_background->setAnchorPoint(CCPoint(0, 0));
        // The anchor is the bottom left corner, so y is half the height difference plus the lift:
        // a window 960 high gives 20, and one 1136 high gives -88 + 20 = -68. attachSharedLayers
        // then attaches the sprite to the centre.
        m_background->setPosition(CCPoint(0, (kDesignHeight - window.height) / 2 + kBackgroundLift));
        addChild(m_background, kBackgroundZOrder);
    }
    m_hubLayer = new LayerBase(ResManager::GetSingletonPtr()->GetJsonPath(kLayout));
    addChild(m_hubLayer);
}

void SC_Main::attachSharedLayers()
{
    ShareLayerManager* manager = ShareLayerManager::m_ptr;
    // Without a manager the hub still comes up, only without the player board, hero list and tab
    // bar.
    if (manager)
    {
        manager->AddLayer(this, SL_SelfInfoBoard, CCPoint(0, 0), 0);
        manager->AddLayer(this, SL_HeroList, CCPoint(0, kHeroListY), 0);
        manager->AddLayer(this, SL_MainLabel, CCPoint(0, 0), 0);
        ViewHelper::attachTo(manager->GetLayer(SL_SelfInfoBoard), ViewHelper::kAttachTop);
        ShareLayer* heroList = manager->GetLayer(SL_HeroList);
        ViewHelper::attachTo(heroList, ViewHelper::kAttachTop);
        // The bar's own layout comes with its class; until then there is nothing to hide.
        if (UIWidget* background = heroList->getWidgetByName(kHeroListBg))
        {
            background->setVisible(false);
        }
    }
    DataContainer::getInstance()->setParentScene(SS_Main);
    // The sprite is null if its picture couldn't be loaded; the hub then goes on without a
    // background.
    if (m_background)
    {
        ViewHelper::attachTo(m_background, ViewHelper::kAttachCentre);
    }
    // The centre picture and the panel get the same attachment as the background, so that the
    // three keep together.
    ViewHelper::attachTo(widgetOf<UIImageView>(m_hubLayer, kCentreBack), ViewHelper::kAttachCentre);
    ViewHelper::attachTo(widgetOf<UIWidget>(m_hubLayer, kCentrePanel), ViewHelper::kAttachCentre);
}

void SC_Main::runOncePerPlayer()
{
    // Must come first, or a new player would be judged by the flags of the one before.
    refreshRunFlags();
    // At step 14 or below the flag stays false, so the test is made again on each entry and the
    // announcements appear on the first one after the player reaches step 15.
    if (PlayerRecord::GetSingletonPtr()->getNewbie() > kNewbieWithNews && !has_recv_alert)
    {
        has_recv_alert = true;
        GongGaoLayer* alerts = GongGaoLayer::create();
        if (alerts)
        {
            alerts->show();
        }
        // Sent even if the announcement layer couldn't be created.
        Client::getInstance()->queryOrder(0);
    }
    if (!has_recv_notify)
    {
        // Set when the request goes out rather than when the reply arrives, so re-entering the hub
        // in between sends no second request.
        has_recv_notify = true;
        // The observer is in place before the request, so the reply can't arrive unheard.
        MessageCenter::getInstance()->addObserver(this, ReplyEvent::kUsersNotify,
                                                  message_selector(SC_Main::onRecvNotify));
        Client::getInstance()->request_notify();
    }
    // On later entries the guide's current row is left as it stands instead of going back to the
    // start row for the newbie step.
    if (!has_set_guide_data)
    {
        setGuideData();
        has_set_guide_data = true;
    }
}

void SC_Main::addCentrePiece()
{
    registerArmatures(kCentreArmatures);
    UIWidget* back = widgetOf<UIImageView>(m_hubLayer, kCentreBack);
    // place is measured in the parent's coordinates, so the rings and the centre armature are hung
    // on the parent. The widget itself serves only when it has no parent.
    UIWidget* holder = back->getParent() ? back->getParent() : back;
    const CCPoint place = back->getPosition();
    CCSprite* outer = CCSprite::create(kOuterRing);
    if (outer)
    {
        outer->setPosition(place);
        // 20 degrees in 0.5 seconds is 40 degrees a second, so a full turn takes 9 seconds. The
        // inner ring turns at the same speed the other way.
        outer->runAction(CCRepeatForever::create(CCRotateBy::create(kRingTime, kRingTurn)));
        holder->addRenderer(outer, 0);
    }
    CCSprite* inner = CCSprite::create(kInnerRing);
    if (inner)
    {
        inner->setPosition(place + CCPoint(-2, 2));
        inner->runAction(CCRepeatForever::create(CCRotateBy::create(kRingTime, -kRingTurn)));
        holder->addRenderer(inner, 0);
    }
    m_centre = CCArmature::create("fh");
    if (m_centre)
    {
        m_centre->setPosition(place);
        holder->addRenderer(m_centre, 0);
    }
    m_stars = CCArmature::create("stars");
    if (m_stars)
    {
        // The stars go on the hub layer and not on holder, so the points in pox_X are in the
        // layer's coordinates. No position is set here; addStart picks one each time it plays
        // them.
        m_hubLayer->addChild(m_stars, 0);
    }
}

// Needs m_hubLayer, so it can run only after buildBackground. Widget and handler names don't
// always agree: bt_zhengba is bound to OnTouchReleasePaiWei.
void SC_Main::MapTouchKey()
{
    struct Binding
    {
        const char* widget;
        SEL_CallFuncO handler;
    };
    const Binding bindings[] = {
        {"bt_wujiang", callfuncO_selector(SC_Main::OnTouchReleaseWuJiang)},
        {"bt_wuxue", callfuncO_selector(SC_Main::OnTouchReleaseWuXue)},
        {"bt_lianqi", callfuncO_selector(SC_Main::OnTouchReleaseLianQi)},
        {"bt_koujue", callfuncO_selector(SC_Main::OnTouchReleaseKouJue)},
        {"bt_huodong", callfuncO_selector(SC_Main::OnTouchReleaseHuoDong)},
        {"btn_duobao", callfuncO_selector(SC_Main::OnTouchReleaseDuoBao)},
        {"btn_chuangguan", callfuncO_selector(SC_Main::OnTouchReleaseChuangGuan)},
        {"bt_zhengba", callfuncO_selector(SC_Main::OnTouchReleasePaiWei)},
        {"bt_tujian", callfuncO_selector(SC_Main::OnTouchReleaseTuJian)},
        {"bt_zhuangbei", callfuncO_selector(SC_Main::OnTouchReleaseZhuangBei)},
        {"btn_weijiao", callfuncO_selector(SC_Main::OnTouchReleaseWeijiao)},
        {"btn_liaotian", callfuncO_selector(SC_Main::on_touch_chat)},
        {"btn_shezhi", callfuncO_selector(SC_Main::OnTouchReleaseSheZhi)},
        {"btn_xiaoxi", callfuncO_selector(SC_Main::OnTouchReleaseXiaoXi)},
        {"btn_enchou", callfuncO_selector(SC_Main::OnTouchReleaseEnChou)},
        {"bt_baoguo", callfuncO_selector(SC_Main::OnTouchReleaseBaoGuo)},
    };
    for (const Binding& binding : bindings)
    {
        m_hubLayer->MapRelease(binding.widget, binding.handler, this);
    }
}

void SC_Main::onRecvNotify(void* msg)
{
    const game::m_users_notify* reply = replyOf<game::m_users_notify>(msg);
    if (!reply)
    {
        return;
    }
    // Null when there is no manager or the layer is of another type. The three timer cases are
    // then skipped, while the badge messages still go out.
    MainLabelLayer* tabBar =
        ShareLayerManager::m_ptr ? dynamic_cast<MainLabelLayer*>(ShareLayerManager::m_ptr->GetLayer(SL_MainLabel)) : nullptr;
    for (const game::Notify& notify : reply->notifies())
    {
        // The cast only drops const for pushMessage. The object still belongs to the reply and is
        // valid no longer than the reply is.
        game::Notify* payload = const_cast<game::Notify*>(&notify);
        const float seconds = static_cast<float>(notify.seconds());
        switch (notify.notify_type())
        {
        // This type and kNotifyLineUp pass the notification along; the other badge types send a
        // null payload, so their observers learn only that it came.
        case kNotifyMessage:
            MessageCenter::getInstance()->pushMessage(GameEvent::kBadgeMessages, payload);
            break;
        case kNotifyLineUp:
            MessageCenter::getInstance()->pushMessage(GameEvent::kBadgeLineUp, payload);
            break;
        case kNotifyWelfare5:
            MessageCenter::getInstance()->pushMessage(GameEvent::kBadgeWelfare5, nullptr);
            break;
        case kNotifyWelfare6:
            MessageCenter::getInstance()->pushMessage(GameEvent::kBadgeWelfare6, nullptr);
            break;
        case kNotifyWelfare7:
            MessageCenter::getInstance()->pushMessage(GameEvent::kBadgeWelfare7, nullptr);
            break;
        case kNotifyCampaign:
            MessageCenter::getInstance()->pushMessage(GameEvent::kBadgeCampaign, nullptr);
            break;
        // The timer runs on the shared tab bar, not on the hub. schedule takes an interval: with
        // 90 the callback first comes after 90 seconds and repeats every 90 until it is
        // unscheduled.
        case kNotifyDrink:
            if (tabBar)
                tabBar->schedule(schedule_selector(MainLabelLayer::onTimeNotifyDrink), seconds);
            break;
        case kNotifyMarket:
            if (tabBar)
                tabBar->schedule(schedule_selector(MainLabelLayer::onTimeNotifyShijing), seconds);
            break;
        case kNotifyTraining:
            if (tabBar)
                tabBar->schedule(schedule_selector(MainLabelLayer::onTimeNotifyTaofa), seconds);
            break;
        default:
            break;
        }
    }
}

void SC_Main::onRecvTishi_XiaoXi(void*)
{
    UIWidget* button = widgetOf<UIButton>(m_hubLayer, kMessages);
    // The mark is looked for by its tag first, so further messages while one is showing don't
    // stack a second on the button.
    if (button->getRenderer() && !button->getRenderer()->getChildByTag(AnimationHelper::kHintMarkTag))
    {
        AnimationHelper::addAnimationForTishi(button);
    }
}

// One round plays the centre piece at 0 seconds and the stars at 1.5, and ends at 3.5, when the
// next begins. UINT_MAX rounds of that length last for centuries, so in practice it never stops.
// The seed is set first because addStart draws from RandomSource.
void SC_Main::playerAmin()
{
    RandomSource::seedFromClock();
    CCSequence* round = CCSequence::create(CCCallFunc::create(this, callfunc_selector(SC_Main::addAmintation)),
                                           CCDelayTime::create(kStarDelay),
                                           CCCallFunc::create(this, callfunc_selector(SC_Main::addStart)),
                                           CCDelayTime::create(kRoundDelay), nullptr);
    runAction(CCRepeat::create(round, UINT_MAX));
}

void SC_Main::addAmintation()
{
    playFirstMovement(m_centre, kPlayOnce);
}

// A draw of 13 gives 13 % 5 = 3, which is the point (162, 600). The index relies on the draw not
// being negative. If the stars armature is missing, the draw is still made but nothing moves.
void SC_Main::addStart()
{
    const int r = RandomSource::next();
    if (playFirstMovement(m_stars, kPlayOnce))
    {
        m_stars->setPosition(pox_X[r % kStarPlaces]);
    }
}

// Puts the same picture twice in one place: a plain image that carries the looping glow, and above
// it the button that takes the press and carries the shine and the sparkle. Both get the same
// attachment, so they stay aligned.
void SC_Main::addShouChong()
{
    UIImageView* glow = UIImageView::create();
    glow->loadTexture(ResManager::GetSingletonPtr()->GetImagePath(kRechargeImage));
    glow->setPosition(kRechargePlace);
    m_hubLayer->addWidget(glow);
    ViewHelper::attachTo(glow, ViewHelper::kAttachTop);
    CCArmature* glowArmature = playFirstMovement(CCArmature::create("shouchong_glow"), kPlayLooped);
    if (glowArmature && glow->getRenderer())
    {
        glow->getRenderer()->addChild(glowArmature, 0);
    }

    UIButton* button = UIButton::create();
    const char* image = ResManager::GetSingletonPtr()->GetImagePath(kRechargeImage);
    // Normal and pressed states share one picture, so the visible response to a press comes from
    // the pressed action enabled below.
    button->loadTextures(image, image, "");
    button->setPressedActionEnabled(true);
    button->setTouchEnabled(true);
    button->setReleaseListener(this, callfuncO_selector(SC_Main::OnTouchRecharge));
    button->setPosition(kRechargePlace);
    button->setZOrder(kRechargeButtonZOrder);
    m_hubLayer->addWidget(button);
    ViewHelper::attachTo(button, ViewHelper::kAttachTop);
    m_rechargeRenderer = button->getRenderer();
    // Without a renderer the effects and their timers are left out, but the button already has its
    // listener and works.
    if (!m_rechargeRenderer)
    {
        return;
    }
    addShine(m_rechargeRenderer);
    // The call stands before the delay, so the first sweep comes at once and the rest every 3
    // seconds. The sparkle sequence below is built the same way, with 0.9 seconds.
    runAction(CCRepeatForever::create(CCSequence::create(
        CCCallFunc::create(this, callfunc_selector(SC_Main::addRepeatAction)), CCDelayTime::create(kShineEvery), nullptr)));
    m_sparkle = CCArmature::create("shouchong_star");
    if (m_sparkle)
    {
        // Place 0 is also what the first changeStar call uses, so the sparkle doesn't jump as it
        // starts.
        m_sparkle->setPosition(RechargeButtonShine::sparklePlace(0));
        m_rechargeRenderer->addChild(m_sparkle);
    }
    runAction(CCRepeatForever::create(CCSequence::create(
        CCCallFunc::create(this, callfunc_selector(SC_Main::changeStar)), CCDelayTime::create(kSparkleEvery), nullptr)));
}

void SC_Main::addShine(CCNode* renderer)
{
    // The frames have to be in the cache before the next two calls, which find them by name. The
    // pattern turns 1 into cs_shaoguang0001.png, the frame the sprite is created with.
    CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(kShineSheet);
    CCAnimation* animation = AnimationHelper::cachedFrameAnimation("cs_shaoguang00%02d.png", 1, 21, 0.2f);
    CCSprite* shine = CCSprite::createWithSpriteFrameName("cs_shaoguang0001.png");
    // If either part is missing, no shine is added and the button is left as it was.
    if (!animation || !shine)
    {
        return;
    }
    shine->setPosition(Helper::centreOf(renderer));
    shine->runAction(CCRepeatForever::create(CCAnimate::create(animation)));
    renderer->addChild(shine);
}

void SC_Main::addRepeatAction()
{
    // addShouChong starts this action only when it has a renderer, but the method is public and
    // can be called without one.
    if (!m_rechargeRenderer)
    {
        return;
    }
    RechargeButtonShine::sweep(m_rechargeRenderer);
}

// The index is used first and moved on afterwards, so the places come in order from 0, and after
// kSparklePlaces - 1 it returns to 0. It advances even without a sparkle armature, so
// getSparkleIndex() keeps changing.
void SC_Main::changeStar()
{
    if (m_sparkle)
    {
        m_sparkle->setPosition(RechargeButtonShine::sparklePlace(m_starIndex));
        playFirstMovement(m_sparkle, kPlayOnce);
    }
    m_starIndex = (m_starIndex + 1) % kSparklePlaces;
}

void SC_Main::OnTouchRecharge(CCObject*)
{
    PlayMusicMgr::playClick();
    ShareLayerManager* manager = ShareLayerManager::m_ptr;
    // Without a manager the press only makes its click sound.
    if (!manager)
    {
        return;
    }
    manager->showRecharge(this, kRechargeZOrder);
}

// The gate level itself passes: with a gate of 20, level 20 returns true, while level 19 shows the
// message with 20 filled in and returns false. The caller must not change the scene on false, as
// the message has already been shown.
bool SC_Main::passesLevelGate(int gateLevel)
{
    if (PlayerRecord::GetSingletonPtr()->getLevel() >= gateLevel)
    {
        return true;
    }
    const std::string text =
        CheckedFormat::Text(StringManager::GetSingletonPtr()->GetString(kGateText), {gateLevel});
    MessageLayer::show(text.c_str(), MessageLayer::kTypeClose);
    return false;
}

void SC_Main::changeScene(sceneState_t state)
{
    SceneMgr::getInstance()->changeSceneTo(state, false);
}

void SC_Main::OnTouchReleaseWuJiang(CCObject*)
{
    PlayMusicMgr::playClick();
    changeScene(SS_Wujiang);
}

// Opens SS_KouJue, while OnTouchReleaseKouJue opens SS_WuGong: the state names don't follow the
// handler names.
void SC_Main::OnTouchReleaseWuXue(CCObject*)
{
    closeGuide(kGuideWuXue);
    PlayMusicMgr::playClick();
    changeScene(SS_KouJue);
}

// Shows a toast and stays in the hub; no scene change is tied to this button.
void SC_Main::OnTouchReleaseLianQi(CCObject*)
{
    PlayMusicMgr::playClick();
    ToastLayer::show(StringManager::GetSingletonPtr()->GetString(kForgeText), false);
}

void SC_Main::OnTouchReleaseKouJue(CCObject*)
{
    PlayMusicMgr::playClick();
    changeScene(SS_WuGong);
    // closeGuide goes through the GuideLayer singleton and uses no member of the scene, so it can
    // follow the scene change.
    closeGuide(kGuideKouJue);
}

void SC_Main::OnTouchReleaseHuoDong(CCObject*)
{
    PlayMusicMgr::playClick();
    changeScene(SS_HuoDong);
}

void SC_Main::OnTouchReleaseDuoBao(CCObject*)
{
    PlayMusicMgr::playClick();
    changeScene(SS_Experience);
}

void SC_Main::OnTouchReleaseChuangGuan(CCObject*)
{
    PlayMusicMgr::playClick();
    changeScene(SS_ChuangGuan);
}

void SC_Main::OnTouchReleasePaiWei(CCObject*)
{
    PlayMusicMgr::playClick();
    // Closed ahead of the level check, so the row also closes for a player whom the gate turns
    // back.
    closeGuide(kGuidePaiWei);
    if (passesLevelGate(GameEnable::Instance()->PaiMingLv()))
    {
        changeScene(SS_PaiWei);
    }
}

void SC_Main::OnTouchReleaseTuJian(CCObject*)
{
    PlayMusicMgr::playClick();
    changeScene(SS_Handbook);
}

void SC_Main::OnTouchReleaseZhuangBei(CCObject*)
{
    PlayMusicMgr::playClick();
    changeScene(SS_Zhuangbei);
    closeGuide(kGuideZhuangBei);
}

void SC_Main::OnTouchReleaseWeijiao(CCObject*)
{
    PlayMusicMgr::playClick();
    // The gate level is read at each press, so a change in GameEnable counts from the next one.
    if (passesLevelGate(GameEnable::Instance()->WeiJiao5Lv()))
    {
        changeScene(SS_Weijiao);
    }
}

void SC_Main::on_touch_chat(CCObject*)
{
    PlayMusicMgr::playClick();
    changeScene(SS_Chat);
}

void SC_Main::OnTouchReleaseSheZhi(CCObject*)
{
    PlayMusicMgr::playClick();
    changeScene(SS_SheZhi);
}

void SC_Main::OnTouchReleaseXiaoXi(CCObject*)
{
    PlayMusicMgr::playClick();
    changeScene(SS_XiaoXi);
}

void SC_Main::OnTouchReleaseEnChou(CCObject*)
{
    PlayMusicMgr::playClick();
    changeScene(SS_EnChou);
}

// Row 20 is where kGuideStarts puts a player at newbie step 7, so for that player this press
// closes the row the guide started on.
void SC_Main::OnTouchReleaseBaoGuo(CCObject*)
{
    closeGuide(kGuideBaoGuo);
    PlayMusicMgr::playClick();
    changeScene(SS_BaoGuo);
}
