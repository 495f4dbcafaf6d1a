/*
 * Tests the tab bar, whose buttons carry hint marks set by badge events and open other scenes. A
 * tab opens a scene only once the shared layer manager accepts touches, which the tests call the
 * gate; it is still closed just after the bar is attached. A test installs a scene, attaches the
 * bar, posts events, then calls a release handler or taps a button. It reads back the marks, the
 * scene state, the guide's step and the sounds played.
 */
#include <string>
#include <vector>

#include "CCDirector.h"
#include "CCScheduler.h"
#include "Common/AnimationHelper.h"
#include "Editor/GUI/UIWidget.h"
#include "Game/SLayer/GuideLayer.h"
#include "Game/SLayer/shared/MainLabelLayer.h"
#include "Game/SLayer/shared/ShareLayerManager.h"
#include "Game/Scene/SceneMgr.h"
#include "SceneShellFixture.h"
#include "Game/SLayer/ShareScreenFixture.h"
#include "network/GameEvent.h"
#include "network/MessageCenter.h"

using namespace engine2d;

namespace {

const char* const kWelfare = "Button_reward";
const char* const kMarket = "Button_street";
const char* const kCampaign = "bt_chuangguan";
const char* const kTraining = "bt_lilian";

class TabBar : public slayerkit::ShareScreenFixture
{
protected:
    MainLabelLayer* bar() { return layer<MainLabelLayer>(SL_MainLabel); }

    // Adds one for each child that has the hint mark's tag, so a button marked twice gives 2 and
    // fails the tests that expect one mark.
    int marks(const char* button)
    {
        int count = 0;
        CCArray* children = bar()->getWidgetByName(button)->getRenderer()->getChildren();
        for (unsigned int i = 0; children && i < children->count(); ++i)
        {
            count += static_cast<CCNode*>(children->objectAtIndex(i))->getTag() == AnimationHelper::kHintMarkTag;
        }
        return count;
    }

    void post(int event) { MessageCenter::getInstance()->pushMessage(event, nullptr); }
    int state() { return SceneMgr::getInstance()->GetCurrentSceneState(); }
};

TEST_F(TabBar, TwoEventsForOneButtonLeaveOneMark)
{
    // Fetches the bar before any event is posted. It is not attached in this test, so the marks
    // must also work on a detached bar.
    bar();
    post(GameEvent::kBadgeWelfare5);
    post(GameEvent::kBadgeWelfare6);
    EXPECT_EQ(1, marks(kWelfare));
    EXPECT_EQ(0, marks(kMarket));
}

TEST_F(TabBar, EachBadgeEventMarksItsButton)
{
    const struct
    {
        int event;
        const char* button;
    } cases[] = {{GameEvent::kBadgeWelfareDrink, kWelfare}, {GameEvent::kBadgeWelfare7, kWelfare},
                 {GameEvent::kBadgeMarket, kMarket},        {GameEvent::kBadgeTraining, kTraining},
                 {GameEvent::kBadgeCampaign, kCampaign}};
    for (const auto& c : cases)
    {
        // The welfare button appears in two cases. Without removing its mark, the second case
        // would pass on the mark left by the first.
        bar()->getWidgetByName(c.button)->getRenderer()->removeChildByTag(AnimationHelper::kHintMarkTag);
        post(c.event);
        EXPECT_EQ(1, marks(c.button)) << c.event;
    }
}

TEST_F(TabBar, AMarkPostedWhileDetachedShowsOnTheNextAttach)
{
    EXPECT_EQ(nullptr, bar()->getParent());
    post(GameEvent::kBadgeCampaign);
    attach(SL_MainLabel);
    EXPECT_EQ(1, marks(kCampaign));
    EXPECT_TRUE(bar()->hasHintMark(kCampaign));
}

TEST_F(TabBar, InsideTheGateOnlyTheWelfareMarkGoes)
{
    registerPlaceholders({SS_Main, SS_FuLi, SS_ShiJing, SS_ChuangGuan});
    install(SS_Main);
    attach(SL_MainLabel);
    ASSERT_FALSE(manager()->isTouchEnabled());
    for (int event : {GameEvent::kBadgeWelfare5, GameEvent::kBadgeMarket, GameEvent::kBadgeCampaign})
    {
        post(event);
    }
    // The handlers are called directly, so they run even though the manager takes no touches yet.
    // Each has to check the gate itself.
    bar()->OnTouchReleaseFuLi(nullptr);
    bar()->OnTouchReleaseShiJing(nullptr);
    bar()->OnTouchReleaseChuangGuan(nullptr);
    frames(2);
    // Welfare drops its mark although no scene opens; the other two tabs keep theirs, and no click
    // is heard.
    EXPECT_EQ(0, marks(kWelfare));
    EXPECT_EQ(1, marks(kMarket));
    EXPECT_EQ(1, marks(kCampaign));
    EXPECT_EQ(SS_Main, state());
    EXPECT_TRUE(takeEffects().empty());
}

// A tab tapped while the gate is still closed does nothing; the guide's step pointing at it
// must stay, or the guide would vanish with the player left where they were.
struct GuidedTab
{
    const char* name;
    int step;
    // The tab's release handler, held as a member pointer so that one test body can serve all the
    // tabs.
    void (MainLabelLayer::*release)(CCObject*);
    int opens;
};

const GuidedTab kGuidedTabs[] = {
    {"Campaign", 11, &MainLabelLayer::OnTouchReleaseChuangGuan, SS_ChuangGuan},
    {"LineUp", 7, &MainLabelLayer::OnTouchReleaseBuZheng, SS_ZhenRong},
    {"Market", 4, &MainLabelLayer::OnTouchReleaseShiJing, SS_ShiJing},
};

class GuidedTabBar : public TabBar, public ::testing::WithParamInterface<GuidedTab>
{
};

TEST_P(GuidedTabBar, KeepsTheGuidesStepUntilTheGateOpens)
{
    const GuidedTab& tab = GetParam();
    registerPlaceholders({SS_Main, SS_ChuangGuan, SS_ZhenRong, SS_ShiJing});
    install(SS_Main);
    attach(SL_MainLabel);
    GuideLayer::m_current_index = tab.step;
    GuideLayer::getInstance()->startGuide(tab.step);
    ASSERT_FALSE(manager()->isTouchEnabled());
    (bar()->*tab.release)(nullptr);
    // Gives a scene change time to happen, so a tab that wrongly opened its scene would be caught
    // below.
    frames(2);
    EXPECT_EQ(SS_Main, state());
    EXPECT_EQ(tab.step, GuideLayer::m_current_index) << "the step ended by a tap that did nothing";
    ASSERT_NE(nullptr, GuideLayer::m_instance);
    EXPECT_TRUE(GuideLayer::m_instance->isShowing());
    openGate();
    (bar()->*tab.release)(nullptr);
    frames(2);
    EXPECT_EQ(tab.opens, state());
    // The same tap now ends the step as well: the campaign tab goes from 11 to 12.
    EXPECT_EQ(tab.step + 1, GuideLayer::m_current_index);
}

INSTANTIATE_TEST_SUITE_P(Tabs, GuidedTabBar, ::testing::ValuesIn(kGuidedTabs),
                         [](const ::testing::TestParamInfo<GuidedTab>& info) { return std::string(info.param.name); });

TEST_F(TabBar, TrainingTabInsideTrainingClicksClosesTheGuideAndKeepsItsMark)
{
    registerPlaceholders({SS_Main, SS_LiLian, SS_Experience, SS_FightPskill});
    // All three scenes belong to training, so in each of them the tab has nowhere to go and the
    // mark stays.
    for (sceneState_t training : {SS_LiLian, SS_Experience, SS_FightPskill})
    {
        install(training);
        attach(SL_MainLabel);
        openGate();
        post(GameEvent::kBadgeTraining);
        GuideLayer::getInstance()->forceStartGuide(29);
        ASSERT_NE(nullptr, GuideLayer::m_instance);
        // Forgets the sounds of the set-up, so the count below is that of the tap alone.
        takeEffects();
        bar()->OnTouchReleaseLiLian(nullptr);
        frames(2);
        EXPECT_EQ(1u, takeEffects().size()) << training;
        EXPECT_EQ(nullptr, GuideLayer::m_instance) << training;
        EXPECT_EQ(1, marks(kTraining)) << training;
        EXPECT_EQ(training, state());
        detach(SL_MainLabel);
    }
}

TEST_F(TabBar, TrainingTabElsewhereDropsItsMarkAndOpensTraining)
{
    registerPlaceholders({SS_Main, SS_Experience});
    install(SS_Main);
    attach(SL_MainLabel);
    openGate();
    post(GameEvent::kBadgeTraining);
    bar()->OnTouchReleaseLiLian(nullptr);
    frames(3);
    EXPECT_EQ(0, marks(kTraining));
    EXPECT_EQ(SS_Experience, state());
}

TEST_F(TabBar, MainTabOnTheHubPopsAndStays)
{
    registerPlaceholders({SS_Main});
    PlaceholderScene* hub = install(SS_Main);
    // Puts a scene on top of the hub, so the main tab has something to pop.
    SceneMgr::getInstance()->PushState(PlaceholderScene::create(SS_Skill));
    frame();
    attach(SL_MainLabel);
    openGate();
    bar()->OnTouchReleaseMain(nullptr);
    frames(3);
    EXPECT_EQ(SS_Main, state());
    // It must be the same hub object as before, not a new scene with the same state.
    EXPECT_EQ(hub, CCDirector::sharedDirector()->getRunningScene());
    EXPECT_TRUE(SceneMgr::getInstance()->getStateStack().empty());
}

TEST_F(TabBar, TappingTheWelfareButtonOpensWelfareOnceTheGateIsOpen)
{
    registerPlaceholders({SS_Main, SS_FuLi});
    install(SS_Main);
    attach(SL_MainLabel);
    // Lets the gate open by itself as frames pass, instead of forcing it with openGate().
    frames(40);
    ASSERT_TRUE(manager()->isTouchEnabled());
    post(GameEvent::kBadgeWelfare7);
    tapWidget(bar()->getWidgetByName(kWelfare));
    frames(3);
    EXPECT_EQ(SS_FuLi, state());
    EXPECT_EQ(0, marks(kWelfare));
}

TEST_F(TabBar, ATrainingNotifyOfThirtySecondsMarksOnceAtThirtySeconds)
{
    attach(SL_MainLabel);
    // A selector scheduled this way repeats every 30 seconds until it is stopped, so marking once
    // depends on the callback ending its own schedule.
    CCDirector::sharedDirector()->getScheduler()->scheduleSelector(
        schedule_selector(MainLabelLayer::onTimeNotifyTaofa), bar(), 30.0f, false);
    // A tenth of a second either side of the delay.
    frames(30 * 60 - 6);
    EXPECT_EQ(0, marks(kTraining));
    frames(12);
    EXPECT_EQ(1, marks(kTraining));
    frames(31 * 60);
    EXPECT_EQ(1, marks(kTraining));
    // An existing mark would hide a second firing, so it is removed before another 31 seconds are
    // run.
    bar()->getWidgetByName(kTraining)->getRenderer()->removeChildByTag(AnimationHelper::kHintMarkTag);
    frames(31 * 60);
    EXPECT_EQ(0, marks(kTraining));
}

TEST_F(TabBar, PushAndHubWelfareNotifiesTogetherMarkOnce)
{
    attach(SL_MainLabel);
    CCDirector::sharedDirector()->getScheduler()->scheduleSelector(
        schedule_selector(MainLabelLayer::onTimeNotifyDrink), bar(), 0.5f, false);
    // The event marks the button at once and the timer fires after about 30 frames. Forty frames
    // cover both, and there must still be one mark.
    post(GameEvent::kBadgeWelfareDrink);
    frames(40);
    EXPECT_EQ(1, marks(kWelfare));
}

} // namespace
