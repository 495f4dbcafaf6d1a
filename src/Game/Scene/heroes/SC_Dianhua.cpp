/*
 * Shows one hero's values, lets the player choose one of four refinement kinds, and asks the
 * server for a proposal of changed values. The hero is kept by unique id and looked up again at
 * each use, so init has to build the layout before setHero fills it. The OK button checks the
 * cost, sends the request and queues its kind; the reply takes that kind off the queue, deducts
 * its cost from the player record, redraws the prop count and hands the proposed changes to the
 * result scene. Choosing a kind only changes m_kind and the button pictures, and nothing is paid
 * until a reply arrives.
 */
#include "Game/Scene/heroes/SC_Dianhua.h"

#include <algorithm>

#include "Common/CheckedFormat.h"
#include "Common/GameFont.h"
#include "Common/Helper.h"
#include "Common/LayerBase.h"
#include "Common/PlayMusicMgr.h"
#include "Common/ResManager.h"
#include "Common/ViewHelper.h"
#include "Common/WidgetOf.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UILabel.h"
#include "Game/Layer/GradePictures.h"
#include "Game/Record/Consumable.h"
#include "Game/Record/Hero.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/Record/RecordMath.h"
#include "Game/SLayer/AlertRecharge.h"
#include "Game/SLayer/LoadingLayer.h"
#include "Game/SLayer/MessageLayer.h"
#include "Game/SLayer/shared/ShareLayerManager.h"
#include "Game/Scene/heroes/SC_DianhuaResult.h"
#include "Game/Scene/SceneMgr.h"
#include "game.pb.h"
#include "label_nodes/CCLabelTTF.h"
#include "network/Client.h"
#include "network/MessageCenter.h"
#include "network/ReplyEvent.h"
#include "network/ReplyOf.h"
#include "platform/CCCommon.h"
#include "sprite_nodes/CCSprite.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

constexpr int kLoadingWithCover = 1;
constexpr int kDefaultTimeOut = 0;
constexpr int kPlainMessage = 0;
// Background and info strip share -1, which puts both under the main layer at the default 0.
// Children with equal order draw in the order they were added, so the strip, added in onEnter,
// lies above the background from init.
constexpr int kBackgroundZOrder = -1;
constexpr int kInfoStripZOrder = -1;
constexpr int kTabBarZOrder = 0;
const char kBackground[] = "BG2.png";
const char kChosenKind[] = "Gy60.png";
const char kOtherKind[] = "Gy61.png";
const char kOkReady[] = "Gy124.png";
const char kOkShort[] = "Gy127.png";
const char kTooFewProps[] = "A558";
// The fewest props any kind takes: below it no refinement can be asked for.
constexpr int kFewestProps = 5;

// Ties a kind to the button that selects it. The table below feeds both the layout declaration and
// the highlight, but init maps the touch handlers by name, so another kind needs its own
// MapRelease line there as well.
struct KindButton
{
    SC_Dianhua::DianhuaType kind;
    const char* name;
};
const KindButton kKindButtons[] = {{SC_Dianhua::kDianhua, "btn_dianhua"},
                                   {SC_Dianhua::kDianhuaTen, "btn_dianhuas"},
                                   {SC_Dianhua::kDianhuaJing, "btn_jing_dianhua"},
                                   {SC_Dianhua::kDianhuaJingTen, "btn_jing_dianhuas"}};
// Labels that need nothing but the body font. The two gold cost labels are left out because
// setTextFont also gives them their text.
const char* const kBodyLabels[] = {"txt_jing_dianhua", "txt_jing_dianhuas", "txt_dianhuas", "txt_dianhua",
                                   "txt_dianhuafu",    "txt_qianli",        "txt_tip",      "txt_hero_name",
                                   "txt_hero_level"};

// The labels show no value below 0, whatever the server proposed.
std::string valueText(int value)
{
    // A value of -12 shows as "0", while 35 shows as "35".
    return std::to_string(std::max(0, value));
}

} // namespace

const char* const SC_Dianhua::kLayout = "hero_dianhua.json";
// Shared by all instances: setting it true asks for the hero's values to be redrawn at the next
// UpdateScene, which clears it again.
bool SC_Dianhua::m_bUpData = false;

SC_Dianhua::SC_Dianhua()
    : m_layer(nullptr)
    , m_background(nullptr)
    , m_kind(kDianhua)
    , m_props(0)
    , m_holdsProps(false)
{
}

void SC_Dianhua::Register()
{
    // Lets SceneMgr build this scene from the state alone, so it has to run before SS_Dianhua is
    // first asked for by state.
    SceneMgr::setSceneMaker(SS_Dianhua, &SceneMgr::newScene<SC_Dianhua>);
}

LayoutDeclaration SC_Dianhua::layoutDeclaration()
{
    // Names and types here must agree with the widgetOf and label calls below, which fetch the
    // same widgets by name and cast them to the same types.
    LayoutDeclaration declaration{"SC_Dianhua",
                                  kLayout,
                                  {{"txt_tip", "UILabel"},
                                   {"txt_title", "UILabel"},
                                   {"title_back", "UIImageView"},
                                   {"img_head_back", "UIImageView"},
                                   {"img_hero_head", "UIImageView"},
                                   {"txt_hero_name", "UILabel"},
                                   {"txt_hero_level", "UILabel"},
                                   {"img_hero_star", "UIImageView"},
                                   {"txt_hp", "UILabel"},
                                   {"txt_attack", "UILabel"},
                                   {"txt_def", "UILabel"},
                                   {"txt_force", "UILabel"},
                                   {"txt_qianli", "UILabel"},
                                   {"txt_dianhuafu", "UILabel"},
                                   {"txt_dianhua", "UILabel"},
                                   {"txt_dianhuas", "UILabel"},
                                   {"txt_jing_dianhua", "UILabel"},
                                   {"txt_jing_dianhuas", "UILabel"},
                                   {"txt_jing_dian_cost", "UILabel"},
                                   {"txt_jing_dian_10_cost", "UILabel"},
                                   {"btn_ok", "UIButton"},
                                   {"btn_exit", "UIButton"}}};
    for (const KindButton& button : kKindButtons)
    {
        declaration.widgets.push_back({button.name, "UIButton"});
    }
    return declaration;
}

const SC_Dianhua::KindCost& SC_Dianhua::costOf(DianhuaType kind)
{
    // Rows follow the order of the kind values, starting at kDianhua, because the kind minus
    // kDianhua is the index. Changing the enum order without moving the rows would charge the
    // wrong price. The smallest prop cost here, 5, is also kFewestProps, so the two change
    // together.
    static const KindCost kCosts[] = {{5, 0, 0}, {50, 0, 1}, {5, 1, 0}, {50, 10, 1}};
    return kCosts[kind - kDianhua];
}

bool SC_Dianhua::init()
{
    if (!CCScene::init())
    {
        return false;
    }
    m_layer = new LayerBase(ResManager::GetSingletonPtr()->GetJsonPath(kLayout));
    addChild(m_layer);
    ViewHelper::attachTo(m_layer, ViewHelper::kAttachCentre);
    m_background = CCSprite::create(ResManager::GetSingletonPtr()->GetImagePath(kBackground));
    // A picture that can't be loaded gives null, and the scene then opens without a background
    // instead of failing.
    if (m_background)
    {
        // With the anchor at the lower left corner, the picture starts at the scene's origin
        // instead of being centred on it.
        m_background->setAnchorPoint(CCPoint(0, 0));
        addChild(m_background, kBackgroundZOrder);
    }
    label("txt_tip")->setText(Helper::textOf("A596"));
    m_layer->MapRelease("btn_dianhua", callfuncO_selector(SC_Dianhua::onBtnDianhuaClick), this);
    m_layer->MapRelease("btn_dianhuas", callfuncO_selector(SC_Dianhua::onBtnDianhua10Click), this);
    m_layer->MapRelease("btn_jing_dianhua", callfuncO_selector(SC_Dianhua::onBtnDianhuaJingClick), this);
    m_layer->MapRelease("btn_jing_dianhuas", callfuncO_selector(SC_Dianhua::onBtnDianhuaJing10Click), this);
    m_layer->MapRelease("btn_ok", callfuncO_selector(SC_Dianhua::onBtnOKClick), this);
    m_layer->MapRelease("btn_exit", callfuncO_selector(SC_Dianhua::onBtnCancelClick), this);
    ViewHelper::attachTo(m_layer->GetUIWidget("title_back"), ViewHelper::kAttachCentre);
    // Needs m_layer in place, since it loads a picture into each kind button; it also makes the
    // highlight agree with the starting m_kind.
    setDianhuaType(kDianhua);
    setTextFont();
    return true;
}

UILabel* SC_Dianhua::label(const char* name)
{
    return widgetOf<UILabel>(m_layer, name);
}

void SC_Dianhua::setTextFont()
{
    for (const char* name : {"btn_ok", "btn_exit"})
    {
        UIButton* button = widgetOf<UIButton>(m_layer, name);
        button->setTitleFontName(GameFont::kHeading);
        ViewHelper::addTextBorder(button->getTitleRenderer());
    }
    UILabel* title = label("txt_title");
    title->setFontName(GameFont::kHeading);
    ViewHelper::addTextBorder(title);
    UILabel* fineCost = label("txt_jing_dian_cost");
    fineCost->setFontName(GameFont::kBody);
    // This 1 and the 10 below repeat the gold costs in costOf's table as fixed text, so a change
    // of price there has to be made here too.
    fineCost->setText("1");
    UILabel* fineTenCost = label("txt_jing_dian_10_cost");
    fineTenCost->setFontName(GameFont::kBody);
    fineTenCost->setText("10");
    for (const char* name : kBodyLabels)
    {
        label(name)->setFontName(GameFont::kBody);
    }
}

// Redraws all four buttons, not just the pressed one, so the earlier choice loses its highlight
// and exactly one stays marked.
void SC_Dianhua::setDianhuaType(DianhuaType kind)
{
    m_kind = kind;
    for (const KindButton& button : kKindButtons)
    {
        widgetOf<UIButton>(m_layer, button.name)
            ->loadTextureNormal(Helper::imagePath(button.kind == kind ? kChosenKind : kOtherKind));
    }
}

void SC_Dianhua::chooseKind(DianhuaType kind)
{
    PlayMusicMgr::playClick();
    // Pressing the kind already chosen plays the click but reloads no pictures.
    if (kind != m_kind)
    {
        setDianhuaType(kind);
    }
}

void SC_Dianhua::onBtnDianhuaClick(CCObject*)
{
    chooseKind(kDianhua);
}

void SC_Dianhua::onBtnDianhua10Click(CCObject*)
{
    chooseKind(kDianhuaTen);
}

void SC_Dianhua::onBtnDianhuaJingClick(CCObject*)
{
    chooseKind(kDianhuaJing);
}

void SC_Dianhua::onBtnDianhuaJing10Click(CCObject*)
{
    chooseKind(kDianhuaJingTen);
}

void SC_Dianhua::onEnter()
{
    SceneBase::onEnter();
    // Without the shared layer manager the scene still works, only without the info strip and the
    // tab bar.
    if (ShareLayerManager* shared = ShareLayerManager::m_ptr)
    {
        shared->AddLayer(this, SL_PlayerInfo, CCPoint(0, 0), 0);
        ShareLayer* strip = shared->GetLayer(SL_PlayerInfo);
        strip->setZOrder(kInfoStripZOrder);
        ViewHelper::attachTo(strip, ViewHelper::kAttachTop);
        shared->AddLayer(this, SL_MainLabel, CCPoint(0, 0), kTabBarZOrder);
    }
    MessageCenter::getInstance()->addObserver(this, ReplyEvent::kCardsUpdate,
                                              message_selector(SC_Dianhua::onRecvDianhua));
    // init leaves the prop count unread, so the label, m_props and m_holdsProps get their values
    // from the record here.
    showProps();
}

sceneState_t SC_Dianhua::GetSceneState()
{
    return SS_Dianhua;
}

void SC_Dianhua::UpdateScene(float)
{
    // The hero is fetched by id again before the redraw, so new values in the record reach the
    // labels. The flag is cleared even when no hero is found, so a request is not kept for a hero
    // set later.
    if (m_bUpData)
    {
        if (Hero* held = hero())
        {
            setHero(held);
        }
        m_bUpData = false;
    }
}

void SC_Dianhua::MapTouchKey()
{
}

Hero* SC_Dianhua::hero() const
{
    // Null when no hero was set or the record no longer holds the id; callers check for it.
    // Keeping the id instead of a pointer avoids a dangling one when the record drops or replaces
    // its heroes.
    return m_heroId.empty() ? nullptr : PlayerRecord::GetSingletonPtr()->getHeroByUniqueId(m_heroId);
}

// Needs init to have run, as it writes to the layout's widgets. Null only forgets the id and
// leaves the last hero's picture and values on screen; after that the OK button sends nothing.
void SC_Dianhua::setHero(Hero* hero)
{
    m_heroId = hero ? hero->GetUniqueId() : std::string();
    if (!hero)
    {
        return;
    }
    const int star = hero->GetStar();
    // A star with no frame name keeps the frame picture already loaded.
    if (const char* frame = Helper::getFrameNameByStar(star))
    {
        widgetOf<UIImageView>(m_layer, "img_head_back")->loadTexture(Helper::imagePath(frame));
    }
    widgetOf<UIImageView>(m_layer, "img_hero_head")->loadTexture(Helper::imagePath(hero->GetHeadImageName()));
    label("txt_hero_name")->setText(hero->GetHeroName().c_str());
    label("txt_hero_level")->setText((Helper::textOf("A591") + std::to_string(hero->GetLevel())).c_str());
    UIImageView* strip = widgetOf<UIImageView>(m_layer, "img_hero_star");
    const char* stars = GradePictures::starStrip(star);
    // A star without a strip picture hides the widget, so the strip of an earlier hero can't
    // remain visible.
    strip->setVisible(stars != nullptr);
    if (stars)
    {
        strip->loadTexture(Helper::imagePath(stars));
    }
    label("txt_hp")->setText(valueText(hero->GetBaseAndlevelLife()).c_str());
    label("txt_attack")->setText(valueText(hero->GetBaseAndlevelAttack()).c_str());
    label("txt_def")->setText(valueText(hero->GetBaseAndlevelDefence()).c_str());
    label("txt_force")->setText(valueText(hero->GetBaseAndlevelPower()).c_str());
    label("txt_qianli")->setText(CheckedFormat::Text(Helper::textOf("A455"), {hero->GetsurplusPotential()}).c_str());
}

// Takes a snapshot of the record for later steps: showOkState reads m_props and spend reads
// m_holdsProps. A missing prop entry counts as 0.
void SC_Dianhua::showProps()
{
    const Consumable* held = PlayerRecord::GetSingletonPtr()->getConsumableByType(kRefiningProp);
    m_holdsProps = held != nullptr;
    m_props = held ? held->getCount() : 0;
    label("txt_dianhuafu")->setText((Helper::textOf("A605") + std::to_string(m_props)).c_str());
}

void SC_Dianhua::showOkState()
{
    // Tests the cheapest kind, not the chosen one. With 20 props the button stays enabled even
    // while a kind costing 50 is selected, and onBtnOKClick then shows the shortage message.
    const bool enough = m_props >= kFewestProps;
    UIButton* ok = widgetOf<UIButton>(m_layer, "btn_ok");
    ok->setTouchEnabled(enough);
    ok->loadTextureNormal(Helper::imagePath(enough ? kOkReady : kOkShort));
}

void SC_Dianhua::onBtnOKClick(CCObject*)
{
    PlayMusicMgr::playClick();
    Hero* held = hero();
    if (!held)
    {
        return;
    }
    const KindCost& cost = costOf(m_kind);
    PlayerRecord* record = PlayerRecord::GetSingletonPtr();
    // Gold is tested before props, so a player short of both sees only the recharge prompt. For
    // kDianhuaJingTen, 9 gold stops here and 10 goes on; kinds without a gold cost skip the test.
    if (cost.gold > 0 && record->getGoldNum() < cost.gold)
    {
        xe::AlertRecharge::getInstance()->show();
        return;
    }
    // Reads the record afresh instead of m_props, which dates from the last showProps. For a kind
    // costing 50, 49 props give the message and no request.
    const Consumable* props = record->getConsumableByType(kRefiningProp);
    if (!props || props->getCount() < cost.props)
    {
        MessageLayer::show(Helper::textOf(kTooFewProps), kPlainMessage);
        return;
    }
    // The plain and gold kinds share request types 0 and 1, so the last argument is what tells
    // them apart.
    Client::getInstance()->request_hero_update(held->GetUniqueId().c_str(), cost.requestType, cost.gold > 0);
    // Remembers what was asked, because the player's choice in m_kind may differ by the time the
    // reply is handled.
    m_sent.push_back(m_kind);
    LoadingLayer::show(kLoadingWithCover, kDefaultTimeOut);
}

// Deducts the cost from the local record once the server has answered. It relies on m_holdsProps
// from the last showProps: if no props were held then, neither props nor gold is deducted.
void SC_Dianhua::spend(DianhuaType kind)
{
    if (!m_holdsProps)
    {
        return;
    }
    const KindCost& cost = costOf(kind);
    PlayerRecord* record = PlayerRecord::GetSingletonPtr();
    // Props are passed as a negative change, gold as the new total. The gold subtraction is done
    // in long long, so it can't overflow before Saturate receives the result.
    record->setConsumableNum(kRefiningProp, -cost.props);
    record->setGoldNum(RecordMath::Saturate(static_cast<long long>(record->getGoldNum()) - cost.gold));
}

void SC_Dianhua::onRecvDianhua(void* reply)
{
    // Closed before any check, so a reply that is then ignored doesn't leave the loading cover
    // over the screen.
    LoadingLayer::close();
    // Replies are matched to requests in sending order. If kDianhua and then kDianhuaJingTen were
    // sent, the first reply costs 5 props and the second 50 props and 10 gold. With nothing
    // queued, the current choice is used.
    const DianhuaType kind = m_sent.empty() ? m_kind : m_sent.front();
    if (!m_sent.empty())
    {
        // Removed even when the reply turns out to be unusable; otherwise the next reply would be
        // charged at this one's price.
        m_sent.pop_front();
    }
    const game::m_cards_update* proposal = replyOf<game::m_cards_update>(reply);
    Hero* held = hero();
    // The reply names no hero: one for a hero the player no longer holds changes nothing.
    if (!proposal || !held)
    {
        CCLog("SC_Dianhua: a refinement reply for hero %s, which the player does not hold, changes nothing",
              m_heroId.c_str());
        return;
    }
    // The order matters: spend changes the record, showProps reads the new count into m_props, and
    // showOkState judges the button by it. With 7 props, a kind costing 5 leaves 2 and disables
    // the button.
    spend(kind);
    showProps();
    showOkState();
    pushResult(held, proposal->blood(), proposal->attack(), proposal->defense(), proposal->force());
}

// A second answer before the first result has left the stage shows its changes on that result:
// the server keeps only the last proposal, so that is the one a keep applies.
void SC_Dianhua::pushResult(Hero* held, int life, int attack, int defence, int power)
{
    SceneMgr* scenes = SceneMgr::getInstance();
    // The current scene's state decides the cast below, so SS_DianhuaResult must be reported only
    // by an SC_DianhuaResult.
    const bool shown = scenes->GetCurrentSceneState() == SS_DianhuaResult;
    SC_DianhuaResult* result = shown ? static_cast<SC_DianhuaResult*>(scenes->getCurrentScene())
                                     : static_cast<SC_DianhuaResult*>(SceneMgr::newScene<SC_DianhuaResult>());
    if (!result)
    {
        return;
    }
    result->setChanges(life, attack, defence, power);
    result->setHero(held);
    // A new result is pushed only after its changes and hero are set, so it has its data before it
    // enters. One already on stage is just updated, which avoids stacking a second result on top.
    if (!shown)
    {
        scenes->PushState(result);
    }
}

void SC_Dianhua::onBtnCancelClick(CCObject*)
{
    PlayMusicMgr::playClick();
    SceneMgr::getInstance()->PopState(true);
}
