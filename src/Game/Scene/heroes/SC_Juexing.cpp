/*
 * Spends souls to raise a hero by one stage and shows the potential gained. setHero and setGhost
 * supply the two records, and each ends by letting setJuexingBtnState decide whether the button
 * works, so neither depends on the other having run. A tap only sends the request; onRecvJuexing
 * does the bookkeeping from the cost tables and redraws through setHero. The scene holds plain
 * pointers to the hero and the souls, so both objects must stay alive while it uses them.
 */
#include "Game/Scene/heroes/SC_Juexing.h"

#include <string>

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
#include "Game/Record/Ghost.h"
#include "Game/Record/Hero.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/SLayer/shared/ShareLayerManager.h"
#include "Game/Scene/SceneMgr.h"
#include "game.pb.h"
#include "label_nodes/CCLabelTTF.h"
#include "network/Client.h"
#include "network/DataContainer.h"
#include "network/MessageCenter.h"
#include "network/ReplyEvent.h"
#include "network/ReplyOf.h"
#include "sprite_nodes/CCSprite.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

// Stored on cancel for the hero scene, which picks its tab from this value when it is entered.
constexpr int kSoulTab = 3;
constexpr int kBackgroundZOrder = -1;
constexpr int kInfoStripZOrder = -1;
constexpr int kTabBarZOrder = 0;
const char kBackground[] = "BG2.png";
const char* const kBodyLabels[] = {"txt_hero_name", "txt_hero_level", "txt_stage", "txt_qianli",
                                   "txt_qianli_add", "txt_juexing", "txt_yuanshen"};

std::string textOf(const char* key)
{
    return Helper::textOf(key);
}

} // namespace

const char* const SC_Juexing::kLayout = "hero_juexing.json";

SC_Juexing::SC_Juexing()
    : m_layer(nullptr)
    , m_background(nullptr)
    , m_hero(nullptr)
    , m_ghost(nullptr)
{
}

LayoutDeclaration SC_Juexing::layoutDeclaration()
{
    return {"SC_Juexing",
            kLayout,
            {{"txt_tip", "UILabel"},
             {"txt_title", "UILabel"},
             {"img_head_back", "UIImageView"},
             {"img_hero_head", "UIImageView"},
             {"txt_hero_name", "UILabel"},
             {"txt_hero_level", "UILabel"},
             {"img_hero_star", "UIImageView"},
             {"txt_stage", "UILabel"},
             {"txt_qianli", "UILabel"},
             {"txt_qianli_add", "UILabel"},
             {"txt_juexing", "UILabel"},
             {"txt_yuanshen", "UILabel"},
             {"btn_ok", "UIButton"},
             {"btn_cancel", "UIButton"}}};
}

bool SC_Juexing::init()
{
    m_layer = new LayerBase(ResManager::GetSingletonPtr()->GetJsonPath(kLayout));
    addChild(m_layer);
    ViewHelper::attachTo(m_layer, ViewHelper::kAttachCentre);
    m_background = CCSprite::create(ResManager::GetSingletonPtr()->GetImagePath(kBackground));
    if (m_background)
    {
        m_background->setAnchorPoint(CCPoint(0, 0));
        addChild(m_background, kBackgroundZOrder);
    }
    UILabel* tip = label("txt_tip");
    tip->setFontName(GameFont::kBody);
    tip->setText(textOf("A461").c_str());
    ViewHelper::addTextBorder(tip);
    // Stays hidden until an awakening succeeds and onRecvJuexing fills in the gain.
    m_layer->GetUIWidget("txt_qianli_add")->setVisible(false);
    for (const char* name : {"btn_ok", "btn_cancel"})
    {
        UIButton* button = widgetOf<UIButton>(m_layer, name);
        button->setTitleFontName(GameFont::kHeading);
        ViewHelper::addTextBorder(button->getTitleRenderer());
    }
    UILabel* title = label("txt_title");
    title->setFontName(GameFont::kHeading);
    ViewHelper::addTextBorder(title);
    for (const char* name : kBodyLabels)
    {
        label(name)->setFontName(GameFont::kBody);
    }
    m_layer->MapRelease("btn_ok", callfuncO_selector(SC_Juexing::onBtnOKClick), this);
    m_layer->MapRelease("btn_cancel", callfuncO_selector(SC_Juexing::onBtnCancelClick), this);
    // Neither hero nor souls are set yet, so this leaves the button disabled.
    setJuexingBtnState();
    return true;
}

UILabel* SC_Juexing::label(const char* name)
{
    return widgetOf<UILabel>(m_layer, name);
}

void SC_Juexing::onEnter()
{
    SceneBase::onEnter();
    MessageCenter::getInstance()->addObserver(this, ReplyEvent::kCardGhostsDestroy,
                                              message_selector(SC_Juexing::onRecvJuexing));
    if (ShareLayerManager* shared = ShareLayerManager::m_ptr)
    {
        // Fetched before AddLayer so that the strip's present position can be passed along;
        // attachTo then aligns it with the top.
        ShareLayer* strip = shared->GetLayer(SL_PlayerInfo);
        shared->AddLayer(this, SL_PlayerInfo, strip->getPosition(), kInfoStripZOrder);
        ViewHelper::attachTo(strip, ViewHelper::kAttachTop);
        shared->AddLayer(this, SL_MainLabel, CCPoint(0, 0), kTabBarZOrder);
    }
}

sceneState_t SC_Juexing::GetSceneState()
{
    return SS_Juexing;
}

void SC_Juexing::UpdateScene(float)
{
}

void SC_Juexing::MapTouchKey()
{
}

bool SC_Juexing::nextCost(int& souls) const
{
    // The tests run left to right, so a null hero is never read and a hero at stage 10 is refused
    // before the table is asked, while one at stage 9 can still have a cost. The souls value means
    // something only when the result is true.
    return m_hero && m_hero->GetStage() < 10 && GradePictures::awakeningCost(m_hero->GetStar(), m_hero->GetStage(), souls);
}

// The text stored under the key is the format that takes the value, so that text must suit a
// single int.
void SC_Juexing::showFormatted(const char* name, const char* key, int value)
{
    UILabel* target = label(name);
    target->setText(CheckedFormat::Text(textOf(key), {value}).c_str());
    ViewHelper::addTextBorder(target);
}

void SC_Juexing::setHero(Hero* hero)
{
    m_hero = hero;
    // A null hero leaves the labels as they are but still disables the button.
    if (!hero)
    {
        setJuexingBtnState();
        return;
    }
    const int star = hero->GetStar();
    if (const char* frame = Helper::getFrameNameByStar(star))
    {
        widgetOf<UIImageView>(m_layer, "img_head_back")->loadTexture(Helper::imagePath(frame));
    }
    widgetOf<UIImageView>(m_layer, "img_hero_head")->loadTexture(Helper::imagePath(hero->GetHeadImageName()));
    UILabel* name = label("txt_hero_name");
    name->setText(hero->GetHeroName().c_str());
    ViewHelper::addTextBorder(name);
    UILabel* level = label("txt_hero_level");
    level->setText((textOf("A591") + std::to_string(hero->GetLevel())).c_str());
    ViewHelper::addTextBorder(level);
    UIImageView* strip = widgetOf<UIImageView>(m_layer, "img_hero_star");
    const char* stars = GradePictures::starStrip(star);
    // A star without a strip picture hides the widget instead of keeping the previous hero's
    // stars.
    strip->setVisible(stars != nullptr);
    if (stars)
    {
        strip->loadTexture(Helper::imagePath(stars));
    }
    showFormatted("txt_stage", "A457", hero->GetStage());
    showFormatted("txt_qianli", "A455", hero->GetsurplusPotential());
    int cost = 0;
    // The last stage has no next cost, nor has a star outside the table: nothing is shown.
    if (nextCost(cost))
    {
        showFormatted("txt_juexing", "A458", cost);
    }
    else
    {
        label("txt_juexing")->setText("");
    }
    setJuexingBtnState();
}

void SC_Juexing::setGhost(Ghost* ghost)
{
    m_ghost = ghost;
    // Without a stack the souls label keeps its last text; only the button reacts.
    if (ghost)
    {
        showSouls(ghost->getCount());
    }
    setJuexingBtnState();
}

void SC_Juexing::showSouls(int count)
{
    showFormatted("txt_yuanshen", "A459", count);
}

void SC_Juexing::setJuexingBtnState()
{
    int cost = 0;
    // All three must hold: a soul stack, a next stage with a known cost, and enough souls. At a
    // cost of 30, a stack of 30 enables the button and one of 29 does not.
    const bool ready = m_ghost && nextCost(cost) && m_ghost->getCount() >= cost;
    m_layer->GetUIWidget("btn_ok")->setEnabled(ready);
}

void SC_Juexing::onBtnOKClick(CCObject*)
{
    PlayMusicMgr::playClick();
    // m_ghost becomes null once the souls are used up, so it is tested before its id is read.
    if (m_hero && m_ghost)
    {
        Client::getInstance()->request_hero_break(m_ghost->getUniqueId().c_str(), m_hero->GetUniqueId().c_str());
    }
}

void SC_Juexing::onBtnCancelClick(CCObject*)
{
    PlayMusicMgr::playClick();
    // Stored before the pop, so that the hero scene finds the value when its onEnter runs.
    DataContainer::getInstance()->setWuJiangType(kSoulTab);
    SceneMgr::getInstance()->PopState(true);
}

void SC_Juexing::onRecvJuexing(void* reply)
{
    const game::m_card_ghosts_destroy* awakened = replyOf<game::m_card_ghosts_destroy>(reply);
    if (!awakened)
    {
        return;
    }
    // The hero to raise is the one named by the reply, looked up afresh in the record.
    Hero* hero = PlayerRecord::GetSingletonPtr()->getHeroByUniqueId(awakened->id());
    int spent = 0;
    // A hero the player lacks, or one already at the last stage, changes nothing.
    if (!hero || !GradePictures::awakeningCost(hero->GetStar(), hero->GetStage(), spent))
    {
        return;
    }
    // The order matters: the cost above was read at the old stage, and the potential below is read
    // at the new one. Going from stage 3 to 4 spends the cost listed for 3 and grants the
    // potential listed for 4.
    hero->SetStage(hero->GetStage() + 1);
    const int gain = GradePictures::awakeningPotential(hero->GetStage());
    hero->SetPotential(hero->GetPotential() + gain);
    // A stack of 40 less a cost of 30 keeps 10; a stack of 30 would be left with 0, which is below
    // 1, so it is removed from the record.
    if (m_ghost && m_ghost->getCount() - spent < 1)
    {
        PlayerRecord::GetSingletonPtr()->RemoveGhost(m_ghost);
        // The record has given up the stack, so the pointer must be dropped before setHero below
        // reaches setJuexingBtnState, which would read its count.
        m_ghost = nullptr;
        showSouls(0);
    }
    else if (m_ghost)
    {
        m_ghost->setCount(m_ghost->getCount() - spent);
        showSouls(m_ghost->getCount());
    }
    // Brings the stage, the surplus potential and the next cost up to date and rechecks the button
    // against the souls now left.
    setHero(m_hero);
    UILabel* added = label("txt_qianli_add");
    // setHero does not touch this label. A gain of 15 reads (+15).
    added->setText(CheckedFormat::Text("(+%d)", {gain}).c_str());
    added->setVisible(true);
    ViewHelper::addTextBorder(added);
}
