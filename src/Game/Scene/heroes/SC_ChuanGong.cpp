/*
 * Runs the screen where one hero is consumed to pass a share of its experience to another, with a
 * rune deciding the share. The receiver, and optionally the hero to consume, are set before
 * onEnter(), which builds the main layout and a hidden rune chooser and draws both. Heroes are
 * kept as unique ids and looked up in the player's record at each use. Picking a rune refreshes a
 * local preview; the transfer itself goes to the server, and m_sent holds back further requests
 * until onRecvChuangong() or onRecvErrorMsg() clears it. A valid reply is then written into the
 * record and the consumed side is emptied.
 */
#include "Game/Scene/heroes/SC_ChuanGong.h"

#include <algorithm>

#include "Common/CheckedFormat.h"
#include "Common/CreateNode.h"
#include "Common/GameFont.h"
#include "Common/Helper.h"
#include "Common/LayerBase.h"
#include "Common/PlayMusicMgr.h"
#include "Common/ResManager.h"
#include "Common/ViewHelper.h"
#include "Common/WidgetOf.h"
#include "Editor/GUI/Layout.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UILabel.h"
#include "Game/Layer/GradePictures.h"
#include "Game/Layer/ItemDetailLauncher.h"
#include "Game/Record/CDataManager.h"
#include "Game/Record/Consumable.h"
#include "Game/Record/Hero.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/Record/rows/cConsumablesItem.h"
#include "Game/SLayer/LoadingLayer.h"
#include "Game/SLayer/MessageLayer.h"
#include "Game/SLayer/shared/ShareLayerManager.h"
#include "Game/Scene/market/SC_ShiJing.h"
#include "Game/Scene/team/SC_UpdateItem.h"
#include "Game/Scene/SceneMgr.h"
#include "game.pb.h"
#include "label_nodes/CCLabelTTF.h"
#include "network/Client.h"
#include "network/MessageCenter.h"
#include "network/ReplyEvent.h"
#include "network/ReplyOf.h"
#include "platform/CCCommon.h"
#include "sprite_nodes/CCSprite.h"
#include "support/CCPointExtension.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const char kBackground[] = "BG2.png";
const char kEmptyRune[] = "S_wk18.png";
const char kRuneSmallPicture[] = "XHP6068x.png";
const char kRuneLargePicture[] = "XHP6069x.png";
const char kEnabledButton[] = "Gy124.png";
const char kDisabledButton[] = "Gy127.png";
// Used twice: layoutDeclaration() declares these as labels and setTextFont() gives them the body
// font. A name added here must therefore exist in the layout.
const char* const kBodyFontLabels[] = {"Label_name", "Label_1", "Label_lv", "hao_lv", "Label_dengji",
                                       "hao_name", "Label_tishi", "l_fu", "l_heroUpTuPo", "l_heroTuPo",
                                       "heroUpLv", "Label_2", "Label_3", "tupo_Label", "Label_4",
                                       "jicheng_name", "hero_name", "Label_5"};
const char* const kOutlinedLabels[] = {"Label_1", "Label_dengji", "Label_tishi"};
const char* const kRaisedParts[] = {"left_Panel", "right_Panel", "img_1"};
const char* const kLoweredParts[] = {"bt_huanHero", "bt_chuangong"};
const CCSize kMessageArea(580.0f, 120.0f);
// Raised parts move up and lowered parts down by this much, which opens a gap of 216 between them
// for the inheritance panel.
constexpr float kPanelShift = 108.0f;
constexpr float kMessageShift = 30.0f;
constexpr int kChooserTouchPriority = -150;
constexpr int kNameSize = 24;
constexpr int kPreviewSize = 20;
constexpr int kMessageSize = 22;
constexpr int kChooserTitleSize = 28;
constexpr int kPickerHeroSlot = 8;
constexpr int kGrowthCapFactor = 3;
constexpr int kLoadingWithCover = 1;
constexpr int kMessageOk = 0;
constexpr float kPercent = 100.0f;
// Upper bound for a level in a server reply; anything above it is rejected before the record is
// touched.
constexpr int kHighestHeroLevel = 180;

PlayerRecord* record()
{
    return PlayerRecord::GetSingletonPtr();
}

// A rune type without an entry in the record counts as none held, so callers can compare the
// result without a null test.
int heldRunes(int runeType)
{
    const Consumable* rune = record()->getConsumableByType(runeType);
    return rune ? rune->getCount() : 0;
}

// The cap follows the player's own level: a player at level 20 can raise heroes to 3 * 20 = 60.
int growthCap()
{
    return kGrowthCapFactor * record()->getLevel();
}

} // namespace

const char* const SC_ChuanGong::kLayout = "ChuanGong.json";
const char* const SC_ChuanGong::kChooserLayout = "ChoseDanYao.json";

LayoutDeclaration SC_ChuanGong::layoutDeclaration()
{
    LayoutDeclaration declaration{"SC_ChuanGong",
                                  kLayout,
                                  {{"Img_Tiltle_back", "UIImageView"},
                                   {"bt_add", "UIButton"},
                                   {"hao_head", "UIImageView"},
                                   {"hao_frame", "UIImageView"},
                                   {"haoStar", "UIImageView"},
                                   {"fuwen", "UIImageView"},
                                   {"fuwen_frame", "UIImageView"},
                                   {"bt_chuangong", "UIButton"},
                                   {"bt_jicheng", "UIButton"},
                                   {"bt_huanHero", "UIButton"},
                                   {"jicheng_Panel", "Layout"},
                                   {"left_Panel", "Layout"},
                                   {"right_Panel", "Layout"},
                                   {"img_1", "UIImageView"},
                                   {"Image_head", "UIImageView"},
                                   {"Image_frame", "UIImageView"},
                                   {"heroStar", "UIImageView"},
                                   {"Label_Mess", "UILabel"}}};
    // The labels come from the shared list, so the declaration and the font setup can't drift
    // apart.
    for (const char* name : kBodyFontLabels)
    {
        declaration.widgets.push_back({name, "UILabel"});
    }
    return declaration;
}

// The chooser is a second layout of the same scene, so it is declared under the same scene name
// with its own file.
LayoutDeclaration SC_ChuanGong::chooserDeclaration()
{
    return {"SC_ChuanGong",
            kChooserLayout,
            {{"bt_CLose", "UIButton"},
             {"btClick0", "UIButton"},
             {"btClick1", "UIButton"},
             {"fu1_View", "UIImageView"},
             {"fu2_View", "UIImageView"},
             {"fu1_Num", "UILabel"},
             {"fu2_Num", "UILabel"}}};
}

// Hands other screens the means to open this one. The first maker takes a receiver and an optional
// giver, the second a team index. Both set the heroes before returning the scene, because
// onEnter() draws from them, and both pass on null when the scene can't be created.
void SC_ChuanGong::Register()
{
    SC_UpdateItem::setTransferScreenMaker([](Hero* receiver, Hero* giver) -> SceneBase* {
        SC_ChuanGong* scene = create();
        if (scene)
        {
            scene->setHero(receiver);
            if (giver)
            {
                scene->setXiaoHero(giver);
            }
        }
        return scene;
    });
    ItemDetailLauncher::setTransferMaker([](int teamIndex) -> SceneBase* {
        SC_ChuanGong* scene = create();
        if (scene)
        {
            scene->setSlot(teamIndex);
        }
        return scene;
    });
}

SC_ChuanGong* SC_ChuanGong::create()
{
    return createNode<SC_ChuanGong>();
}

// Reaching the cap exactly already counts: with a player at level 20, a hero at level 60 can't
// take more.
bool SC_ChuanGong::atGrowthCap(const Hero& hero)
{
    return hero.GetLevel() >= growthCap();
}

int SC_ChuanGong::previewLevel(int receiverExp, int consumedExp, float share, int star, int cap)
{
    const float total = static_cast<float>(receiverExp) + share * static_cast<float>(consumedExp);
    // Outside what an int holds the sum cannot be a real experience: the top level stands in
    // above, no experience below nothing.
    int experience = 0;
    // Just below 2^31 floats lie 128 apart, so 2147483520 is the largest one an int can hold.
    // Converting anything larger to int would be undefined, hence the test before the cast.
    if (total >= 2147483520.0f)
    {
        experience = 2147483520;
    }
    else if (total > 0.0f)
    {
        experience = static_cast<int>(total);
    }
    return std::min(Helper::getHeroLevelByExp(experience, star), cap);
}

// The prop row stores the effect in percent, so 80 becomes 0.8. An unknown rune type or a missing
// row gives 0, and the preview then shows the receiver's own experience alone.
float SC_ChuanGong::runeShare(int runeType)
{
    if (runeType != kRuneSmall && runeType != kRuneLarge)
    {
        return 0.0f;
    }
    const cConsumablesItem* row = CDataManager::Instance()->GetConsumables(runeType);
    if (!row)
    {
        CCLog("experience transfer: no prop row for rune %d; nothing is transferred in the preview", runeType);
        return 0.0f;
    }
    return static_cast<float>(row->effect) / kPercent;
}

// A slot of -1 means the screen was opened without a team slot. The layers stay null until
// onEnter() creates them.
SC_ChuanGong::SC_ChuanGong()
    : m_transferLayer(nullptr)
    , m_chooser(nullptr)
    , m_slot(-1)
    , m_has6068(false)
    , m_has6069(false)
    , m_rune(kRuneSmall)
    , m_fuwen(nullptr)
    , m_fuwenFrame(nullptr)
    , m_sent(false)
{
}

// Nothing is loaded here: the layouts wait for onEnter(), which leaves room for the setters in
// between.
bool SC_ChuanGong::init()
{
    return true;
}

// Keeps the id instead of the pointer, so a hero removed from the record later isn't reached
// through a stale address. Null clears the choice.
void SC_ChuanGong::setHero(Hero* hero)
{
    m_heroId = hero ? hero->GetUniqueId() : std::string();
}

// The sign is tested before the cast, since -1 as unsigned would become a huge index. The slot is
// also kept for the hero picker, which receives it in OnTouchReleaseAdd().
void SC_ChuanGong::setSlot(int teamIndex)
{
    m_slot = teamIndex;
    setHero(teamIndex >= 0 ? record()->GetHero(static_cast<unsigned int>(teamIndex)) : nullptr);
}

void SC_ChuanGong::setXiaoHero(Hero* hero)
{
    m_xiaoHeroId = hero ? hero->GetUniqueId() : std::string();
}

// Can be null even after setHero(), so callers test the result at each use.
Hero* SC_ChuanGong::hero() const
{
    return m_heroId.empty() ? nullptr : record()->getHeroByUniqueId(m_heroId);
}

Hero* SC_ChuanGong::xiaoHero() const
{
    return m_xiaoHeroId.empty() ? nullptr : record()->getHeroByUniqueId(m_xiaoHeroId);
}

// This and the three typed lookups below need m_transferLayer, so they may be called no earlier
// than onEnter().
UIWidget* SC_ChuanGong::widget(const char* name) const
{
    return m_transferLayer->GetUIWidget(name);
}

UILabel* SC_ChuanGong::label(const char* name) const
{
    return widgetOf<UILabel>(m_transferLayer, name);
}

UIImageView* SC_ChuanGong::image(const char* name) const
{
    return widgetOf<UIImageView>(m_transferLayer, name);
}

UIButton* SC_ChuanGong::button(const char* name) const
{
    return widgetOf<UIButton>(m_transferLayer, name);
}

// Text, font and size are set before the border is added, so the outline goes onto the finished
// label.
void SC_ChuanGong::showText(const char* name, const std::string& text, int size, bool outlined)
{
    UILabel* target = label(name);
    target->setText(text.c_str());
    target->setFontName(GameFont::kBody);
    target->setFontSize(static_cast<float>(size));
    if (outlined)
    {
        ViewHelper::addTextBorder(target);
    }
}

void SC_ChuanGong::showNumber(const char* name, int value, int size, bool outlined)
{
    showText(name, std::to_string(value), size, outlined);
}

// The order matters here: both layers are made first, then the base class enters, and after that
// the widgets are filled. Helpers such as label() and button() rely on the main layer being there.
void SC_ChuanGong::onEnter()
{
    CCSprite* background = CCSprite::create(Helper::imagePath(kBackground));
    if (background)
    {
        background->setAnchorPoint(CCPointZero);
        addChild(background);
    }
    if (ShareLayerManager* shared = ShareLayerManager::m_ptr)
    {
        shared->AddLayer(this, SL_SelfInfoBoard, CCPointZero, 0);
        shared->AddLayer(this, SL_MainLabel, CCPointZero, 0);
        ViewHelper::attachTo(shared->GetLayer(SL_SelfInfoBoard), ViewHelper::kAttachTop);
    }
    m_transferLayer = new LayerBase(ResManager::GetSingletonPtr()->GetJsonPath(kLayout));
    addChild(m_transferLayer);
    ViewHelper::attachTo(m_transferLayer, ViewHelper::kAttachCentre);
    ViewHelper::attachTo(widget("Img_Tiltle_back"), ViewHelper::kAttachCentre);
    m_chooser = new LayerBase(ResManager::GetSingletonPtr()->GetJsonPath(kChooserLayout));
    addChild(m_chooser);
    ViewHelper::attachTo(m_chooser, ViewHelper::kAttachCentre);
    // Hidden and disabled together, so the closed chooser doesn't take touches meant for the main
    // layout.
    m_chooser->SetVisible(false);
    m_chooser->setTouchPriority(kChooserTouchPriority);
    m_chooser->getRootLayout()->setEnabled(false);
    SceneBase::onEnter();
    MessageCenter::getInstance()->addObserver(this, ReplyEvent::kCardsDestroy,
                                              message_selector(SC_ChuanGong::onRecvChuangong));
    setTextFont();
    // Drawing a receiver switches the transfer button on as a side effect, so disableTransfer()
    // has to come after this call.
    addHero();
    widget("haoStar")->setVisible(false);
    widget("hao_lv")->setVisible(false);
    button("bt_add")->setPressedActionEnabled(true);
    UIButton* transfer = button("bt_chuangong");
    transfer->setTitleFontName(GameFont::kHeading);
    // Only the hero to consume completes a transfer: choosing it switches the button on.
    disableTransfer();
    ViewHelper::addTextBorder(transfer->getTitleRenderer());
    // Cached before showInitialRune(), which writes through both pointers.
    m_fuwen = image("fuwen");
    m_fuwenFrame = image("fuwen_frame");
    widget("l_fu")->setVisible(false);
    widget("Label_2")->setVisible(false);
    showInitialRune();
    // The panel starts hidden. If a hero to consume was set, the call below shows it again through
    // changePosintion(), so this must come first.
    widget("jicheng_Panel")->setVisible(false);
    widget("jicheng_Panel")->setEnabled(false);
    if (xiaoHero())
    {
        setXiaoHaoHero();
    }
    UIButton* inherit = button("bt_jicheng");
    inherit->setTitleFontName(GameFont::kHeading);
    ViewHelper::addTextBorder(inherit->getTitleRenderer());
    // MapTouchKey() maps no handler to this button, and with touch off it doesn't react to presses
    // either.
    inherit->setTouchEnabled(false);
    UIButton* change = button("bt_huanHero");
    change->setTitleFontName(GameFont::kHeading);
    ViewHelper::addTextBorder(change->getTitleRenderer());
    UILabel* message = label("Label_Mess");
    message->setTextAreaSize(kMessageArea);
    message->setFontName(GameFont::kBody);
    message->setFontSize(static_cast<float>(kMessageSize));
    ViewHelper::addTextBorder(message);
}

// Prefers the large rune, then the small one. With neither held, m_rune still says small: the
// preview uses the small rune's share, the slot looks empty, and a press on transfer opens the
// chooser.
void SC_ChuanGong::showInitialRune()
{
    m_fuwenFrame->setVisible(true);
    if (heldRunes(kRuneLarge) > 0)
    {
        m_rune = kRuneLarge;
        m_fuwen->loadTexture(Helper::imagePath(kRuneLargePicture));
        return;
    }
    m_rune = kRuneSmall;
    if (heldRunes(kRuneSmall) > 0)
    {
        m_fuwen->loadTexture(Helper::imagePath(kRuneSmallPicture));
        return;
    }
    showEmptyRune();
}

void SC_ChuanGong::showEmptyRune()
{
    m_fuwen->loadTexture(Helper::imagePath(kEmptyRune));
    m_fuwenFrame->setVisible(false);
}

void SC_ChuanGong::onEnterTransitionDidFinish()
{
}

sceneState_t SC_ChuanGong::GetSceneState()
{
    return SS_ChuanGong;
}

void SC_ChuanGong::UpdateScene(float)
{
}

// Handlers can be mapped once onEnter() has made both layers; before that the call does nothing.
// The add button and the consumed hero's head share one handler, so a hero already chosen can be
// exchanged by pressing its picture.
void SC_ChuanGong::MapTouchKey()
{
    if (!m_transferLayer || !m_chooser)
    {
        return;
    }
    m_transferLayer->MapRelease("bt_add", callfuncO_selector(SC_ChuanGong::OnTouchReleaseAdd), this);
    m_transferLayer->MapRelease("hao_head", callfuncO_selector(SC_ChuanGong::OnTouchReleaseAdd), this);
    m_transferLayer->MapRelease("fuwen", callfuncO_selector(SC_ChuanGong::changeFuWen), this);
    m_transferLayer->MapRelease("bt_chuangong", callfuncO_selector(SC_ChuanGong::OnTouchReleaseChuanGong), this);
    m_transferLayer->MapRelease("bt_huanHero", callfuncO_selector(SC_ChuanGong::OnTouchReleaseChangeHero), this);
    m_chooser->MapRelease("bt_CLose", callfuncO_selector(SC_ChuanGong::CloseChoseLayer), this);
    m_chooser->MapRelease("btClick0", callfuncO_selector(SC_ChuanGong::OnTouchReleaseClick0), this);
    m_chooser->MapRelease("btClick1", callfuncO_selector(SC_ChuanGong::OnTouchReleaseClick1), this);
}

void SC_ChuanGong::setTextFont()
{
    for (const char* name : kBodyFontLabels)
    {
        label(name)->setFontName(GameFont::kBody);
    }
    for (const char* name : kOutlinedLabels)
    {
        ViewHelper::addTextBorder(label(name));
    }
}

// Draws the receiver's side from the record; onRecvChuangong() calls it again to show the new
// level. Without a receiver the layout stays as it is and the button isn't enabled.
void SC_ChuanGong::addHero()
{
    Hero* receiver = hero();
    if (!receiver)
    {
        return;
    }
    image("Image_head")->loadTexture(Helper::imagePath(receiver->GetHeadImageName()));
    // A star without a frame or strip picture keeps the one already shown.
    if (const char* frame = GradePictures::itemFrame(receiver->GetStar()))
    {
        image("Image_frame")->loadTexture(Helper::imagePath(frame));
    }
    if (const char* strip = GradePictures::starStrip(receiver->GetStar()))
    {
        image("heroStar")->loadTexture(Helper::imagePath(strip));
    }
    widget("heroStar")->setVisible(true);
    showText("Label_name", receiver->GetHeroName(), kNameSize, true);
    showNumber("Label_lv", receiver->GetLevel(), kNameSize, true);
    widget("Label_lv")->setVisible(true);
    UIButton* transfer = button("bt_chuangong");
    transfer->setTouchEnabled(true);
    transfer->loadTextureNormal(Helper::imagePath(kEnabledButton));
}

// Fills the consumed side, the preview and the panel between them. It runs once per screen, from
// onEnter(), because changePosintion() moves parts relative to where they stand.
void SC_ChuanGong::setXiaoHaoHero()
{
    Hero* consumed = xiaoHero();
    if (!consumed)
    {
        return;
    }
    UIWidget* add = widget("bt_add");
    add->setVisible(false);
    add->setTouchEnabled(false);
    widget("Label_tishi")->setVisible(false);
    if (const char* frame = GradePictures::itemFrame(consumed->GetStar()))
    {
        image("hao_frame")->loadTexture(Helper::imagePath(frame));
    }
    widget("hao_frame")->setVisible(true);
    if (const char* strip = GradePictures::starStrip(consumed->GetStar()))
    {
        image("haoStar")->loadTexture(Helper::imagePath(strip));
    }
    widget("haoStar")->setVisible(true);
    image("hao_head")->loadTexture(Helper::imagePath(consumed->GetHeadImageName()));
    widget("hao_head")->setVisible(true);
    showNumber("hao_lv", consumed->GetLevel(), kNameSize, true);
    widget("hao_lv")->setVisible(true);
    widget("Label_dengji")->setVisible(true);
    // Fills the preview before changePosintion() makes its panel visible.
    upShowResult();
    UIButton* transfer = button("bt_chuangong");
    transfer->setTouchEnabled(true);
    transfer->loadTextureNormal(Helper::imagePath(kEnabledButton));
    changePosintion();
    setUpMess();
}

// The shifts add up: a panel at y = 300 goes to 408, and a second call would take it to 516.
void SC_ChuanGong::changePosintion()
{
    for (const char* name : kRaisedParts)
    {
        widget(name)->setPosition(ccpAdd(widget(name)->getPosition(), ccp(0.0f, kPanelShift)));
    }
    for (const char* name : kLoweredParts)
    {
        widget(name)->setPosition(ccpAdd(widget(name)->getPosition(), ccp(0.0f, -kPanelShift)));
    }
    widget("Label_Mess")->setPosition(ccpAdd(widget("Label_Mess")->getPosition(), ccp(0.0f, kMessageShift)));
    widget("jicheng_Panel")->setVisible(true);
    widget("jicheng_Panel")->setEnabled(true);
}

// The receiver's name goes into two labels of the message and the consumed hero's into one, so
// both heroes must be present.
void SC_ChuanGong::setUpMess()
{
    Hero* receiver = hero();
    Hero* consumed = xiaoHero();
    if (!receiver || !consumed)
    {
        return;
    }
    showText("hero_name", consumed->GetHeroName(), kMessageSize, false);
    showText("jicheng_name", receiver->GetHeroName(), kMessageSize, false);
    showText("tupo_Label", receiver->GetHeroName(), kMessageSize, false);
}

// Refreshes the names and levels of the preview, on entry and after a change of rune. Nothing is
// written to the record here; the real level and experience come with the server's reply.
void SC_ChuanGong::upShowResult()
{
    Hero* receiver = hero();
    if (!receiver)
    {
        return;
    }
    Hero* consumed = xiaoHero();
    if (!consumed)
    {
        widget("jicheng_Panel")->setVisible(false);
        widget("jicheng_Panel")->setEnabled(false);
        return;
    }
    showText("hao_name", consumed->GetHeroName(), kNameSize, true);
    widget("hao_name")->setVisible(true);
    showNumber("heroLv", receiver->GetLevel(), kPreviewSize, false);
    const int level =
        previewLevel(receiver->GetExp(), consumed->GetExp(), runeShare(m_rune), receiver->GetStar(), growthCap());
    showNumber("heroUpLv", level, kPreviewSize, false);
}

// Last local check before a request is sent. The hero must not be the receiver, compared by
// address and by id, and must not stand in the line-up, where positions count from 1.
bool SC_ChuanGong::refusedConsumed(const Hero& consumed, const Hero& receiver) const
{
    if (&consumed == &receiver || consumed.GetUniqueId() == receiver.GetUniqueId())
    {
        CCLog("experience transfer refused: hero %s cannot give its experience to itself",
              consumed.GetUniqueId().c_str());
        return true;
    }
    if (consumed.GetPosition() > 0)
    {
        CCLog("experience transfer refused: hero %s stands in the line-up", consumed.GetUniqueId().c_str());
        return true;
    }
    return false;
}

void SC_ChuanGong::OnTouchReleaseAdd(CCObject*)
{
    PlayMusicMgr::playClick();
    Hero* receiver = hero();
    if (!receiver)
    {
        return;
    }
    // A receiver at the cap gets a message instead of the picker, so no hero is chosen for a
    // transfer that couldn't raise its level.
    if (atGrowthCap(*receiver))
    {
        MessageLayer::show(Helper::textOf("A473"), kMessageOk);
        return;
    }
    SC_UpdateItem* picker = static_cast<SC_UpdateItem*>(SceneMgr::newScene<SC_UpdateItem>());
    if (!picker)
    {
        return;
    }
    // Receiver, slot and origin are set before the scene change, so the picker knows them when it
    // is shown.
    picker->SetHero(receiver, kPickerHeroSlot);
    picker->SetUpSlot(m_slot);
    picker->setSceneFrom(SS_ChuanGong);
    // The shared layers are taken off this scene before it is replaced, because the manager lends
    // the same layers to other scenes.
    if (ShareLayerManager* shared = ShareLayerManager::m_ptr)
    {
        shared->RemoveChild(this, SL_All);
    }
    // Through the manager, which must know the scene it shows: this one is gone after it.
    SceneMgr::getInstance()->changeSceneToscene(SS_UpdateItem, picker, false);
}

// Keeps visibility and touch in step, in the same way as the initial hiding in onEnter().
void SC_ChuanGong::showChooser(bool shown)
{
    m_chooser->SetVisible(shown);
    m_chooser->getRootLayout()->setEnabled(shown);
}

// Opens the chooser and reads the rune counts afresh. The results stay in m_has6068 and m_has6069,
// which decide what a press on the two buttons does. The sender is unused, so
// OnTouchReleaseChuanGong() can call this with null.
void SC_ChuanGong::changeFuWen(CCObject*)
{
    showChooser(true);
    widgetOf<UIImageView>(m_chooser, "fu1_View")->loadTexture(Helper::imagePath(kRuneSmallPicture));
    widgetOf<UIImageView>(m_chooser, "fu2_View")->loadTexture(Helper::imagePath(kRuneLargePicture));
    // Ties a rune type to its flag, count label and button, so both runes pass through the same
    // steps. The flag pointers lead to members, which outlive this call.
    const struct
    {
        int rune;
        bool* flag;
        const char* count;
        const char* button;
    } rows[] = {{kRuneSmall, &m_has6068, "fu1_Num", "btClick0"}, {kRuneLarge, &m_has6069, "fu2_Num", "btClick1"}};
    for (const auto& row : rows)
    {
        const int held = heldRunes(row.rune);
        *row.flag = held >= 1;
        UILabel* count = widgetOf<UILabel>(m_chooser, row.count);
        count->setText(std::to_string(*row.flag ? held : 0).c_str());
        count->setFontName(GameFont::kBody);
        count->setFontSize(static_cast<float>(kNameSize));
        UIButton* choice = widgetOf<UIButton>(m_chooser, row.button);
        choice->setTitleFontName(GameFont::kHeading);
        // The title follows the flag, because the same button either picks a held rune or leads to
        // the market.
        choice->setTitleText(Helper::textOf(*row.flag ? "A2" : "A583"));
        choice->setTitleFontSize(static_cast<float>(kChooserTitleSize));
        ViewHelper::addTextBorder(choice->getTitleRenderer());
    }
}

// The flag dates from the last opening of the chooser. A held rune is selected and the preview
// refreshed; otherwise the market replaces this scene, with its prop tab set beforehand.
void SC_ChuanGong::chooseRune(int runeType, bool held)
{
    PlayMusicMgr::playClick();
    if (held)
    {
        m_rune = runeType;
        showChooser(false);
        setClickFunWen();
        return;
    }
    SC_ShiJing* market = static_cast<SC_ShiJing*>(SceneMgr::newScene<SC_ShiJing>());
    if (!market)
    {
        return;
    }
    market->setTabIndex(kMarketPropTab);
    SceneMgr::getInstance()->changeSceneToscene(SS_ShiJing, market, false);
}

void SC_ChuanGong::OnTouchReleaseClick0(CCObject*)
{
    chooseRune(kRuneSmall, m_has6068);
}

void SC_ChuanGong::OnTouchReleaseClick1(CCObject*)
{
    chooseRune(kRuneLarge, m_has6069);
}

// Restores the frame as well, since showEmptyRune() may have hidden it.
void SC_ChuanGong::setClickFunWen()
{
    m_fuwen->loadTexture(Helper::imagePath(m_rune == kRuneLarge ? kRuneLargePicture : kRuneSmallPicture));
    m_fuwenFrame->setVisible(true);
    upShowResult();
}

void SC_ChuanGong::CloseChoseLayer(CCObject*)
{
    PlayMusicMgr::playClick();
    showChooser(false);
}

// Checks run from cheap to visible: both heroes present and no request pending, then the refusal
// rules, then the rune. Without a rune the chooser opens and nothing is sent.
void SC_ChuanGong::OnTouchReleaseChuanGong(CCObject*)
{
    PlayMusicMgr::playClick();
    Hero* consumed = xiaoHero();
    Hero* receiver = hero();
    if (!consumed || !receiver || m_sent)
    {
        return;
    }
    if (refusedConsumed(*consumed, *receiver))
    {
        return;
    }
    if (heldRunes(m_rune) < 1)
    {
        changeFuWen(nullptr);
        return;
    }
    LoadingLayer::show(kLoadingWithCover, 0);
    // Set before the request goes out, so a second press can't send the same hero twice while the
    // answer is pending.
    m_sent = true;
    Client::getInstance()->request_hero_destory(consumed->GetUniqueId().c_str(), receiver->GetUniqueId().c_str(),
                                                m_rune);
}

void SC_ChuanGong::onRecvChuangong(void* reply)
{
    // Closed before any check, so an ignored reply doesn't leave the loading cover over the
    // screen.
    LoadingLayer::close();
    const game::m_cards_destroy* result = replyOf<game::m_cards_destroy>(reply);
    Hero* receiver = hero();
    Hero* consumed = xiaoHero();
    // Only the answer to this screen's own request counts, and only while both heroes are
    // still the player's.
    if (!m_sent || !result || !receiver || !consumed)
    {
        CCLog("experience transfer reply ignored: no transfer of this screen awaits it");
        return;
    }
    // Cleared before the range check, so a reply with bad values still lets the player try again.
    m_sent = false;
    // Accepts levels 1 to 180 and experience from 0 up. A reply outside that leaves both heroes
    // and the rune count untouched.
    if (result->level() < 1 || result->level() > kHighestHeroLevel || result->exp() < 0)
    {
        CCLog("experience transfer reply ignored: level %d, experience %d", result->level(), result->exp());
        return;
    }
    // Must come before SetLevel(), because the gain is counted from the old level: going from 10
    // to 13 adds 3 * kPotentialPerLevel.
    receiver->SetPotential(receiver->GetPotential() + (result->level() - receiver->GetLevel()) * kPotentialPerLevel);
    receiver->SetLevel(result->level());
    receiver->SetExp(result->exp());
    // The consumed pointer must not be used after this; clearing the id makes xiaoHero() return
    // null from here on.
    record()->RemoveHero(consumed);
    m_xiaoHeroId.clear();
    // Shows the new level but also enables the transfer button, which is why disableTransfer()
    // follows below.
    addHero();
    clearConsumedPanel();
    // The consumed hero is gone: only picking another (a new screen) makes a transfer again.
    disableTransfer();
    // Spends the rune locally too, then reads the count again: if that was the last one, the slot
    // goes back to its empty picture.
    if (heldRunes(m_rune) > 0)
    {
        record()->setConsumableNum(m_rune, -1);
        if (heldRunes(m_rune) < 1)
        {
            showEmptyRune();
        }
    }
}

// A refused request has ended as well, so the flag is cleared first and the transfer can be
// pressed again.
void SC_ChuanGong::onRecvErrorMsg(void* msg)
{
    m_sent = false;
    SceneBase::onRecvErrorMsg(msg);
}

// Returns the consumed side to its look before a choice. The add button needs its touch back too,
// because setXiaoHaoHero() had switched it off.
void SC_ChuanGong::clearConsumedPanel()
{
    widget("jicheng_Panel")->setVisible(false);
    widget("jicheng_Panel")->setEnabled(false);
    for (const char* name : {"hao_frame", "hao_head", "haoStar", "hao_lv", "hao_name"})
    {
        widget(name)->setVisible(false);
    }
    UIWidget* add = widget("bt_add");
    add->setVisible(true);
    add->setTouchEnabled(true);
    widget("Label_tishi")->setVisible(true);
}

// Touch and picture change together; addHero() and setXiaoHaoHero() do the reverse.
void SC_ChuanGong::disableTransfer()
{
    UIButton* transfer = button("bt_chuangong");
    transfer->setTouchEnabled(false);
    transfer->loadTextureNormal(Helper::imagePath(kDisabledButton));
}

// Goes back by popping this scene. With an empty stack there is nothing to return to, so the
// screen stays open and the press is just logged.
void SC_ChuanGong::OnTouchReleaseChangeHero(CCObject*)
{
    PlayMusicMgr::playClick();
    if (SceneMgr::getInstance()->getStateStack().empty())
    {
        CCLog("experience transfer: no screen below to return to");
        return;
    }
    SceneMgr::getInstance()->PopState(true);
}
