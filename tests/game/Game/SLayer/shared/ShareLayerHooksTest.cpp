/*
 * Exercises the shared layer manager the way the shell reaches it, through hooks instead of direct
 * calls. The hooks have to be connected before a scene enters, which SetUp does after the base
 * fixture is ready. Scenes then claim and feed the marquee and run the regeneration tick, while
 * the create and destroy hooks govern the manager's lifetime.
 */
#include <string>
#include <vector>

#include "CCDirector.h"
#include "Common/ShellHooks.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/SLayer/shared/ShareLayerManager.h"
#include "Game/SLayer/shared/ShareLayerPlaceholder.h"
#include "Game/SLayer/SharedLayerFixture.h"

namespace {

// The base scene and the scene manager reach the shared layers through the shell's hooks.
class ShareLayerHooksTest : public slayerkit::SharedLayerFixture
{
protected:
    void SetUp() override
    {
        slayerkit::SharedLayerFixture::SetUp();
        ShareLayerManager::connectShellHooks();
    }
};

TEST_F(ShareLayerHooksTest, AnEnteringSceneClaimsTheMarqueeAndFeedsItEveryFrame)
{
    SceneBase* entering = gameScene();
    engine2d::CCDirector::sharedDirector()->replaceScene(entering);
    // The director swaps scenes at the next frame, so the new scene has not entered before this.
    frame();
    ShareLayerPlaceholder* marquee = placeholder(SL_Broadcast);
    EXPECT_EQ(entering, marquee->getParent());
    EXPECT_EQ(entering, marquee->GetCurrentSceneBase());
    // Drops the calls made while entering, so that three frames leave exactly three updates.
    marquee->ClearCalls();
    frames(3);
    EXPECT_EQ(std::vector<std::string>(3, "update"), marquee->GetCalls());

    ShellHooks::detachSharedLayers(entering);
    EXPECT_EQ(nullptr, marquee->getParent());
    EXPECT_EQ(nullptr, marquee->GetCurrentSceneBase());
}

TEST_F(ShareLayerHooksTest, TheSceneSecondTickRunsTheRegeneration)
{
    // Ten is below the stamina cap of 30, so the timer runs and one tick takes it from 100 to 99.
    PlayerRecord::GetSingletonPtr()->setFightPowerNum(10);
    PlayerRecord::GetSingletonPtr()->setStrength_seconds(100);
    engine2d::CCDirector::sharedDirector()->replaceScene(gameScene());
    // A little over a second from the frame the scene entered.
    frames(66);
    EXPECT_EQ(99, PlayerRecord::GetSingletonPtr()->getStrength_seconds());
}

TEST_F(ShareLayerHooksTest, TheSceneManagerMakesAndEndsTheManager)
{
    ShellHooks::createSharedLayers();
    ASSERT_NE(nullptr, ShareLayerManager::m_ptr);
    // Attaching starts the gate's half-second timer, which is therefore still pending when the
    // manager is destroyed.
    manager()->AddLayer(scene, SL_MainLabel, engine2d::CCPoint(0.0f, 0.0f), 0);
    ShellHooks::destroySharedLayers();
    EXPECT_EQ(nullptr, ShareLayerManager::m_ptr);
    // The gate's pending timer went with it.
    frames(40);
}

} // namespace
