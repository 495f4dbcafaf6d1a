// The awakening screen over the sample tables: the OK state by souls and stage, the reply's
// stage, potential and souls, the hardened ends of the cost table, and cancel.
#include <gtest/gtest.h>

#include <string>

#include "CCDirector.h"
#include "Common/CheckedFormat.h"
#include "Common/LayerBase.h"
#include "Editor/GUI/UILabel.h"
#include "Game/Record/Ghost.h"
#include "Game/Record/Hero.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/Scene/heroes/SC_Juexing.h"
#include "Game/Scene/SceneMgr.h"
#include "Game/Scene/SceneState.h"
#include "Game/Layer/rewards/RewardPanelFixture.h"
#include "Common/StringManager.h"
#include "game.pb.h"
#include "network/DataContainer.h"
#include "network/MessageCenter.h"
#include "network/ReplyEvent.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

// A hero id the sample tables do not hold: its star, 0, is outside every table.
const int kNoTableRow = 998;

// Hero types of the sample tables by their star.
constexpr int kStarFour = 4;
// These numbers go to SetID and setType as hero types, so a new one needs a row in the sample
// tables, or it behaves like kNoTableRow.
constexpr int kStarSix = 6;

// The sample design tables give each hero type its star.
class SC_JuexingTest : public RewardPanelFixture
{
protected:
    void SetUp() override
    {
        RewardPanelFixture::SetUp();
        // A placeholder takes the hero scene's state below the awakening screen, so cancel and
        // PopState have a state to return to.
        SceneMgr::getInstance()->changeSceneToscene(SS_Wujiang, PlaceholderScene::create(SS_Wujiang), false);
        frames(3);
    }
    // A held hero of the type at the stage, and a held stack of its souls.
    Hero* heldHero(int type, int stage)
    {
        Hero* hero = new Hero();
        hero->SetID(type);
        hero->SetLevel(1);
        hero->SetStage(stage);
        // reply("c1") finds its hero by this id; a reply with another id must leave the hero
        // alone.
        hero->setUniqueId("c1");
        PlayerRecord::GetSingletonPtr()->AddHero(hero);
        return hero;
    }
    Ghost* heldSouls(int type, int count)
    {
        Ghost* souls = new Ghost();
        souls->setUniqueId("g1");
        souls->setType(type);
        souls->setCount(count);
        PlayerRecord::GetSingletonPtr()->addGhost(souls);
        return souls;
    }
    // The hero and the souls are set before the push, so the scene has both when it is entered.
    // The two frames let the push take effect before a test reads the widgets.
    SC_Juexing* pushed(Hero* hero, Ghost* souls)
    {
        SC_Juexing* scene = static_cast<SC_Juexing*>(SceneMgr::newScene<SC_Juexing>());
        scene->setHero(hero);
        scene->setGhost(souls);
        SceneMgr::getInstance()->PushState(scene);
        frames(2);
        return scene;
    }
    static std::string labelText(SC_Juexing* scene, const char* name)
    {
        return static_cast<UILabel*>(scene->layer()->GetUIWidget(name))->getStringValue();
    }
    // Expected text is built from the string table, so the tests fix the key and the number but
    // not the wording.
    static std::string formatted(const char* key, int value)
    {
        return CheckedFormat::Text(StringManager::GetSingletonPtr()->GetString(key), {value});
    }
    static bool okEnabled(SC_Juexing* scene) { return scene->layer()->GetUIWidget("btn_ok")->isEnabled(); }
    // The tests read the result right after this without running a frame, so the message must be
    // handled inside pushMessage. The level sent is 1 even where the stage goes from 9 to 10, so
    // the new stage counts up from the hero's own.
    static void reply(const char* heroId)
    {
        game::m_card_ghosts_destroy awakened;
        awakened.set_id(heroId);
        awakened.set_level(1);
        MessageCenter::getInstance()->pushMessage(ReplyEvent::kCardGhostsDestroy, &awakened);
    }
};

TEST_F(SC_JuexingTest, OkWaitsForTheCostOfSoulsAndTheReplySpendsThemAll)
{
    Hero* hero = heldHero(kStarFour, 0);
    const int potential = hero->GetPotential();
    // The first awakening of this type costs 30 souls, so 29 is one short.
    SC_Juexing* scene = pushed(hero, heldSouls(kStarFour, 29));
    EXPECT_FALSE(okEnabled(scene));
    scene->ghost()->setCount(30);
    // Setting the same stack again has the screen work out the OK state for the new count, 30 of
    // 30.
    scene->setGhost(scene->ghost());
    EXPECT_TRUE(okEnabled(scene));
    reply("c1");
    EXPECT_EQ(1, hero->GetStage());
    EXPECT_EQ(potential + 25, hero->GetPotential());
    // 30 - 30 leaves nothing, so the stack has to leave both the scene and the record rather than
    // stay with a count of 0.
    EXPECT_EQ(nullptr, scene->ghost());
    EXPECT_EQ(nullptr, PlayerRecord::GetSingletonPtr()->GetGhostByUniqueId("g1"));
    EXPECT_EQ(formatted("A459", 0), labelText(scene, "txt_yuanshen"));
    EXPECT_EQ("(+25)", labelText(scene, "txt_qianli_add"));
    EXPECT_TRUE(scene->layer()->GetUIWidget("txt_qianli_add")->isVisible());
    EXPECT_FALSE(okEnabled(scene));
}

TEST_F(SC_JuexingTest, ASoulLeftOverStaysAndTheNextCostShows)
{
    Hero* hero = heldHero(kStarFour, 0);
    // 31 souls less the cost of 30 leave 1, which is short of the next cost, 45, so OK goes off
    // again.
    SC_Juexing* scene = pushed(hero, heldSouls(kStarFour, 31));
    EXPECT_EQ(formatted("A458", 30), labelText(scene, "txt_juexing"));
    reply("c1");
    ASSERT_NE(nullptr, scene->ghost());
    EXPECT_EQ(1, scene->ghost()->getCount());
    EXPECT_EQ(formatted("A459", 1), labelText(scene, "txt_yuanshen"));
    EXPECT_EQ(formatted("A458", 45), labelText(scene, "txt_juexing"));
    EXPECT_FALSE(okEnabled(scene));
}

TEST_F(SC_JuexingTest, TheLastAwakeningGainsItsPotentialAndTheLastStageHasNoCost)
{
    // Stage 9 is the last one with a cost: the reply takes the hero to 10, where the cost text is
    // empty and OK is off.
    Hero* hero = heldHero(kStarSix, 9);
    const int potential = hero->GetPotential();
    SC_Juexing* scene = pushed(hero, heldSouls(kStarSix, 500));
    EXPECT_TRUE(okEnabled(scene));
    reply("c1");
    EXPECT_EQ(10, hero->GetStage());
    EXPECT_EQ(potential + 112775, hero->GetPotential());
    EXPECT_EQ("", labelText(scene, "txt_juexing"));
    EXPECT_FALSE(okEnabled(scene));
    // This reply arrives although OK is off, so the limit must hold in the reply handling and not
    // just in the button.
    reply("c1");
    EXPECT_EQ(10, hero->GetStage()) << "no stage past the last";
}

TEST_F(SC_JuexingTest, AReplyNamingNoHeldHeroChangesNothing)
{
    Hero* hero = heldHero(kStarFour, 0);
    SC_Juexing* scene = pushed(hero, heldSouls(kStarFour, 30));
    reply("someone-else");
    EXPECT_EQ(0, hero->GetStage());
    EXPECT_EQ(30, scene->ghost()->getCount());
    EXPECT_FALSE(scene->layer()->GetUIWidget("txt_qianli_add")->isVisible());
}

TEST_F(SC_JuexingTest, AHeroOfAStarOutsideTheTableShowsNoCostAndOkStaysOff)
{
    // A hero the tables do not hold has star 0.
    SC_Juexing* scene = pushed(heldHero(kNoTableRow, 0), heldSouls(kNoTableRow, 500));
    // With 500 souls held, a shortage cannot be what turns OK off; the missing cost has to do it.
    EXPECT_EQ("", labelText(scene, "txt_juexing"));
    EXPECT_FALSE(okEnabled(scene));
}

TEST_F(SC_JuexingTest, CancelReturnsToTheHeroSceneOnItsSoulTab)
{
    pushed(heldHero(kStarFour, 0), heldSouls(kStarFour, 30));
    // The ASSERT comes before the static_cast below, which is valid only while the awakening
    // screen is the current scene.
    ASSERT_EQ(SS_Juexing, SceneMgr::getInstance()->GetCurrentSceneState());
    static_cast<SC_Juexing*>(SceneMgr::getInstance()->getCurrentScene())->onBtnCancelClick(nullptr);
    frames(2);
    EXPECT_EQ(SS_Wujiang, SceneMgr::getInstance()->GetCurrentSceneState());
    EXPECT_EQ(3, DataContainer::getInstance()->getWuJiangType());
}

// Each entry observes the reply once, and a scene that left observes nothing: after three
// pushes and pops a reply to the fourth scene applies once.
TEST_F(SC_JuexingTest, PushedAndPoppedThreeTimesTheReplyAppliesOnce)
{
    Hero* hero = heldHero(kStarFour, 0);
    Ghost* souls = heldSouls(kStarFour, 200);
    for (int i = 0; i < 3; ++i)
    {
        pushed(hero, souls);
        SceneMgr::getInstance()->PopState(true);
        frames(2);
    }
    pushed(hero, souls);
    reply("c1");
    EXPECT_EQ(1, hero->GetStage());
    // One application gives 200 - 30 = 170. A popped scene that still listened could raise the
    // stage past 1 and spend the next cost too, leaving 200 - 30 - 45 = 125.
    EXPECT_EQ(170, souls->getCount());
}

} // namespace
