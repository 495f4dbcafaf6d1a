/*
 * Runs a bar of six buttons that switch scenes, and puts hint marks on four of them. A tap first
 * has to pass the shared layers' touch gate; it then closes the guide steps tied to that tab, if
 * it has some, plays the click and asks SceneMgr for the new scene. Marks arrive as MessageCenter
 * events, whose handlers put them on the button's renderer, and taps on the marked tabs take them
 * off. The three timer callbacks post the same events instead of marking a button directly, so
 * both sources end in the same handlers.
 */
#include "Game/SLayer/shared/MainLabelLayer.h"

#include "CCDirector.h"
#include "CCScheduler.h"
#include "Common/AnimationHelper.h"
#include "Common/PlayMusicMgr.h"
#include "Common/ResManager.h"
#include "Common/WidgetOf.h"
#include "Editor/GUI/UIWidget.h"
#include "Game/SLayer/GuideLayer.h"
#include "Game/SLayer/shared/ShareLayerManager.h"
#include "Game/Scene/SceneMgr.h"
#include "network/GameEvent.h"
#include "network/MessageCenter.h"
#include "network/MessageObserver.h"

using engine2d::CCDirector;
using engine2d::CCNode;
using engine2d::CCObject;
using engine2d::SEL_SCHEDULE;
using engine2d::extension::UIWidget;

namespace {

const char* const kLayout = "MainBg.json";
const char* const kMainButton = "bt_mainPage";
const char* const kCampaignButton = "bt_chuangguan";
const char* const kTrainingButton = "bt_lilian";
const char* const kLineUpButton = "bt_buzheng";
const char* const kMarketButton = "Button_street";
const char* const kWelfareButton = "Button_reward";

const int kTouchPriority = -128;

// The guide steps a tab ends when one of them is current.
const int kMainGuideSteps[] = {19, 23, 41, 49, 54};
// Step 46 asks for this tab as well, and nothing else ends it.
const int kCampaignGuideSteps[] = {1, 11, 21, 46};
const int kTrainingGuideStep = 29;
const int kLineUpGuideSteps[] = {7, 15};
const int kMarketGuideStep = 4;

// The gate counts as closed while there is no manager; the null test must stay in front of the
// call.
bool gateOpen()
{
    return ShareLayerManager::m_ptr && ShareLayerManager::m_ptr->isTouchEnabled();
}

// The array's length is deduced, so a step can be added to a list without touching a count. Every
// step of the list is passed to close, whichever one is current.
template <size_t N>
void closeGuideSteps(const int (&steps)[N])
{
    for (int step : steps)
    {
        GuideLayer::getInstance()->close(step);
    }
}

SceneMgr* scenes()
{
    return SceneMgr::getInstance();
}

// Three scene states count as the training tab, so a tap made in one of them does not restart the
// feature at SS_Experience.
bool inTraining()
{
    const int state = scenes()->GetCurrentSceneState();
    return state == SS_LiLian || state == SS_Experience || state == SS_FightPskill;
}

} // namespace

LayoutDeclaration MainLabelLayer::layoutDeclaration()
{
    LayoutDeclaration declaration{"MainLabelLayer", kLayout, {}};
    for (const char* name :
         {kMainButton, kCampaignButton, kTrainingButton, kLineUpButton, kMarketButton, kWelfareButton})
    {
        declaration.widgets.push_back({name, "UIButton"});
    }
    return declaration;
}

MainLabelLayer::MainLabelLayer()
    : ShareLayer(ResManager::GetSingletonPtr()->GetJsonPath(kLayout))
{
    MapRelease(kCampaignButton, callfuncO_selector(MainLabelLayer::OnTouchReleaseChuangGuan));
    MapRelease(kMainButton, callfuncO_selector(MainLabelLayer::OnTouchReleaseMain));
    MapRelease(kTrainingButton, callfuncO_selector(MainLabelLayer::OnTouchReleaseLiLian));
    MapRelease(kLineUpButton, callfuncO_selector(MainLabelLayer::OnTouchReleaseBuZheng));
    MapRelease(kMarketButton, callfuncO_selector(MainLabelLayer::OnTouchReleaseShiJing));
    MapRelease(kWelfareButton, callfuncO_selector(MainLabelLayer::OnTouchReleaseFuLi));
    setTouchPriority(kTouchPriority);
    // Observed from the start and not from the first entry: a mark raised before any scene
    // shows the bar is on it when one does.
    MessageCenter* bus = MessageCenter::getInstance();
    // Four welfare events share one handler and one button. The mark does not tell which of them
    // came, and a single tap clears it for all four.
    bus->addObserver(this, GameEvent::kBadgeWelfareDrink, message_selector(MainLabelLayer::onRecvTishi_FuLi));
    bus->addObserver(this, GameEvent::kBadgeWelfare5, message_selector(MainLabelLayer::onRecvTishi_FuLi));
    bus->addObserver(this, GameEvent::kBadgeWelfare6, message_selector(MainLabelLayer::onRecvTishi_FuLi));
    bus->addObserver(this, GameEvent::kBadgeWelfare7, message_selector(MainLabelLayer::onRecvTishi_FuLi));
    bus->addObserver(this, GameEvent::kBadgeMarket, message_selector(MainLabelLayer::onRecvTishi_ShiJiang));
    bus->addObserver(this, GameEvent::kBadgeTraining, message_selector(MainLabelLayer::onRecvTishi_LianBing));
    bus->addObserver(this, GameEvent::kBadgeCampaign, message_selector(MainLabelLayer::onRecvTishi_ChuangGuan));
}

MainLabelLayer::~MainLabelLayer()
{
    // A badge event after the bar is gone must not reach it.
    MessageCenter::getInstance()->removeAllObservers(this);
}

void MainLabelLayer::OnTouchReleaseMain(CCObject*)
{
    if (!gateOpen())
    {
        return;
    }
    closeGuideSteps(kMainGuideSteps);
    PlayMusicMgr::playClick();
    scenes()->PopToRoot();
    // Asked after the pop, so that the state is that of the scene left at the root; if it is the
    // main scene already, no change is needed.
    if (scenes()->GetCurrentSceneState() == SS_Main)
    {
        return;
    }
    scenes()->changeSceneTo(SS_Main, false);
}

void MainLabelLayer::OnTouchReleaseChuangGuan(CCObject*)
{
    // A tap the closed gate drops leads nowhere: the guide's step pointing here stays.
    if (!gateOpen())
    {
        return;
    }
    closeGuideSteps(kCampaignGuideSteps);
    // Taken off before the state check, so the mark also goes when the player is on this tab
    // already.
    removeHintMark(kCampaignButton);
    PlayMusicMgr::playClick();
    scenes()->PopToRoot();
    if (scenes()->GetCurrentSceneState() == SS_ChuangGuan)
    {
        return;
    }
    scenes()->changeSceneTo(SS_ChuangGuan, false);
}

// Differs from the other tabs: the guide is also closed by force, and the scene stack is not
// popped. Inside a training state the tap ends after the click sound, with the mark left in place.
void MainLabelLayer::OnTouchReleaseLiLian(CCObject*)
{
    if (!gateOpen())
    {
        return;
    }
    GuideLayer::getInstance()->close(kTrainingGuideStep);
    GuideLayer::getInstance()->forceClose();
    PlayMusicMgr::playClick();
    if (inTraining())
    {
        return;
    }
    removeHintMark(kTrainingButton);
    scenes()->changeSceneTo(SS_Experience, false);
}

void MainLabelLayer::OnTouchReleaseBuZheng(CCObject*)
{
    // A tap the closed gate drops leads nowhere: the guide's step pointing here stays.
    if (!gateOpen())
    {
        return;
    }
    closeGuideSteps(kLineUpGuideSteps);
    PlayMusicMgr::playClick();
    scenes()->PopToRoot();
    // There is no check of the current state here, so a tap on the line-up screen requests that
    // scene again.
    scenes()->changeSceneTo(SS_ZhenRong, false);
}

void MainLabelLayer::OnTouchReleaseShiJing(CCObject*)
{
    // A tap the closed gate drops leads nowhere: the guide's step pointing here stays.
    if (!gateOpen())
    {
        return;
    }
    GuideLayer::getInstance()->close(kMarketGuideStep);
    removeHintMark(kMarketButton);
    PlayMusicMgr::playClick();
    scenes()->PopToRoot();
    scenes()->changeSceneTo(SS_ShiJing, false);
}

void MainLabelLayer::OnTouchReleaseFuLi(CCObject*)
{
    // The mark goes before the gate is asked, so even a tap the gate drops clears it; the next
    // welfare event brings it back.
    removeHintMark(kWelfareButton);
    if (!gateOpen())
    {
        return;
    }
    PlayMusicMgr::playClick();
    scenes()->PopToRoot();
    scenes()->changeSceneTo(SS_FuLi, false);
}

void MainLabelLayer::onRecvTishi_FuLi(void*)
{
    addHintMark(kWelfareButton);
}

void MainLabelLayer::onRecvTishi_ShiJiang(void*)
{
    addHintMark(kMarketButton);
}

void MainLabelLayer::onRecvTishi_LianBing(void*)
{
    addHintMark(kTrainingButton);
}

void MainLabelLayer::onRecvTishi_ChuangGuan(void*)
{
    addHintMark(kCampaignButton);
}

// Each timer callback has to hand over its own selector, because the scheduler finds the timer to
// stop by selector and target.
void MainLabelLayer::onTimeNotifyDrink(float)
{
    postOnce(schedule_selector(MainLabelLayer::onTimeNotifyDrink), GameEvent::kBadgeWelfareDrink);
}

void MainLabelLayer::onTimeNotifyTaofa(float)
{
    postOnce(schedule_selector(MainLabelLayer::onTimeNotifyTaofa), GameEvent::kBadgeTraining);
}

void MainLabelLayer::onTimeNotifyShijing(float)
{
    postOnce(schedule_selector(MainLabelLayer::onTimeNotifyShijing), GameEvent::kBadgeMarket);
}

bool MainLabelLayer::hasHintMark(const char* button)
{
    // The node tree is the only record of a mark: it is a child of the button's renderer, found by
    // its tag. No flag has to be kept in step with it.
    return widgetOf<UIWidget>(this, button)->getRenderer()->getChildByTag(AnimationHelper::kHintMarkTag) != nullptr;
}

void MainLabelLayer::addHintMark(const char* button)
{
    // Events can repeat while a mark is showing. Without this test marks would pile up, and
    // removeHintMark, which removes one child per call, would leave some behind.
    if (!hasHintMark(button))
    {
        AnimationHelper::addAnimationForTishi(widgetOf<UIWidget>(this, button));
    }
}

void MainLabelLayer::removeHintMark(const char* button)
{
    widgetOf<UIWidget>(this, button)->getRenderer()->removeChildByTag(AnimationHelper::kHintMarkTag);
}

void MainLabelLayer::postOnce(SEL_SCHEDULE selector, int event)
{
    // Stopping the timer first makes it a one-shot, and a timer set again while the event is being
    // handled is not cancelled by this call. The event carries no data; this bar's handlers ignore
    // their argument.
    CCDirector::sharedDirector()->getScheduler()->unscheduleSelector(selector, this);
    MessageCenter::getInstance()->pushMessage(event, nullptr);
}
