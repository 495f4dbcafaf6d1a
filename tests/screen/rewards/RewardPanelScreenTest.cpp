// The reward result panel as the share reward reply shows it, with a player logged in at the
// local stand-in.
#include <string>

#include "CCDirector.h"
#include "Game/Layer/rewards/ResultLayer.h"
#include "Game/Layer/rewards/RewardLayouts.h"
#include "Game/Record/Consumable.h"
#include "Game/Record/PlayerRecord.h"
#include "ScreenHarness.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "network/Client.h"

using namespace engine2d;

namespace {

// Sends a share request for a logged-in player and follows its reward from the reply to the panel,
// the player record and the panel's closing. The panel is looked up among the running scene's
// direct children each time, so the same search tells both that it has appeared and that it is
// gone.
const char kVeteran[] = "veteran@example.com";
const char kVeteranPassword[] = "hero123";
// The share reward's panel stands at this z-order on the running scene.
constexpr int kShareRewardZOrder = 20;
// What the stand-in's world rewards a share with.
constexpr int kSharedProp = 6002;
constexpr int kSharedSilver = 300;

class RewardPanelScreenTest : public screentest::ScreenTest
{
protected:
    // Copes with a missing scene or child list by returning null, so it can be polled on any
    // frame.
    static ResultLayer* resultPanel()
    {
        CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
        CCArray* children = scene ? scene->getChildren() : nullptr;
        for (unsigned int i = 0; children && i < children->count(); ++i)
        {
            if (ResultLayer* panel = dynamic_cast<ResultLayer*>(static_cast<CCNode*>(children->objectAtIndex(i))))
            {
                return panel;
            }
        }
        return nullptr;
    }
};

TEST_F(RewardPanelScreenTest, TheShareRewardListsTheWorldsGiftsWhichThePlayerKeeps)
{
    ASSERT_TRUE(launchLoggedIn(kVeteran, kVeteranPassword));
    PlayerRecord* player = PlayerRecord::GetSingletonPtr();
    // Read before the request goes out: the reward is checked as a difference, whatever amount the
    // world starts the player with.
    const int silverBefore = player->getCoinNum();
    Client::getInstance()->request_share(0);
    ASSERT_TRUE(waitUntil([] { return resultPanel() != nullptr; }, "the share reward's panel"));
    ResultLayer* panel = resultPanel();
    EXPECT_EQ(kShareRewardZOrder, panel->getZOrder());
    EXPECT_EQ(ResultLayer::kRewardList, panel->viewKind());
    ASSERT_EQ(2u, panel->rewards().size());
    EXPECT_EQ(kSharedProp, panel->rewards()[0].giftType);
    EXPECT_EQ(2, panel->rewards()[0].num);
    step(5);
    EXPECT_TRUE(readableScreenshot("share_reward.png").isNotUniform());
    EXPECT_EQ(1u, requests("POST", "/users/share").size());

    // The panel only lists the gifts; the count of 2 here shows that the record took them as well.
    // It equals the gift's amount, so the record must hold none of this prop beforehand.
    const Consumable* prop = player->getConsumableByType(kSharedProp);
    ASSERT_NE(nullptr, prop) << "the record holds the shared prop";
    EXPECT_EQ(2, prop->getCount());
    EXPECT_EQ(silverBefore + kSharedSilver, player->getCoinNum());

    // The list view has a close button of its own, named by the layout constants.
    ASSERT_TRUE(tap(RewardLayouts::kListClose));
    step(2);
    EXPECT_EQ(nullptr, resultPanel());
}

} // namespace

