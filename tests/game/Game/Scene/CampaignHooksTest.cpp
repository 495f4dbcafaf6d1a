// The stand-ins of the panels that follow a campaign fight, in place until their owners
// install the real ones: the follow-up queue must keep moving through them.
#include "CCDirector.h"
#include "Editor/GUI/UIWidget.h"
#include "Game/Layer/BuyTiZhanlayer.h"
#include "Game/SLayer/EventProbe.h"
#include "Game/SLayer/GuideLayer.h"
#include "Game/Scene/CampaignHooks.h"
#include "Game/Scene/LoggedResultPanel.h"
#include "LogCapture.h"
#include "SceneShellFixture.h"
#include "game.pb.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "network/DataContainer.h"
#include "network/GameEvent.h"
#include "draw_nodes/CCDrawNode.h"
#include "touch_dispatcher/CCTouch.h"

using namespace engine2d;
using engine2d::extension::UIWidget;

namespace {

// The hooks, the guide and the event queue hold state outside the fixture, so each test starts
// from reset hooks and ends by putting the hooks and the guide back.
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
        GuideLayer::purge();
        // The step is static and would carry over into the next test, whose panels move the guide
        // on from whatever step they find.
        GuideLayer::m_current_index = 0;
        SceneShellFixture::TearDown();
    }
};

TEST_F(CampaignHooksTest, ClosingTheStandInPanelLeavesAndPushesTheNextQueuedEvent)
{
    // The order of these two calls matters: the story event is queued first, so closing the panel
    // must push that one and leave the rewards event waiting.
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
    // The rewards event is still queued here, and the container is a singleton, so without this
    // call it would reach the next test.
    DataContainer::getInstance()->clearTest();
}

GuideLayer* shownGuide()
{
    // A guide counts as shown only if it exists, says it is showing and hangs in the scene tree.
    // The null test comes first because the other two need an instance.
    GuideLayer* guide = GuideLayer::m_instance;
    return guide && guide->isShowing() && guide->getParent() ? guide : nullptr;
}

// A new player's first fight: the guide points at the fight button (step 2). The result
// stand-in moves the guide as the real panel does, so the player can follow it on.
TEST_F(CampaignHooksTest, FightResultStandInMovesTheGuideOnAndKeepsItsButtonWhereTheGuidePoints)
{
    // The step is traced through the whole test: 2 before the fight result, 3 once the panel is on
    // screen, 4 after its button is tapped.
    GuideLayer::m_current_index = 2;
    CCNode* panel = CampaignHooks::makeFightResult();
    ASSERT_NE(nullptr, panel);
    CCDirector::sharedDirector()->getRunningScene()->addChild(panel, 20);
    frame();
    EXPECT_EQ(3, GuideLayer::m_current_index);
    ASSERT_NE(nullptr, shownGuide());
    const CCPoint hole = shownGuide()->getHole()->getPosition();
    UIWidget* close = static_cast<LoggedResultPanel*>(panel)->getWidgetByName(LoggedResultPanel::kCloseButton);
    EXPECT_TRUE(close->hitTest(hole)) << "the guide points past the close button";
    // The tap goes to the guide's hole, not to the button's own position, so the panel closes only
    // if the two coincide.
    tap(hole);
    frame();
    EXPECT_EQ(0, childrenAtZ(20));
    EXPECT_EQ(4, GuideLayer::m_current_index) << "closing ends the step on the close button";
    EXPECT_NE(nullptr, shownGuide()) << "and shows the next one";
}

TEST_F(CampaignHooksTest, StandInPanelLeavesTouchesBesideItsButtonToTheScreen)
{
    LoggedResultPanel* panel = static_cast<LoggedResultPanel*>(CampaignHooks::makeFightResult());
    ASSERT_NE(nullptr, panel);
    CCDirector::sharedDirector()->getRunningScene()->addChild(panel, 20);
    frame();
    CCTouch beside;
    beside.setTouchInfo(0, 10.0f, 10.0f);
    // False means the panel does not claim the touch at (10, 10), which leaves it to whatever lies
    // below. The panel itself must stay open.
    EXPECT_FALSE(panel->ccTouchBegan(&beside, nullptr));
    EXPECT_EQ(1, childrenAtZ(20));
}

TEST_F(CampaignHooksTest, StaminaHookMakesThePurchaseDialogForTheOffer)
{
    game::m_strengths_need price;
    price.set_need_gold(20);
    price.set_count(1);
    price.set_max_count(3);
    // The cast gives null for a missing panel and for one of another type, so the next line covers
    // both.
    BuyTiZhanlayer* panel = dynamic_cast<BuyTiZhanlayer*>(CampaignHooks::makeStaminaPanel(price));
    ASSERT_NE(nullptr, panel);
    EXPECT_EQ(BuyTiZhanlayer::kStamina, panel->kind());
}

} // namespace
