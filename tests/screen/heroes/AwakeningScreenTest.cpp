// The awakening pushed over the hub for the veteran's hero c2 with the souls g1, as the hero
// scene's soul row will push it: OK awakens the hero at the local stand-in, whose world then
// holds the new stage and the souls left, and cancel pops back to the hub.
#include <string>

#include "CCDirector.h"
#include "Game/Record/Ghost.h"
#include "Game/Record/Hero.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/Scene/heroes/SC_Juexing.h"
#include "Game/Scene/SceneMgr.h"
#include "Game/Scene/SceneState.h"
#include "ScreenHarness.h"
#include "network/Client.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const char kVeteran[] = "veteran@example.com";
const char kVeteranPassword[] = "hero123";
// The first awakening of a hero of two stars costs six souls.
constexpr int kFirstCost = 6;

class AwakeningScreenTest : public screentest::ScreenTest
{
protected:
    standin::Player veteranInWorld()
    {
        const standin::PlayerWorld world = server().world();
        for (const standin::Player& player : world.players())
        {
            if (player.profile().name() == "老将")
            {
                return player;
            }
        }
        ADD_FAILURE() << "no veteran in the stand-in's world";
        return standin::Player();
    }
};

TEST_F(AwakeningScreenTest, OkAwakensTheHeroAtTheStandInAndCancelReturnsToTheHub)
{
    ASSERT_TRUE(launchLoggedIn(kVeteran, kVeteranPassword));
    for (const char* list : {"/cards", "/card_ghosts"})
    {
        Client::getInstance()->send(list, CCHttpRequest::kHttpGet, nullptr);
    }
    SceneMgr::getInstance()->changeSceneTo(SS_Main, false);
    ASSERT_TRUE(waitForScene(SS_Main));
    PlayerRecord* player = PlayerRecord::GetSingletonPtr();
    ASSERT_TRUE(waitUntil([&] { return player->getHeroByUniqueId("c2") && player->GetGhostByUniqueId("g1"); },
                          "the veteran's hero c2 and souls g1"));
    Hero* hero = player->getHeroByUniqueId("c2");
    Ghost* souls = player->GetGhostByUniqueId("g1");
    const int stage = hero->GetStage();
    const int held = souls->getCount();
    SC_Juexing* scene = static_cast<SC_Juexing*>(SceneMgr::newScene<SC_Juexing>());
    scene->setHero(hero);
    scene->setGhost(souls);
    SceneMgr::getInstance()->PushState(scene);
    ASSERT_TRUE(waitForScene(SS_Juexing));
    step(2);
    readableScreenshot("awakening.png");
    ASSERT_TRUE(tap("btn_ok"));
    ASSERT_TRUE(waitUntil([&] { return hero->GetStage() == stage + 1; }, "the awakened stage"));
    const std::vector<standin::ReceivedRequest> sent = requests("POST", "/card_ghosts/g1");
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ("delete", formValue(sent[0].body, "_method"));
    EXPECT_EQ("1", formValue(sent[0].body, "type"));
    EXPECT_EQ("c2", formValue(sent[0].body, "card_id"));
    EXPECT_EQ(held - kFirstCost, souls->getCount());
    const standin::Player world = veteranInWorld();
    for (const game::Card& card : world.cards())
    {
        if (card.id() == "c2")
        {
            EXPECT_EQ(stage + 1, card.stage());
        }
    }
    for (const game::CardGhost& stack : world.souls())
    {
        if (stack.id() == "g1")
        {
            EXPECT_EQ(held - kFirstCost, stack.num());
        }
    }
    step(2);
    readableScreenshot("awakening_done.png");
    ASSERT_TRUE(tap("btn_cancel"));
    ASSERT_TRUE(waitForScene(SS_Main));
}

} // namespace
