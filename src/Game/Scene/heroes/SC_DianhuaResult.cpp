/*
 * Shows a hero's four values beside the proposed ones and, when the player keeps them, moves the
 * changes into the player record. setChanges must run before setHero, which draws the rows from
 * the stored changes. Keeping only sends a request; the record is altered in onRecvDianhuaApply
 * when the answer arrives, from the changes stored here and not from the reply. Both ways out go
 * through popOnce, and a kept result also raises SC_Dianhua::m_bUpData for the scene underneath.
 */
#include "Game/Scene/heroes/SC_DianhuaResult.h"

#include <algorithm>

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
#include "Game/SLayer/shared/ShareLayerManager.h"
#include "Game/Scene/heroes/SC_Dianhua.h"
#include "Game/Scene/SceneMgr.h"
#include "label_nodes/CCLabelTTF.h"
#include "network/Client.h"
#include "network/MessageCenter.h"
#include "network/ReplyEvent.h"
#include "sprite_nodes/CCSprite.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

// Negative orders draw behind m_layer, which is added at the default order 0.
constexpr int kBackgroundZOrder = -1;
constexpr int kInfoStripZOrder = -1;
constexpr int kTabBarZOrder = 0;
const char kBackground[] = "BG2.png";
const ccColor3B kBlack = {0, 0, 0};
const ccColor3B kGain = {154, 205, 50};
const ccColor3B kLoss = {255, 0, 0};
// Serves both as the list of labels to turn black and as part of the layout declaration, so a name
// added here must exist in the layout as a UILabel.
const char* const kBlackLabels[] = {"txt_hero_name",     "txt_hero_level",     "txt_hp_left",       "txt_attack_left",
                                    "txt_def_left",      "txt_force_left",     "txt_hp_right",      "txt_attack_right",
                                    "txt_def_right",     "txt_force_right",    "txt_qianli_v",      "txt_paiyangdan",
                                    "txt_paiyangdan_v",  "txt_base_attr_left", "txt_base_attr_right", "txt_qianli"};
// Each of these names is also in kBlackLabels, which is what declares them; a name found only here
// would be missing from the declaration.
const char* const kBodyLabels[] = {"txt_hero_name",  "txt_hero_level",   "txt_qianli_v",
                                   "txt_paiyangdan", "txt_paiyangdan_v", "txt_qianli"};
// Kept apart from kBlackLabels because showChange colours these by sign.
const char* const kChangeLabels[] = {"txt_hp_add", "txt_attack_add", "txt_def_add", "txt_force_add"};

// The labels show no value below 0, whatever the server proposed.
std::string valueText(long long value)
{
    // A value of 100 with a change of -130 arrives as -30 and is shown as 0.
    return std::to_string(std::max(0, RecordMath::Saturate(value)));
}

// Adds in 64 bits, so that 2147483647 plus 5 can't overflow before Saturate brings the result back
// to int.
int sum(int value, int change)
{
    return RecordMath::Saturate(static_cast<long long>(value) + change);
}

} // namespace

const char* const SC_DianhuaResult::kLayout = "hero_dianhua_result.json";

SC_DianhuaResult::SC_DianhuaResult()
    : m_layer(nullptr)
    , m_background(nullptr)
    , m_life(0)
    , m_attack(0)
    , m_defence(0)
    , m_power(0)
{
}

void SC_DianhuaResult::Register()
{
    SceneMgr::setSceneMaker(SS_DianhuaResult, &SceneMgr::newScene<SC_DianhuaResult>);
}

LayoutDeclaration SC_DianhuaResult::layoutDeclaration()
{
    LayoutDeclaration declaration{"SC_DianhuaResult",
                                  kLayout,
                                  {{"txt_title", "UILabel"},
                                   {"title_back", "UIImageView"},
                                   {"img_head_back", "UIImageView"},
                                   {"img_hero_head", "UIImageView"},
                                   {"img_hero_star", "UIImageView"},
                                   {"btn_ok", "UIButton"},
                                   {"btn_cancel", "UIButton"}}};
    for (const char* name : kBlackLabels)
    {
        declaration.widgets.push_back({name, "UILabel"});
    }
    for (const char* name : kChangeLabels)
    {
        declaration.widgets.push_back({name, "UILabel"});
    }
    return declaration;
}

bool SC_DianhuaResult::init()
{
    if (!CCScene::init())
    {
        return false;
    }
    m_layer = new LayerBase(ResManager::GetSingletonPtr()->GetJsonPath(kLayout));
    addChild(m_layer);
    ViewHelper::attachTo(m_layer, ViewHelper::kAttachCentre);
    ViewHelper::attachTo(m_layer->GetUIWidget("title_back"), ViewHelper::kAttachCentre);
    m_background = CCSprite::create(ResManager::GetSingletonPtr()->GetImagePath(kBackground));
    // Without the picture the scene still opens, only with no background.
    if (m_background)
    {
        m_background->setAnchorPoint(CCPoint(0, 0));
        addChild(m_background, kBackgroundZOrder);
    }
    for (const char* name : {"btn_ok", "btn_cancel"})
    {
        UIButton* button = widgetOf<UIButton>(m_layer, name);
        button->setTitleFontName(GameFont::kHeading);
        ViewHelper::addTextBorder(button->getTitleRenderer());
    }
    UILabel* title = label("txt_title");
    title->setFontName(GameFont::kHeading);
    ViewHelper::addTextBorder(title);
    for (const char* name : kBlackLabels)
    {
        label(name)->setColor(kBlack);
    }
    for (const char* name : kBodyLabels)
    {
        label(name)->setFontName(GameFont::kBody);
    }
    m_layer->MapRelease("btn_ok", callfuncO_selector(SC_DianhuaResult::onBtnOKClick), this);
    m_layer->MapRelease("btn_cancel", callfuncO_selector(SC_DianhuaResult::onBtnCancelClick), this);
    // A player without an entry for this prop is shown 0. The number is read once, when the scene
    // is made.
    const Consumable* props = PlayerRecord::GetSingletonPtr()->getConsumableByType(SC_Dianhua::kRefiningProp);
    label("txt_paiyangdan_v")->setText(std::to_string(props ? props->getCount() : 0).c_str());
    return true;
}

UILabel* SC_DianhuaResult::label(const char* name)
{
    return widgetOf<UILabel>(m_layer, name);
}

void SC_DianhuaResult::onEnter()
{
    SceneBase::onEnter();
    if (ShareLayerManager* shared = ShareLayerManager::m_ptr)
    {
        shared->AddLayer(this, SL_PlayerInfo, CCPoint(0, 0), 0);
        ShareLayer* strip = shared->GetLayer(SL_PlayerInfo);
        // Lowered after being added, which puts the strip behind m_layer.
        strip->setZOrder(kInfoStripZOrder);
        ViewHelper::attachTo(strip, ViewHelper::kAttachTop);
        shared->AddLayer(this, SL_MainLabel, CCPoint(0, 0), kTabBarZOrder);
    }
    MessageCenter::getInstance()->addObserver(this, ReplyEvent::kCardsApplyChange,
                                              message_selector(SC_DianhuaResult::onRecvDianhuaApply));
}

sceneState_t SC_DianhuaResult::GetSceneState()
{
    return SS_DianhuaResult;
}

void SC_DianhuaResult::UpdateScene(float)
{
}

void SC_DianhuaResult::MapTouchKey()
{
}

Hero* SC_DianhuaResult::hero() const
{
    // Null both while no hero is set and once the record no longer holds the id, so callers must
    // check.
    return m_heroId.empty() ? nullptr : PlayerRecord::GetSingletonPtr()->getHeroByUniqueId(m_heroId);
}

// Only stores the changes; nothing on screen follows until setHero is called.
void SC_DianhuaResult::setChanges(int life, int attack, int defence, int power)
{
    m_life = life;
    m_attack = attack;
    m_defence = defence;
    m_power = power;
}

void SC_DianhuaResult::setHero(Hero* hero)
{
    // A null hero clears the id, after which keep sends no request, and leaves the labels as they
    // were.
    m_heroId = hero ? hero->GetUniqueId() : std::string();
    if (!hero)
    {
        return;
    }
    const int star = hero->GetStar();
    widgetOf<UIImageView>(m_layer, "img_hero_head")->loadTexture(Helper::imagePath(hero->GetHeadImageName()));
    label("txt_hero_name")->setText(hero->GetHeroName().c_str());
    label("txt_hero_level")->setText((Helper::textOf("A591") + std::to_string(hero->GetLevel())).c_str());
    UIImageView* strip = widgetOf<UIImageView>(m_layer, "img_hero_star");
    const char* stars = GradePictures::starStrip(star);
    // A star without a strip picture hides the widget, so no stale stars are left showing.
    strip->setVisible(stars != nullptr);
    if (stars)
    {
        strip->loadTexture(Helper::imagePath(stars));
    }
    if (const char* frame = Helper::getFrameNameByStar(star))
    {
        widgetOf<UIImageView>(m_layer, "img_head_back")->loadTexture(Helper::imagePath(frame));
    }
    struct Row
    {
        const char* current;
        const char* proposed;
        const char* change;
        int value;
        int delta;
    };
    // The left column takes the base-and-level values, while keeping the result changes the base
    // values alone. A life of 500 with a change of -20 gives 500 on the left, 480 on the right and
    // -20 between the two as the change.
    const Row rows[] = {{"txt_hp_left", "txt_hp_right", "txt_hp_add", hero->GetBaseAndlevelLife(), m_life},
                        {"txt_attack_left", "txt_attack_right", "txt_attack_add", hero->GetBaseAndlevelAttack(), m_attack},
                        {"txt_def_left", "txt_def_right", "txt_def_add", hero->GetBaseAndlevelDefence(), m_defence},
                        {"txt_force_left", "txt_force_right", "txt_force_add", hero->GetBaseAndlevelPower(), m_power}};
    for (const Row& row : rows)
    {
        label(row.current)->setText(valueText(row.value).c_str());
        // Widened before adding so that an extreme proposal can't overflow int.
        label(row.proposed)->setText(valueText(static_cast<long long>(row.value) + row.delta).c_str());
        showChange(row.change, row.delta);
    }
    label("txt_qianli_v")->setText(std::to_string(hero->GetsurplusPotential()).c_str());
}

// Hides the label for an unchanged value. Otherwise 12 becomes +12 in the gain colour and -5 stays
// -5 in the loss colour; the plus is added by hand because to_string writes only a minus.
void SC_DianhuaResult::showChange(const char* name, int change)
{
    UILabel* shown = label(name);
    shown->setVisible(change != 0);
    if (change == 0)
    {
        return;
    }
    shown->setText(change > 0 ? ("+" + std::to_string(change)).c_str() : std::to_string(change).c_str());
    // The outline is drawn in the text's own colour and resets it: the tint comes after.
    ViewHelper::addTextBorder(shown);
    shown->setColor(change > 0 ? kGain : kLoss);
}

void SC_DianhuaResult::onBtnOKClick(CCObject*)
{
    PlayMusicMgr::playClick();
    if (!m_heroId.empty())
    {
        // Nothing is changed or closed yet: the scene stays until the answer reaches
        // onRecvDianhuaApply.
        Client::getInstance()->request_hero_update_apply(m_heroId.c_str());
    }
}

void SC_DianhuaResult::onBtnCancelClick(CCObject*)
{
    PlayMusicMgr::playClick();
    popOnce();
}

// The scene leaves the director only on the next frame: a second tap or answer before then
// must not pop the refinement underneath as well.
bool SC_DianhuaResult::popOnce()
{
    if (SceneMgr::getInstance()->getCurrentScene() != this)
    {
        return false;
    }
    SceneMgr::getInstance()->PopState(true);
    return true;
}

void SC_DianhuaResult::onRecvDianhuaApply(void*)
{
    // Once this scene is no longer the current one, a further answer can't add the changes a
    // second time.
    if (SceneMgr::getInstance()->getCurrentScene() != this)
    {
        return;
    }
    // The hero may have left the record since the scene opened; the values are then left alone,
    // but the scene still closes.
    if (Hero* held = hero())
    {
        held->SetBaseLife(sum(held->GetBaseLife(), m_life));
        held->SetBaseAttack(sum(held->GetBaseAttack(), m_attack));
        held->SetBaseDefence(sum(held->GetBaseDefence(), m_defence));
        held->SetBasePower(sum(held->GetBasePower(), m_power));
        // The same changes also go into the hero's separate added amounts, life to Hp and power to
        // Qi. Both groups must move together or they drift apart.
        held->setAttAdd(sum(held->getAttAdd(), m_attack));
        held->setDefAdd(sum(held->getDefAdd(), m_defence));
        held->setHpAdd(sum(held->getHpAdd(), m_life));
        held->setQiAdd(sum(held->getQiAdd(), m_power));
        // Cleared so that the same proposal can't be applied again.
        setChanges(0, 0, 0, 0);
    }
    popOnce();
    // Raised whether or not the hero was found. The scenes switch only on the next frame, so the
    // flag is up before the refinement runs again.
    SC_Dianhua::m_bUpData = true;
}
