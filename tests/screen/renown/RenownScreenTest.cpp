// The renown scene against the stand-in: reached from the hub through the hero list bar's
// achievements picture, its icons open the renown detail and its button the list; the
// total counts the percentage types against the campaign renown.
#include <gtest/gtest.h>

#include <string>

#include "CCDirector.h"
#include "Common/LayerBase.h"
#include "Editor/GUI/Layout.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UILabel.h"
#include "Editor/GUI/UILabelAtlas.h"
#include "Game/Layer/renown/WeiwangInfoLayer.h"
#include "Game/Layer/renown/WeiwangListLayer.h"
#include "Game/Record/Hero.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/SLayer/shared/HeroListLayer.h"
#include "Game/SLayer/shared/ShareLayerManager.h"
#include "Game/Scene/renown/SCWeiwang.h"
#include "Game/Scene/SceneMgr.h"
#include "Game/Scene/SceneState.h"
#include "RefiningPropWorld.h"
#include "ScreenHarness.h"
#include "game.pb.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "network/Client.h"
#include "network/ReplyEvent.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const char kVeteran[] = "veteran@example.com";
const char kVeteranPassword[] = "hero123";
const int kNoAnnouncements = 14;
// Has to match the world file character for character: worldText() finds it by plain text search,
// so a change of spacing on either side breaks the match.
const char kVeteranRenown[] = "renowns { renown_type: 23001 level: 1 num: 3 upgrade_need: 10 upgrade_num: 3 }";

// Null while another scene runs. The callers dereference the result unchecked, so they wait for
// SS_Weiwang first.
SCWeiwang* renownScene()
{
    return dynamic_cast<SCWeiwang*>(CCDirector::sharedDirector()->getRunningScene());
}

template <class Child>
Child* childOfRunningScene()
{
    CCArray* children = CCDirector::sharedDirector()->getRunningScene()->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i)
    {
        if (Child* found = dynamic_cast<Child*>(static_cast<CCNode*>(children->objectAtIndex(i))))
        {
            return found;
        }
    }
    return nullptr;
}

class RenownScreenTest : public screentest::ScreenTest
{
protected:
    // The veteran's renowns as the case gives them.
    virtual std::string renowns() const { return kVeteranRenown; }

    // The text around the marker is kept. A world without the marker yields an empty text instead
    // of an unchanged world, so the case cannot run on renowns it did not ask for.
    std::string worldText() const override
    {
        std::string text = testkit::worldFileText(STANDIN_WORLD_FILE);
        const size_t at = text.find(kVeteranRenown);
        return at == std::string::npos ? std::string() : text.replace(at, std::string(kVeteranRenown).size(), renowns());
    }

    // A failed ASSERT here leaves only this helper, which is why the tests wrap the call in
    // ASSERT_NO_FATAL_FAILURE.
    void atTheHub()
    {
        ASSERT_TRUE(launchLoggedIn(kVeteran, kVeteranPassword));
        for (const char* list : {"/cards", "/equips", "/skills"})
        {
            Client::getInstance()->send(list, CCHttpRequest::kHttpGet, nullptr);
        }
        PlayerRecord* player = PlayerRecord::GetSingletonPtr();
        // The heroes prove that the card reply was taken in; for the skills only the request is
        // seen, so a few more frames follow.
        ASSERT_TRUE(waitUntil([&] { return player->GetHeroNum() > 0 && !requests("GET", "/skills").empty(); },
                              "the player's heroes"));
        step(5);
        // Set before the scene change, so that the hub opens with this step already in the record.
        player->setNewbie(kNoAnnouncements);
        SceneMgr::getInstance()->changeSceneTo(SS_Main, false);
        ASSERT_TRUE(waitForScene(SS_Main));
        step(30);
    }

    // For widgets reached through an accessor instead of by name. The null check has to come
    // first, as it returns before the widget is measured.
    void tapOn(UIWidget* widget)
    {
        ASSERT_NE(nullptr, widget);
        const CCRect rect = screenRect(widget);
        tapAt(CCPoint(rect.getMidX(), rect.getMidY()));
    }
};

TEST_F(RenownScreenTest, TheAchievementsPictureLeadsToTheRenownsAndAMedalOpensItsDetail)
{
    ASSERT_NO_FATAL_FAILURE(atTheHub());
    auto* bar = dynamic_cast<HeroListLayer*>(ShareLayerManager::m_ptr->GetLayer(SL_HeroList));
    ASSERT_NE(nullptr, bar);
    ASSERT_NO_FATAL_FAILURE(tapOn(bar->achievements()));
    ASSERT_TRUE(waitForScene(SS_Weiwang));
    ASSERT_TRUE(waitUntil([] { return renownScene()->getRenownByType(23001) != nullptr; }, "the renowns"));
    step(5);
    // Slot 5 belongs to type 23001, and its text is the level: 1 of kVeteranRenown.
    EXPECT_EQ("1", std::string(renownScene()->level(5)->getStringValue()));
    EXPECT_TRUE(renownScene()->icon(5)->isTouchEnabled());
    EXPECT_TRUE(readableScreenshot("renown_scene.png").isNotUniform());
    ASSERT_NO_FATAL_FAILURE(tapOn(renownScene()->icon(5)));
    step(3);
    WeiwangInfoLayer* info = childOfRunningScene<WeiwangInfoLayer>();
    ASSERT_NE(nullptr, info);
    EXPECT_TRUE(info->owned());
    EXPECT_EQ(SCWeiwang::kInfoTouchPriority, info->getTouchPriority());
    EXPECT_TRUE(readableScreenshot("renown_detail.png").isNotUniform());
    // Looked up inside the detail panel, so a button of the same name elsewhere cannot be hit.
    ASSERT_NO_FATAL_FAILURE(tapOn(info->getWidgetByName("btn_close")));
    step(2);
    EXPECT_EQ(nullptr, childOfRunningScene<WeiwangInfoLayer>());
    ASSERT_TRUE(tap("btn_all"));
    step(3);
    ASSERT_NE(nullptr, childOfRunningScene<WeiwangListLayer>());
    EXPECT_TRUE(readableScreenshot("renown_list.png").isNotUniform());
}

struct TotalCase
{
    const char* renowns;
    const char* total;
};

class RenownTotal : public RenownScreenTest, public ::testing::WithParamInterface<TotalCase>
{
protected:
    std::string renowns() const override { return GetParam().renowns; }
};

TEST_P(RenownTotal, PercentageTypesCountAgainstTheCampaignRenownOnly)
{
    ASSERT_NO_FATAL_FAILURE(atTheHub());
    SceneMgr::getInstance()->changeSceneTo(SS_Weiwang, false);
    ASSERT_TRUE(waitForScene(SS_Weiwang));
    SCWeiwang* scene = renownScene();
    // Type 23003 is in both parameter sets, while 23001 is missing from the second and would never
    // arrive there.
    ASSERT_TRUE(waitUntil([scene] { return scene->getRenownByType(23003) != nullptr; }, "the renowns"));
    EXPECT_EQ(GetParam().total, std::string(scene->total()->getStringValue()));
    // A later reply is ignored.
    game::m_renowns_index other;
    // Level 9 and amount 999 occur in no expected text, so a reply taken by mistake would show.
    game::Renown* renown = other.add_renowns();
    renown->set_renown_type(23006);
    renown->set_level(9);
    renown->set_num(999);
    renown->set_upgrade_need(0);
    renown->set_upgrade_num(0);
    inject(ReplyEvent::kRenownsIndex, &other);
    step(2);
    EXPECT_EQ(GetParam().total, std::string(scene->total()->getStringValue()));
    EXPECT_EQ("0", std::string(scene->level(1)->getStringValue()));
    EXPECT_EQ(nullptr, scene->getRenownByType(23006));
}

// In the first case 23002 adds 5 percent of the 200 of type 23001, which is 10, and 23003 adds its
// plain 30: 200 + 10 + 30 = 240. Taking the percentage of 230 would give another total. In the
// second case there is no 23001, so the 5 percent are of nothing and 30 remains.
INSTANTIATE_TEST_SUITE_P(
    Totals, RenownTotal,
    ::testing::Values(TotalCase{"renowns { renown_type: 23001 level: 2 num: 200 upgrade_need: 10 upgrade_num: 3 }\n"
                                "  renowns { renown_type: 23002 level: 1 num: 5 upgrade_need: 10 upgrade_num: 3 }\n"
                                "  renowns { renown_type: 23003 level: 1 num: 30 upgrade_need: 10 upgrade_num: 3 }",
                                "240"},
                      TotalCase{"renowns { renown_type: 23002 level: 1 num: 5 upgrade_need: 10 upgrade_num: 3 }\n"
                                "  renowns { renown_type: 23003 level: 1 num: 30 upgrade_need: 10 upgrade_num: 3 }",
                                "30"}));

TEST_F(RenownScreenTest, AnUnownedMedalShowsTheTableRecordAndTheListWaitsForTheReply)
{
    ASSERT_NO_FATAL_FAILURE(atTheHub());
    SceneMgr::getInstance()->changeSceneTo(SS_Weiwang, false);
    ASSERT_TRUE(waitForScene(SS_Weiwang));
    SCWeiwang* scene = renownScene();
    // Before the reply the list button does nothing.
    scene->onBtnAllClick(nullptr);
    EXPECT_EQ(nullptr, childOfRunningScene<WeiwangListLayer>());
    ASSERT_TRUE(waitUntil([scene] { return scene->getRenownByType(23001) != nullptr; }, "the renowns"));
    // The world gives the veteran type 23001 alone, so the medal behind this handler is one the
    // player lacks.
    scene->onBtnWeiwang1Click(nullptr);
    step(2);
    WeiwangInfoLayer* info = childOfRunningScene<WeiwangInfoLayer>();
    ASSERT_NE(nullptr, info);
    EXPECT_FALSE(info->owned());
    EXPECT_EQ(text("A198"), std::string(static_cast<UILabel*>(info->getWidgetByName("txt_4"))->getStringValue()));
}

TEST_F(RenownScreenTest, TheLineUpHasARowPerHero)
{
    ASSERT_NO_FATAL_FAILURE(atTheHub());
    const unsigned int heroes = PlayerRecord::GetSingletonPtr()->GetHeroNum();
    ASSERT_EQ(2u, heroes);
    SceneMgr::getInstance()->changeSceneTo(SS_Weiwang, false);
    ASSERT_TRUE(waitForScene(SS_Weiwang));
    CCArray* children = renownScene()->layer()->getRootLayout()->getChildren();
    int rows = 0;
    for (unsigned int i = 0; i < children->count(); ++i)
    {
        UILabel* label = dynamic_cast<UILabel*>(static_cast<UIWidget*>(children->objectAtIndex(i)));
        // The labels must come in hero order, because each is compared with the next hero still
        // awaited. The bound on rows is tested first, so GetHero() is not asked for a hero past
        // the last one. The rows stand at 580 and 540.
        if (label && rows < static_cast<int>(heroes) &&
            label->getStringValue() == PlayerRecord::GetSingletonPtr()->GetHero(rows)->GetHeroName())
        {
            EXPECT_FLOAT_EQ(580.0f - 40.0f * static_cast<float>(rows), label->getPosition().y);
            ++rows;
        }
    }
    EXPECT_EQ(2, rows);
}

} // namespace
