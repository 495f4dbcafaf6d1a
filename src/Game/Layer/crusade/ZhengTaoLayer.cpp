/*
 * Keeps the crusade page in step with the server and turns each attack reply into panels and a
 * fight. Entering the page subscribes the onRecv handlers and asks for state and ranking; the
 * replies fill the members that the clocks, labels and buttons read. Two clocks run side by side:
 * update counts m_seconds down and decides whether the start button shows, while Myupdate counts
 * m_wait and publishes it in g_nwait, which the defeat panel polls. A start click either reopens
 * that panel, during the wait, or sends an attack whose answer arrives in onRecvTaofa.
 */
#include "Game/Layer/crusade/ZhengTaoLayer.h"

#include <algorithm>
#include <string>

#include "CCDirector.h"
#include "CCScheduler.h"
#include "Common/AnimationHelper.h"
#include "Common/CheckedFormat.h"
#include "Common/GameFont.h"
#include "Common/Helper.h"
#include "Common/PlayMusicMgr.h"
#include "Common/ResManager.h"
#include "Common/StringManager.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UILabel.h"
#include "Game/Layer/CheckOtherHero.h"
#include "Game/Layer/crusade/FinalFightLayer.h"
#include "Game/Layer/crusade/ZhengTaoLayouts.h"
#include "Game/Layer/crusade/ZhengTaoOverLayer.h"
#include "Game/Layer/crusade/ZhengTaoRankLayer.h"
#include "Game/Layer/crusade/ZhengTaoWait.h"
#include "Game/Record/Hero.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/Record/Skill.h"
#include "Game/SLayer/LoadingLayer.h"
#include "Game/SLayer/MessageLayer.h"
#include "Game/SLayer/PresentLayer.h"
#include "Game/Fight/FightScene.h"
#include "Game/Scene/SceneMgr.h"
#include "Common/ViewHelper.h"
#include "actions/CCAnimate.h"
#include "actions/CCDelayTime.h"
#include "actions/CCMoveTo.h"
#include "actions/CCRepeatForever.h"
#include "actions/CCSequence.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "misc_nodes/CCClippingNode.h"
#include "network/Client.h"
#include "network/DataContainer.h"
#include "network/MessageCenter.h"
#include "network/ReplyEvent.h"
#include "network/ReplyOf.h"
#include "platform/CCCommon.h"
#include "sprite_nodes/CCAnimation.h"
#include "sprite_nodes/CCSprite.h"
#include "sprite_nodes/CCSpriteFrameCache.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const CCPoint kRootPosition(0.0f, -80.0f);
const char kSheet[] = "res/anim/taofa.plist";
const char kFramePattern[] = "TF00%02d.png";
const char kFirstFrame[] = "TF0001.png";
constexpr int kFrameCount = 20;
constexpr float kFrameDelay = 0.1f;
const CCPoint kAnimPosition(136.0f, 10.0f);
constexpr float kAnimScale = 2.0f;
const char kStencil[] = "DZTF14.png";
const char kSweep[] = "TF1.png";
constexpr float kStencilThreshold = 0.05f;
constexpr float kSweepRotation = 6.0f;
const CCPoint kSweepStart(0.0f, 240.0f);
const CCPoint kSweepEnd(0.0f, -195.0f);
constexpr float kSweepPause = 1.0f;
constexpr float kSweepLength = 1.0f;
constexpr float kSweepReturn = 0.00001f;
constexpr float kWaitInterval = 1.0f;
constexpr int kTipUsers = 3;
constexpr int kSecondsPerMinute = 60;
constexpr int kLoadingType = 1;
constexpr int kNormalAttack = 0;
const char kClosedKey[] = "AA_9090";
const char kOpenKey[] = "TF_OPEN";
const char kTipHeadKey[] = "D30";
const char kTipTimeKey[] = "D31";
const char kTipTailKey[] = "D32";
const char kTipLastHitKey[] = "D33";
const char kDefenseNameKey[] = "J447";

std::string textOf(const char* key)
{
    return StringManager::GetSingletonPtr()->GetString(key);
}

CCScene* runningScene()
{
    return CCDirector::sharedDirector()->getRunningScene();
}

// The defeat panel of this crusade, made when there is none.
ZhengTaoOverLayer* defeatPanel()
{
    if (!ZhengTaoOverLayer::m_instance)
    {
        ZhengTaoOverLayer::m_instance = ZhengTaoOverLayer::create();
    }
    return ZhengTaoOverLayer::m_instance;
}

// Attaches the panel only when it has no parent, because a node may be added just once and
// defeatPanel can return one already on screen. With no running scene the panel stays unattached.
// The z-order is set again either way, so a reused panel also ends up at kOverZOrder.
void showDefeatPanel(ZhengTaoOverLayer* panel)
{
    if (!panel->getParent() && runningScene())
    {
        runningScene()->addChild(panel, ZhengTaoLayer::kOverZOrder);
    }
    panel->setZOrder(ZhengTaoLayer::kOverZOrder);
}

// Heroes take the even positions, 2 * index: heroes 0, 1 and 2 stand at 0, 2 and 4. This leaves
// the odd ones to addDefender, and the closing strike in buildBattleReport relies on the same
// numbering. Empty skill slots are skipped, so the soldier's skill list has no gaps and its order
// is not the slot number.
void addAttacker(game::BattleTeam& team, Hero& hero, int index)
{
    hero.ConvertToString();
    game::BattleSoldier* soldier = team.add_soldiers();
    soldier->set_card_type(hero.GetID());
    soldier->set_position(2 * index);
    soldier->set_blood(hero.GetDestLife());
    soldier->set_force(hero.GetDestPower());
    for (int slot = 0; slot < 4; ++slot)
    {
        if (const Skill* skill = hero.GetSkill(slot))
        {
            soldier->add_skills(skill->GetID());
        }
    }
}

// Defenders take the odd positions: index 0 is the boss at 1, which must stay equal to
// kBossPosition, and guards follow at 3, 5 and so on.
void addDefender(game::BattleTeam& team, int index)
{
    game::BattleSoldier* soldier = team.add_soldiers();
    soldier->set_card_type(index == 0 ? ZhengTaoLayer::kBossCard : ZhengTaoLayer::kGuardCard);
    soldier->set_position(2 * index + 1);
    soldier->set_blood(ZhengTaoLayer::kDefenderValue);
    soldier->set_force(ZhengTaoLayer::kDefenderValue);
}

// The round's hits as they land, on bars that never empty.
void copyHits(const game::BattleRound& round, game::BattleRound& into)
{
    for (const game::BattleEvent& event : round.events())
    {
        game::BattleEvent* copy = into.add_events();
        copy->set_position(event.position());
        copy->set_skill_type(event.skill_type());
        for (const game::BattleFight& fight : event.fights())
        {
            game::BattleFight* hit = copy->add_fights();
            hit->set_position(fight.position());
            hit->set_damage(fight.damage());
            hit->set_blood(ZhengTaoLayer::kDefenderValue);
        }
    }
}

} // namespace

ZhengTaoLayer* ZhengTaoLayer::m_instance = nullptr;

// Returns the live page or makes one. The pointer does not retain the page: after autorelease, the
// caller has to add it to a parent before the pool drains, or it is destroyed and the destructor
// clears m_instance. A failed init returns null and leaves m_instance empty, so the next call
// tries again.
ZhengTaoLayer* ZhengTaoLayer::getInstance()
{
    if (!m_instance)
    {
        ZhengTaoLayer* page = new ZhengTaoLayer();
        if (!page->init())
        {
            delete page;
            return nullptr;
        }
        page->autorelease();
        m_instance = page;
    }
    return m_instance;
}

ZhengTaoLayer::ZhengTaoLayer() = default;

ZhengTaoLayer::~ZhengTaoLayer()
{
    if (m_instance == this)
    {
        m_instance = nullptr;
    }
    // Nothing counts g_nwait down once the page is gone, so it goes back to its starting value
    // instead of keeping a stale remainder.
    g_nwait = kCrusadeWaitAtStart;
}

bool ZhengTaoLayer::init()
{
    if (!Layout::init())
    {
        return false;
    }
    UIWidget* root = ZhengTaoLayouts::read(ZhengTaoLayouts::kPage);
    root->setPosition(kRootPosition);
    addChild(root);
    bindWidgets(root);
    m_text->setVisible(false);
    m_level->setFontName(GameFont::kBody);
    m_tip->setFontName(GameFont::kBody);
    m_tip->setText("");
    // The ranking button stays dead until onRecvRank has stored a ranking for it to open.
    m_rank->setTouchEnabled(false);
    m_rank->setPressedActionEnabled(true);
    m_rank->setReleaseListener(this, callfuncO_selector(ZhengTaoLayer::onBtnRankClick));
    m_start->setPressedActionEnabled(true);
    m_start->setReleaseListener(this, callfuncO_selector(ZhengTaoLayer::onBtnStartClick));
    // Off until update finds the countdown at zero and the crusade unfinished. Since m_finished
    // starts as true, that cannot happen before a state reply has come.
    m_start->setEnabled(false);
    setUpdateEnabled(true);
    return true;
}

void ZhengTaoLayer::bindWidgets(UIWidget* root)
{
    const char* layout = ZhengTaoLayouts::kPage;
    m_level = ZhengTaoLayouts::find<UILabel>(root, layout, "txt_level");
    m_time = ZhengTaoLayouts::find<UILabel>(root, layout, "txt_time");
    m_tip = ZhengTaoLayouts::find<UILabel>(root, layout, "txt_tip");
    m_rank = ZhengTaoLayouts::find<UIButton>(root, layout, "btn_rank");
    m_start = ZhengTaoLayouts::find<UIButton>(root, layout, "btn_start");
    m_back = ZhengTaoLayouts::find<UIImageView>(root, layout, "img_back");
    m_light = ZhengTaoLayouts::find<UIImageView>(root, layout, "iamg_light");
    m_text = ZhengTaoLayouts::find<UIImageView>(root, layout, "img_text");
}

// Observers are added before the requests go out, so that a reply finds its handler in place. All
// of this is repeated on each entry, which also refreshes the state and ranking, and onExit undoes
// the subscriptions and the timer.
void ZhengTaoLayer::onEnter()
{
    Layout::onEnter();
    MessageCenter* bus = MessageCenter::getInstance();
    bus->addObserver(this, ReplyEvent::kCrusadesIndex, message_selector(ZhengTaoLayer::onRecvState));
    bus->addObserver(this, ReplyEvent::kCrusadesTop, message_selector(ZhengTaoLayer::onRecvRank));
    bus->addObserver(this, ReplyEvent::kCrusadesCreate, message_selector(ZhengTaoLayer::onRecvTaofa));
    bus->addObserver(this, ReplyEvent::kUsersShow, message_selector(ZhengTaoLayer::onCheckOtherPlayerHeros));
    Client::getInstance()->request_crusades();
    Client::getInstance()->request_crusades_rank();
    CCDirector::sharedDirector()->getScheduler()->scheduleSelector(schedule_selector(ZhengTaoLayer::Myupdate), this,
                                                                   kWaitInterval, false);
}

// Both removals match onEnter; without them the message center and the scheduler would go on
// calling a page that has left the screen.
void ZhengTaoLayer::onExit()
{
    MessageCenter::getInstance()->removeAllObservers(this);
    Layout::onExit();
    CCDirector::sharedDirector()->getScheduler()->unscheduleSelector(schedule_selector(ZhengTaoLayer::Myupdate), this);
}

// Runs each frame. The button state is refreshed before the early return, because it has to follow
// m_finished even when no seconds are left. The step test comes before dt is added: with dt 0.25,
// four frames bring m_tick to 1.0, the fifth takes one second off and m_tick begins again at 0.25.
void ZhengTaoLayer::update(float dt)
{
    SetStarBtnShow(m_seconds <= 0 && !m_finished);
    if (m_seconds < 1)
    {
        return;
    }
    if (m_tick >= 1.0f)
    {
        m_tick = 0.0f;
        --m_seconds;
        if (m_seconds <= 0)
        {
            m_seconds = 0;
            // Reaching zero opens the crusade. The flag must be cleared before showTime, which
            // picks the open or closed text by it; the button itself lights up on the next frame.
            m_finished = false;
        }
        showTime();
    }
    m_tick += dt;
}

void ZhengTaoLayer::Myupdate(float)
{
    // Counts first and publishes after, so a wait of 60 reaches g_nwait as 59. The floor at 0
    // keeps the panel's test for a finished wait simple.
    m_wait = std::max(m_wait - 1, 0);
    g_nwait = m_wait;
}

// The highlight is built on the first call that shows it, so a page whose crusade never opens
// loads none of its frames. Later calls, one per frame, only switch visibility and the button.
void ZhengTaoLayer::SetStarBtnShow(bool show)
{
    if (!m_startAnim)
    {
        if (!show)
        {
            return;
        }
        createHighlight();
    }
    m_light->setVisible(show);
    m_text->setVisible(show);
    m_start->setEnabled(show);
    if (m_startAnim)
    {
        m_startAnim->setVisible(show);
    }
}

void ZhengTaoLayer::createHighlight()
{
    // The sheet has to be in the frame cache before the sprite below is created, since that looks
    // its frame up there by name. The 20 frames at 0.1 seconds make a loop of 2 seconds.
    CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(kSheet);
    CCAnimation* animation = AnimationHelper::cachedFrameAnimation(kFramePattern, 1, kFrameCount, kFrameDelay);
    m_startAnim = CCSprite::createWithSpriteFrameName(kFirstFrame);
    if (!m_startAnim || !animation)
    {
        MissingResource::stop(kSheet, "the start highlight's frames");
    }
    m_startAnim->runAction(CCRepeatForever::create(CCAnimate::create(animation)));
    m_startAnim->setPosition(kAnimPosition);
    m_startAnim->setScale(kAnimScale);
    m_back->addRenderer(m_startAnim, 0);

    ResManager* paths = ResManager::GetSingletonPtr();
    // Draws the sweep only where the stencil picture's alpha is above the threshold, so the moving
    // light keeps to the stencil's shape.
    CCClippingNode* clip = CCClippingNode::create(CCSprite::create(paths->GetImagePath(kStencil)));
    clip->setAlphaThreshold(kStencilThreshold);
    clip->setInverted(false);
    CCSprite* sweep = CCSprite::create(paths->GetImagePath(kSweep));
    if (sweep)
    {
        sweep->setRotation(kSweepRotation);
        sweep->setPosition(kSweepStart);
        // One round takes about 2 seconds: a pause of 1, then 1 second from y 240 down to -195.
        // The last move is short enough to look like a jump. It is needed because CCMoveTo goes to
        // an absolute point: without it, every round after the first would start at the end point
        // and stand still.
        sweep->runAction(CCRepeatForever::create(CCSequence::create(
            CCDelayTime::create(kSweepPause), CCMoveTo::create(kSweepLength, kSweepEnd),
            CCMoveTo::create(kSweepReturn, kSweepStart), nullptr)));
        clip->addChild(sweep);
    }
    m_light->addRenderer(clip, 0);
}

void ZhengTaoLayer::showTime()
{
    if (m_seconds <= 0)
    {
        // With nothing left to count a frozen 00:00:00 reads as a stopped clock: say instead
        // whether the boss may be attacked.
        m_time->setText(textOf(m_finished ? kClosedKey : kOpenKey).c_str());
        return;
    }
    char text[32];
    Helper::getTimeString(m_seconds, text, sizeof text);
    m_time->setText(text);
}

// The wait is tested first: during it no request is sent, and the defeat panel comes up with the
// figures the page already holds. Otherwise a finished crusade only gives a message, and an open
// one puts up the loading layer that onRecvTaofa closes when the reply arrives.
void ZhengTaoLayer::onBtnStartClick(CCObject*)
{
    if (m_wait >= 1)
    {
        ZhengTaoOverLayer* panel = defeatPanel();
        if (panel)
        {
            panel->DieInsetData(m_blood, m_attackCount, m_totalDamage, 0);
            showDefeatPanel(panel);
        }
        return;
    }
    PlayMusicMgr::playClick();
    if (m_finished)
    {
        MessageLayer::show(textOf(kClosedKey).c_str(), 0);
        return;
    }
    LoadingLayer::show(kLoadingType, LoadingLayer::kDefaultSeconds);
    Client::getInstance()->request_crusades_start(kNormalAttack);
}

void ZhengTaoLayer::onBtnRankClick(CCObject*)
{
    PlayMusicMgr::playClick();
    ZhengTaoRankLayer* panel = ZhengTaoRankLayer::create();
    // The ranking is dereferenced below, so the click does nothing while there is none, or when no
    // scene is there to take the panel.
    if (!panel || !m_top || !runningScene())
    {
        return;
    }
    panel->setData(*m_top);
    panel->setPositionY(panel->getPositionY() - kRankDrop);
    ViewHelper::attachTo(panel, 1);
    runningScene()->addChild(panel, kRankZOrder);
}

// The server's figures replace the local ones, including the totals that onRecvTaofa adds to
// between state replies. With seconds 0 and finished false, the start button lights up on the next
// update. The new wait reaches g_nwait at the next Myupdate.
void ZhengTaoLayer::onRecvState(void* msg)
{
    const game::m_crusades_index* state = replyOf<game::m_crusades_index>(msg);
    if (!state)
    {
        return;
    }
    m_finished = state->finished();
    m_attackCount = state->total_count();
    // A negative count from the server means nothing is left to count.
    m_seconds = std::max(state->seconds(), 0);
    m_wait = std::max(state->wait(), 0);
    m_levelValue = state->level();
    m_totalDamage = state->total_damage();
    m_blood = state->blood();
    m_level->setText(CheckedFormat::Text("%d", {m_levelValue}).c_str());
    showTime();
}

void ZhengTaoLayer::onRecvRank(void* msg)
{
    const game::m_crusades_top* top = replyOf<game::m_crusades_top>(msg);
    if (!top)
    {
        return;
    }
    // The page keeps its own copy, because the ranking button may open it long after this message
    // has been handled.
    m_top.reset(new game::m_crusades_top(*top));
    showRankTip();
    m_rank->setTouchEnabled(true);
}

// Needs m_top to be set. Names at most the first three users, each followed by a comma; one with
// an empty id is left out and the fourth does not move up. The time is in whole minutes, rounded
// down: 150 seconds give 2.
void ZhengTaoLayer::showRankTip()
{
    if (m_top->users_size() == 0)
    {
        m_tip->setText("");
        return;
    }
    std::string tip = textOf(kTipHeadKey);
    const int named = std::min(m_top->users_size(), kTipUsers);
    for (int i = 0; i < named; ++i)
    {
        const game::CrusadeUser& user = m_top->users(i);
        if (!user.id().empty())
        {
            tip += user.name() + "，";
        }
    }
    tip += CheckedFormat::Text(textOf(kTipTimeKey), {m_top->seconds() / kSecondsPerMinute});
    // Nobody has struck last while the boss lives: the line then says nothing of it.
    if (m_top->has_last_user() && !m_top->last_user().name().empty())
    {
        tip += textOf(kTipLastHitKey) + m_top->last_user().name();
    }
    tip += textOf(kTipTailKey);
    m_tip->setText(tip.c_str());
}

void ZhengTaoLayer::onRecvTaofa(void* msg)
{
    // Once, as the reply comes, whatever it holds: a loading layer shown by what the reply
    // opens is not this one.
    LoadingLayer::close();
    const game::m_crusades_create* reply = replyOf<game::m_crusades_create>(msg);
    if (!reply)
    {
        return;
    }
    for (const game::Gift& gift : reply->gifts())
    {
        PlayerRecord::GetSingletonPtr()->addToRecord(gift);
    }
    // Both totals are raised before the panel is filled, so it counts this attack as well.
    m_totalDamage += reply->damage();
    ++m_attackCount;
    if (DataContainer::getInstance()->getRenown())
    {
        if (PresentLayer* present = PresentLayer::create())
        {
            present->setData(kPresentZOrder);
            present->setTouchPriority(kPresentTouchPriority);
        }
    }
    ZhengTaoOverLayer* panel = defeatPanel();
    // The last blow closes the crusade: the defeat panel goes, the time label turns to the closed
    // text, and a ranking built from this reply opens while a fresh one is requested for the page.
    // No wait is set in this case. Any other attack starts the 60 second wait and shows the panel.
    if (reply->last())
    {
        if (panel)
        {
            panel->removeFromParent();
        }
        // Cleared by hand because removal destroys the panel only if nothing else still holds it;
        // the next defeatPanel call then makes a new one.
        ZhengTaoOverLayer::m_instance = nullptr;
        m_finished = true;
        showTime();
        Client::getInstance()->request_crusades_rank();
        if (ZhengTaoRankLayer* ranking = ZhengTaoRankLayer::create())
        {
            ranking->setTitleText(false);
            ranking->setData(reply->top());
            ranking->setTipMsg(*reply);
            if (runningScene())
            {
                runningScene()->addChild(ranking, kRankZOrder);
            }
        }
    }
    else if (panel)
    {
        panel->setData(*reply, m_totalDamage, m_attackCount);
        m_wait = kWaitAfterAttack;
        showDefeatPanel(panel);
    }
    // Comes up after either outcome, and its z-order of 11 puts it above the ranking at 10 and the
    // defeat panel at 8.
    if (FinalFightLayer* result = FinalFightLayer::create())
    {
        result->setData(*reply, reply->last());
        ViewHelper::attachTo(result, 1);
        if (runningScene())
        {
            runningScene()->addChild(result, kFinalZOrder);
        }
    }
    m_lastRound = reply->battle();
    // The fight goes last, so that the panels above join the scene that lies beneath it and are
    // there when it ends.
    initFightData(reply->battle());
}

void ZhengTaoLayer::onCheckOtherPlayerHeros(void* msg)
{
    if (const game::m_users_show* team = replyOf<game::m_users_show>(msg))
    {
        CheckOtherHero::create(*team);
    }
}

// Builds one round from the server's hits plus a closing strike. With three heroes, they stand at
// 0, 2 and 4, the boss at 1 and guards at 3 and 5; after the copied hits, the boss strikes 0, 2
// and 4 for 999999 each. The defenders are as many as the hero count, and the strike must be added
// after copyHits so that it ends the round.
game::BattleReport ZhengTaoLayer::buildBattleReport(const game::BattleRound& round)
{
    game::BattleReport report;
    PlayerRecord* player = PlayerRecord::GetSingletonPtr();
    game::BattleTeam* attack = report.mutable_attack();
    attack->set_renown(player->getRenown());
    attack->set_name(player->getName());
    const int heroes = static_cast<int>(player->GetHeroNum());
    for (int i = 0; i < heroes; ++i)
    {
        // A missing hero is skipped, but the others keep the position of their own index.
        if (Hero* hero = player->GetHero(static_cast<unsigned int>(i)))
        {
            addAttacker(*attack, *hero, i);
        }
    }
    game::BattleTeam* defense = report.mutable_defense();
    // The boss has no renown; written as 0, the report stays a whole message that can be stored.
    defense->set_renown(0);
    defense->set_name(textOf(kDefenseNameKey));
    for (int i = 0; i < heroes; ++i)
    {
        addDefender(*defense, i);
    }
    game::BattleRound* played = report.add_rounds();
    copyHits(round, *played);
    game::BattleEvent* strike = played->add_events();
    strike->set_position(kBossPosition);
    strike->set_skill_type(kBossSkill);
    for (int i = 0; i < heroes; ++i)
    {
        game::BattleFight* hit = strike->add_fights();
        hit->set_position(2 * i);
        hit->set_damage(kClosingDamage);
    }
    return report;
}

void ZhengTaoLayer::initFightData(const game::BattleRound& round)
{
    SceneMgr* scenes = SceneMgr::getInstance();
    // Tested before the report is built, so a round that comes in during a fight costs nothing and
    // does not stack a second one.
    if (scenes->GetCurrentSceneState() == SS_Fight)
    {
        return;
    }
    const game::BattleReport report = buildBattleReport(round);
    FightScene* fight = FightScene::create();
    if (!fight)
    {
        return;
    }
    fight->setRankData(kLostRank);
    fight->setFightData(&report, false, true, false);
    if (scenes->GetCurrentSceneState() != fight->GetSceneState())
    {
        scenes->PushState(fight);
    }
}
