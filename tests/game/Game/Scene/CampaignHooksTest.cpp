// The stand-ins of the panels that follow a campaign fight, in place until their owners
// install the real ones: the follow-up queue must keep moving through them.
#include "CCDirector.h"
#include "Editor/GUI/UIWidget.h"
#include "Game/SLayer/EventProbe.h"
#include "Game/Scene/CampaignHooks.h"
#include "Game/Scene/LoggedResultPanel.h"
#include "LogCapture.h"
#include "SceneShellFixture.h"
#include "game.pb.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "network/DataContainer.h"
#include "network/GameEvent.h"

using namespace engine2d;

namespace {

class CampaignHooksTest : public SceneShellFixture
{
protected:
    void SetUp() override
    {
        SceneShellFixture::SetUp();
        CampaignHooks::reset();
    }
    void TearDown() override
    {
        CampaignHooks::reset();
        SceneShellFixture::TearDown();
    }
};

TEST_F(CampaignHooksTest, ClosingTheStandInPanelLeavesAndPushesTheNextQueuedEvent)
{
    DataContainer::getInstance()->addTest(GameEvent::kShowStageStory);
    DataContainer::getInstance()->addTest(GameEvent::kShowFightRewards);
    EventProbe story(GameEvent::kShowStageStory);
    EventProbe rewards(GameEvent::kShowFightRewards);
    testkit::LogCapture log;
    CCNode* panel = CampaignHooks::makeFightResult();
    ASSERT_NE(nullptr, panel);
    EXPECT_TRUE(log.contains("Engine2d: result panel stand-in: fight result panel"));
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    scene->addChild(panel, 20);
    frame();
    LoggedResultPanel* standIn = dynamic_cast<LoggedResultPanel*>(panel);
    ASSERT_NE(nullptr, standIn);
    EXPECT_EQ(1, childrenAtZ(20));
    tapWidget(standIn->getWidgetByName(LoggedResultPanel::kCloseButton));
    frame();
    EXPECT_EQ(0, childrenAtZ(20));
    EXPECT_EQ(1, story.count);
    EXPECT_EQ(0, rewards.count) << "one event a close";
    DataContainer::getInstance()->clearTest();
}

TEST_F(CampaignHooksTest, StaminaDialogStandInOnlyLogsThePrice)
{
    game::m_strengths_need price;
    price.set_need_gold(20);
    price.set_count(1);
    price.set_max_count(3);
    testkit::LogCapture log;
    EXPECT_EQ(nullptr, CampaignHooks::makeStaminaPanel(price));
    EXPECT_TRUE(log.contains("Engine2d: hook not set: stamina panel (20 gold, bought 1 of 3)"));
}

} // namespace
