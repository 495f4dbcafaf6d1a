/*
 * Shows the fighting step of a siege and carries one fight from the tap to the playback. init asks
 * the server for the next level's opponents, onRecvNpcs fills the three slots, and a fight button
 * records its opponent in m_chosen before the request goes out. The reply in onRecvFight moves the
 * shared SC_Weijiao state on, then puts the result panel on the siege scene and pushes the fight
 * over it. The opponent list is observed from init to the destructor, the battle reply only
 * between onEnter and onExit.
 */
#include "Game/Scene/siege/WJSelectNPCLayer.h"

#include <string>

#include "CCDirector.h"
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
#include "Editor/GUI/UILabelAtlas.h"
#include "Game/Layer/GradePictures.h"
#include "Game/Record/Hero.h"
#include "Game/SLayer/LoadingLayer.h"
#include "Game/Fight/FightScene.h"
#include "Game/Scene/siege/SC_Weijiao.h"
#include "Game/Scene/SceneMgr.h"
#include "Game/Scene/siege/WJFightResult.h"
#include "Game/Scene/siege/WJLayouts.h"
#include "game.pb.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "network/Client.h"
#include "network/DataContainer.h"
#include "network/MessageCenter.h"
#include "network/ReplyEvent.h"
#include "network/ReplyOf.h"
#include "platform/CCCommon.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const char kLevelKey[] = "D61";
const char kStarsKey[] = "D135";
const char kStarsLeftKey[] = "D62";
const char kAwardKey[] = "D63";
const char* const kHeadingLabels[] = {"txt_level", "txt_gou_1", "txt_gou_2", "txt_reward", "txt_add_hp",
                                      "txt_add_attack", "txt_add_def", "txt_add_force", "txt_tip", "txt_jiacheng",
                                      "txt_tip_2", "txt_gou_3", "txt_level_2"};
constexpr int kLevelsPerAward = 5;
constexpr int kLoadingType = 1;
// The fight may be skipped; the timer runs and the own side keeps its server name.
constexpr bool kHoldTimer = false;
constexpr bool kMaySkip = true;
constexpr bool kFixedOwnName = false;

SC_Weijiao* siege()
{
    return SC_Weijiao::getInstance();
}

// Widgets in the layout count from 1 while the arrays count from 0, so callers pass the index plus
// one: slot 0 finds btn_fight_1.
std::string numbered(const char* prefix, int number)
{
    return prefix + std::to_string(number);
}

std::string percent(int value)
{
    return CheckedFormat::Text("%d%%", {value});
}

} // namespace

WJSelectNPCLayer* WJSelectNPCLayer::create()
{
    return createNode<WJSelectNPCLayer>();
}

// The weight falls by one from slot to slot: with three opponents a result of 2 earns 2 * 3 = 6
// stars against opponent 0 and 2 * 1 = 2 against opponent 2. A result below 1 earns nothing.
int WJSelectNPCLayer::starGain(int opponent, int result)
{
    return result >= 1 ? result * (kOpponents - opponent) : 0;
}

WJSelectNPCLayer::WJSelectNPCLayer()
    : m_report(nullptr)
    , m_layout(nullptr)
    , m_txtLevel(nullptr)
    , m_txtGou1(nullptr)
    , m_txtGou2(nullptr)
    , m_txtReward(nullptr)
    , m_heads{}
    , m_headFrames{}
    , m_figures{}
    , m_fightButtons{}
    , m_txtAddHp(nullptr)
    , m_txtAddAttack(nullptr)
    , m_txtAddDef(nullptr)
    , m_txtAddForce(nullptr)
    , m_txtLevelToday(nullptr)
    , m_txtGouToday(nullptr)
    , m_chosen(0)
{
}

// The opponent observer is not removed in onExit, so it has to go here, or the centre would keep
// calling a deleted layer. m_report stays null until the first fight, and deleting null does
// nothing.
WJSelectNPCLayer::~WJSelectNPCLayer()
{
    MessageCenter::getInstance()->removeAllObservers(this);
    delete m_report;
}

bool WJSelectNPCLayer::init()
{
    if (!UILayer::init())
    {
        return false;
    }
    m_layout = new LayerBase(WJLayouts::pathOf(WJLayouts::kSelectNpc).c_str());
    addChild(m_layout);
    bindWidgets();
    fillTexts();
    // Observed from here on, so that the next level's opponents reach the layer while the
    // fight scene covers it.
    MessageCenter::getInstance()->addObserver(this, ReplyEvent::kSiegesShow,
                                              message_selector(WJSelectNPCLayer::onRecvNpcs));
    // The stored round is one behind the level to fight: with 3 stored, the opponents of level 4
    // are asked for and fillTexts shows 4.
    Client::getInstance()->request_sieges_npcs(siege()->getRound() + 1);
    return true;
}

void WJSelectNPCLayer::bindWidgets()
{
    m_txtLevel = widgetOf<UILabel>(m_layout, "txt_level");
    m_txtGou1 = widgetOf<UILabel>(m_layout, "txt_gou_1");
    m_txtGou2 = widgetOf<UILabel>(m_layout, "txt_gou_2");
    m_txtReward = widgetOf<UILabel>(m_layout, "txt_reward");
    for (int k = 0; k < kOpponents; ++k)
    {
        m_heads[k] = widgetOf<UIImageView>(m_layout, numbered("img_head_", k + 1).c_str());
        m_headFrames[k] = widgetOf<UIImageView>(m_layout, numbered("img_head_back_", k + 1).c_str());
        m_fightButtons[k] = widgetOf<UIButton>(m_layout, numbered("btn_fight_", k + 1).c_str());
        m_fightButtons[k]->setPressedActionEnabled(true);
        widgetOf<UILabelAtlas>(m_layout, numbered("txt_gou_num_", k + 1).c_str());
    }
    // Each opponent owns two neighbouring figures: opponent 1 uses m_figures[2] and m_figures[3],
    // which are txt_vs_num_3 and txt_vs_num_4 in the layout.
    for (int i = 0; i < 2 * kOpponents; ++i)
    {
        m_figures[i] = widgetOf<UILabelAtlas>(m_layout, numbered("txt_vs_num_", i + 1).c_str());
    }
    m_txtAddHp = widgetOf<UILabel>(m_layout, "txt_add_hp");
    m_txtAddAttack = widgetOf<UILabel>(m_layout, "txt_add_attack");
    m_txtAddDef = widgetOf<UILabel>(m_layout, "txt_add_def");
    m_txtAddForce = widgetOf<UILabel>(m_layout, "txt_add_force");
    m_txtLevelToday = widgetOf<UILabelAtlas>(m_layout, "txt_level_num_today");
    m_txtGouToday = widgetOf<UILabelAtlas>(m_layout, "txt_gou_num_today");
    for (const char* name : kHeadingLabels)
    {
        widgetOf<UILabel>(m_layout, name)->setFontName(GameFont::kHeading);
    }
    m_layout->MapRelease("btn_fight_1", callfuncO_selector(WJSelectNPCLayer::onBtnFight1Click), this);
    m_layout->MapRelease("btn_fight_2", callfuncO_selector(WJSelectNPCLayer::onBtnFight2Click), this);
    m_layout->MapRelease("btn_fight_3", callfuncO_selector(WJSelectNPCLayer::onBtnFight3Click), this);
}

void WJSelectNPCLayer::fillTexts()
{
    SC_Weijiao* state = siege();
    const int round = state->getRound();
    m_txtLevel->setText(CheckedFormat::Text(Helper::textOf(kLevelKey), {round + 1}).c_str());
    m_txtGou1->setText(CheckedFormat::Text(Helper::textOf(kStarsKey), {state->getStarNum()}).c_str());
    m_txtGou2->setText(
        CheckedFormat::Text(Helper::textOf(kStarsLeftKey), {state->getStarNum() - state->getUseStar()}).c_str());
    // The remainder is taken as 0 to 4 even for a negative round a bad reply could bring.
    const int intoStage = ((round % kLevelsPerAward) + kLevelsPerAward) % kLevelsPerAward;
    // Levels still to go to the next award: a round of 7 is 2 into its stage and shows 3, a round
    // of 5 starts a new stage and shows 5, and a round of -2 counts as 3 into it and shows 2.
    m_txtReward->setText(CheckedFormat::Text(Helper::textOf(kAwardKey), {kLevelsPerAward - intoStage}).c_str());
    m_txtAddHp->setText(percent(state->getAddHP()).c_str());
    m_txtAddAttack->setText(percent(state->getAddAttack()).c_str());
    m_txtAddDef->setText(percent(state->getAddDef()).c_str());
    m_txtAddForce->setText(percent(state->getAddForce()).c_str());
    m_txtLevelToday->setStringValue(std::to_string(state->getSiegeRound()).c_str());
    m_txtGouToday->setStringValue(std::to_string(state->getSiegeStar()).c_str());
}

void WJSelectNPCLayer::onEnter()
{
    UILayer::onEnter();
    MessageCenter::getInstance()->addObserver(this, ReplyEvent::kSiegesBattle,
                                              message_selector(WJSelectNPCLayer::onRecvFight));
}

void WJSelectNPCLayer::onExit()
{
    MessageCenter::getInstance()->removeObserver(this, ReplyEvent::kSiegesBattle);
    UILayer::onExit();
}

void WJSelectNPCLayer::onRecvNpcs(void* msg)
{
    LoadingLayer::close();
    const auto* shown = replyOf<game::m_sieges_show>(msg);
    if (!shown)
    {
        return;
    }
    for (int k = 0; k < kOpponents; ++k)
    {
        // An opponent the reply lacks cannot be fought: its slot is hidden.
        const bool listed = k < shown->users_size();
        m_heads[k]->setVisible(listed);
        m_headFrames[k]->setVisible(listed);
        m_figures[2 * k]->setVisible(listed);
        m_figures[2 * k + 1]->setVisible(listed);
        // Both settings follow the reply each time, so a button hidden for one level comes back
        // when a later list fills its slot.
        m_fightButtons[k]->setVisible(listed);
        m_fightButtons[k]->setTouchEnabled(listed);
        if (!listed)
        {
            continue;
        }
        const game::SiegeBattleUser& opponent = shown->users(k);
        Hero leader;
        leader.SetID(opponent.card_type());
        // Without a head picture or a frame for the grade, the slot keeps the texture it already
        // had.
        if (*leader.GetHeadImageName())
        {
            m_heads[k]->loadTexture(Helper::imagePath(leader.GetHeadImageName()));
        }
        if (const char* frame = GradePictures::itemFrame(leader.GetStar()))
        {
            m_headFrames[k]->loadTexture(Helper::imagePath(frame));
        }
        m_figures[2 * k]->setStringValue(std::to_string(opponent.num()).c_str());
        m_figures[2 * k + 1]->setStringValue(std::to_string(opponent.card_num()).c_str());
    }
}

// The three button handlers end here. The choice is kept because the stars and the result panel
// are worked out from it when the reply arrives.
void WJSelectNPCLayer::fight(int opponent)
{
    LoadingLayer::show(kLoadingType, 0);
    PlayMusicMgr::playClick();
    m_chosen = opponent;
    Client::getInstance()->request_sieges_fight(opponent);
}

void WJSelectNPCLayer::onBtnFight1Click(CCObject*)
{
    fight(0);
}

void WJSelectNPCLayer::onBtnFight2Click(CCObject*)
{
    fight(1);
}

void WJSelectNPCLayer::onBtnFight3Click(CCObject*)
{
    fight(2);
}

// Takes the result in a fixed order: the shared state first, then the panel, then the playback.
// The round goes up by one whatever the result, but only a win adds stars and asks for the next
// opponents.
void WJSelectNPCLayer::onRecvFight(void* msg)
{
    LoadingLayer::close();
    const auto* battle = replyOf<game::m_sieges_battle>(msg);
    if (!battle)
    {
        return;
    }
    SC_Weijiao* state = siege();
    state->setRound(state->getRound() + 1);
    // Two separate copies are made. One is owned by the layer and deleted with it or at the next
    // fight, the other is handed to DataContainer; sharing one pointer would leave the container
    // with a dead report after that delete.
    delete m_report;
    m_report = new game::BattleReport(battle->report());
    DataContainer::getInstance()->setBattleReport(new game::BattleReport(battle->report()), battle->rank());
    const int gain = starGain(m_chosen, battle->rank());
    if (battle->rank() >= 1)
    {
        state->setStarNum(state->getStarNum() + gain);
        state->setGouyu(state->getGouyu() + gain);
        Client::getInstance()->request_sieges_npcs(state->getRound() + 1);
    }
    else
    {
        state->setNeedRequest(false);
    }
    // The panel is added to the running scene, so it must be placed while the siege is still on
    // top, before playFight pushes the fight.
    showResult(battle->rank());
    playFight(*m_report, battle->rank());
}

void WJSelectNPCLayer::showResult(int result)
{
    WJFightResult* panel = WJFightResult::create();
    if (!panel)
    {
        return;
    }
    panel->setResult(m_chosen, result);
    ViewHelper::attachTo(panel, ViewHelper::kAttachCentre);
    CCDirector::sharedDirector()->getRunningScene()->addChild(panel, WJFightResult::kZOrder);
}

// The scene is given a pointer to the layer's own report, not a copy made here, so m_report has to
// outlive the playback. If the scene cannot be made, the result is already booked and only the
// playback is lost.
void WJSelectNPCLayer::playFight(const game::BattleReport& report, int result)
{
    FightScene* fight = FightScene::create();
    if (!fight)
    {
        CCLog("siege fight cannot be shown");
        return;
    }
    fight->setFightData(&report, kHoldTimer, kMaySkip, kFixedOwnName);
    fight->setRankData(result);
    SceneMgr::getInstance()->PushState(fight);
}
