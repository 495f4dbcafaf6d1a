// The market, entered from the hub's tab bar with a player logged in at the local stand-in.
#include <string>

#include "CCDirector.h"
#include "Common/LayerBase.h"
#include "Editor/Armature/CCArmature.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UIDragPanel.h"
#include "Editor/GUI/UIWidget.h"
#include "Game/Layer/CRechargeLayer.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/SLayer/ShareLayerManager.h"
#include "Game/Scene/SC_Main.h"
#include "Game/Scene/SC_ShiJing.h"
#include "Game/Scene/SceneMgr.h"
#include "PngWriter.h"
#include "ScreenHarness.h"
#include "cocoa/CCArray.h"
#include "game.pb.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const char kVeteran[] = "veteran@example.com";
const char kVeteranPassword[] = "hero123";
// Past the guide, but the announcements (which cover the hub) do not show.
const int kNoAnnouncements = 14;
// The number the recharge test injects a second product list under, to see what a repeated list
// does to the screen.
const int kRechargeListEvent = 168;

// Each test starts from loggedInAtTheHub and then goes to the market its own way: through the tab
// bar, by a scene built in the test, or by a plain scene change. The helpers look the market up
// afresh on every call, so they follow whatever scene is running.
class MarketScreenTest : public screentest::ScreenTest
{
protected:
    void TearDown() override
    {
        // The flags are reset through the class, not through a scene object, so they would
        // otherwise carry over into the next test.
        SC_Main::resetRunFlags();
        screentest::ScreenTest::TearDown();
    }

    ::testing::AssertionResult loggedInAtTheHub()
    {
        ::testing::AssertionResult in = launchLoggedIn(kVeteran, kVeteranPassword);
        // A failed login is handed back with its own message, and neither the player record nor
        // the scene is touched.
        if (!in)
        {
            return in;
        }
        PlayerRecord::GetSingletonPtr()->setNewbie(kNoAnnouncements);
        // The program does not send players to the market until its draws are built.
        SC_ShiJing::Register();
        SceneMgr::getInstance()->changeSceneTo(SS_Main, false);
        return waitForScene(SS_Main);
    }

    // The tab bar takes no tap for a moment after a scene change.
    void waitOutTheTabBarsGate() { step(60); }

    // Null while any other scene is running. pageWidget uses the result unchecked, so wait for
    // SS_ShiJing before calling either.
    SC_ShiJing* market() { return dynamic_cast<SC_ShiJing*>(CCDirector::sharedDirector()->getRunningScene()); }
    UIWidget* pageWidget(const char* name) { return market()->getPage()->GetUIWidget(name); }

    // The selected tab is the larger one.
    bool selected(const char* tab) { return pageWidget(tab)->getSize().height > 50; }

    // Counts direct children only, not armatures deeper down. A node without a child array counts
    // as 0.
    static int armaturesOn(CCNode* node)
    {
        int count = 0;
        CCArray* children = node->getChildren();
        for (unsigned int i = 0; children && i < children->count(); ++i)
        {
            count += dynamic_cast<CCArmature*>(children->objectAtIndex(i)) ? 1 : 0;
        }
        return count;
    }
};

TEST_F(MarketScreenTest, TabBarReachesTheMarketOnItsRecruitTab)
{
    ASSERT_TRUE(loggedInAtTheHub());
    waitOutTheTabBarsGate();
    ASSERT_TRUE(tap("Button_street"));
    ASSERT_TRUE(waitForScene(SS_ShiJing));
    step(5);
    EXPECT_FALSE(log().contains("no scene for state 13"));
    // An ASSERT, because every check below goes through this pointer.
    ASSERT_NE(nullptr, market());
    EXPECT_EQ(SJ_XunFang, market()->getState());
    EXPECT_TRUE(pageWidget("lay_XunFang")->isVisible());
    EXPECT_FALSE(pageWidget("ShiJing_Drag")->isVisible());
    EXPECT_TRUE(selected("btn_XunFang"));
    EXPECT_FALSE(selected("btn_DaoJu"));
    // Exactly one request: entering the tab must ask for the explorations, and must not ask twice.
    EXPECT_EQ(1u, requests("GET", "/explorations").size());
    const screentest::ScreenFrame recruit = readableScreenshot("market_recruit.png");
    EXPECT_TRUE(recruit.isNotUniform());

    // The recruit layer and the item list take turns: with one tab chosen, one is visible and the
    // other hidden. Both are checked, since a switch that only showed the new part would leave the
    // two on top of each other.
    ASSERT_TRUE(tap("btn_DaoJu"));
    step(2);
    EXPECT_EQ(SJ_DaoJu, market()->getState());
    EXPECT_FALSE(pageWidget("lay_XunFang")->isVisible());
    EXPECT_TRUE(pageWidget("ShiJing_Drag")->isVisible());
    EXPECT_TRUE(selected("btn_DaoJu"));
    EXPECT_FALSE(selected("btn_XunFang"));
    EXPECT_TRUE(readableScreenshot("market_items.png").isNotUniform());
    ASSERT_TRUE(tap("btn_LiBao"));
    step(2);
    EXPECT_EQ(SJ_LiBao, market()->getState());
    EXPECT_TRUE(selected("btn_LiBao"));
    // Going back to the first tab shows that its layer, hidden since the items tab was chosen, is
    // made visible again.
    ASSERT_TRUE(tap("btn_XunFang"));
    step(2);
    EXPECT_EQ(SJ_XunFang, market()->getState());
    EXPECT_TRUE(pageWidget("lay_XunFang")->isVisible());

    // The steps asked for since the market appeared come to 5 + 2 + 2 + 2 = 11, far fewer than the
    // 60 of this wait, so the bar may still be refusing taps.
    waitOutTheTabBarsGate();
    ASSERT_TRUE(tap("bt_mainPage"));
    EXPECT_TRUE(waitForScene(SS_Main));
}

TEST_F(MarketScreenTest, SceneAskedForTheItemsTabOpensOnIt)
{
    ASSERT_TRUE(loggedInAtTheHub());
    // The tab is set after init and before the scene is shown, so the market has to open on it
    // without a tap. autorelease gives up the test's own reference, which is why the scene is
    // reached through market() from here on.
    SC_ShiJing* scene = new SC_ShiJing();
    scene->init();
    scene->autorelease();
    scene->setTabIndex(SJ_DaoJu);
    SceneMgr::getInstance()->changeSceneToscene(SS_ShiJing, scene, false);
    ASSERT_TRUE(waitForScene(SS_ShiJing));
    step(2);
    EXPECT_EQ(SJ_DaoJu, market()->getState());
    EXPECT_TRUE(selected("btn_DaoJu"));
    EXPECT_FALSE(pageWidget("lay_XunFang")->isVisible());
    EXPECT_TRUE(pageWidget("ShiJing_Drag")->isVisible());
}

TEST_F(MarketScreenTest, RechargeButtonIsDressedOnceAndOpensTheRechargeScreen)
{
    ASSERT_TRUE(loggedInAtTheHub());
    SceneMgr::getInstance()->changeSceneTo(SS_ShiJing, false);
    ASSERT_TRUE(waitForScene(SS_ShiJing));
    UIWidget* button = pageWidget("btn_Recharge");
    // The button takes touches only once the product list is in, so the armatures are counted
    // after this wait and not straight after the scene change.
    ASSERT_TRUE(waitUntil([&] { return button->isTouchEnabled(); }, "the product list"));
    CCNode* title = pageWidget("img_title")->getRenderer();
    EXPECT_EQ(1, armaturesOn(title)) << "the glow";
    EXPECT_EQ(1, armaturesOn(button->getRenderer())) << "the sparkle";
    // A second list, left empty, arrives on the dressed screen. The counts must stay at 1;
    // dressing the button anew for each list would make them 2.
    game::m_recharges_index again;
    inject(kRechargeListEvent, &again);
    step(2);
    EXPECT_EQ(1, armaturesOn(title));
    EXPECT_EQ(1, armaturesOn(button->getRenderer()));

    // The sparkle moves through its three places and starts again.
    const CCPoint places[] = {CCPoint(50, -30), CCPoint(62, 27), CCPoint(-52, 31), CCPoint(50, -30)};
    // Read before the first changeStar, since the sparkle need not be at its first place by now.
    // Each call moves it to the place the index named before the call: from start 2 the loop
    // expects (-52, 31), (50, -30), (62, 27) and (-52, 31) again.
    const int start = market()->getStarIndex();
    for (int i = 0; i < 4; ++i)
    {
        market()->changeStar();
        const CCPoint expected = places[(start + i) % 3];
        EXPECT_EQ(expected.x, market()->getStar()->getPosition().x) << i;
        EXPECT_EQ(expected.y, market()->getStar()->getPosition().y) << i;
    }

    ASSERT_TRUE(tap("btn_Recharge"));
    CRechargeLayer* recharge = dynamic_cast<CRechargeLayer*>(ShareLayerManager::m_ptr->GetLayer(SL_Recharge));
    ASSERT_NE(nullptr, recharge);
    // The layer must hang on the market scene itself, at the scene's own z order for it.
    EXPECT_EQ(market(), recharge->getParent());
    EXPECT_EQ(SC_ShiJing::kRechargeZOrder, recharge->getZOrder());
    EXPECT_TRUE(recharge->isVisible());
}

} // namespace
