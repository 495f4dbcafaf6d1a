// The item detail panel opened from a touch icon on the hub, with the veteran logged in at the
// local stand-in: the panel enhances the item through the stand-in, and the hero view draws
// its card inside the card's clip.
#include <string>

#include "CCDirector.h"
#include "Common/CTouchEquip.h"
#include "Editor/GUI/UILayer.h"
#include "Game/Layer/ItemDetailLayer.h"
#include "Game/Record/Hero.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/Record/Weapon.h"
#include "Game/Scene/SceneMgr.h"
#include "Game/Scene/SceneState.h"
#include "ScreenHarness.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "network/Client.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const char kVeteran[] = "veteran@example.com";
const char kVeteranPassword[] = "hero123";
constexpr int kIconLayerZOrder = 40;
constexpr int kIconTouchPriority = -200;
// The middle of an icon placed at (100, 100).
const CCPoint kIconCentre(160.0f, 161.0f);

class ItemDetailScreenTest : public screentest::ScreenTest
{
protected:
    void enterHub()
    {
        ASSERT_TRUE(launchLoggedIn(kVeteran, kVeteranPassword));
        // The lists the login screen asks for once the player is in.
        for (const char* list : {"/cards", "/equips", "/skills"})
        {
            Client::getInstance()->send(list, CCHttpRequest::kHttpGet, nullptr);
        }
        SceneMgr::getInstance()->changeSceneTo(SS_Main, false);
        ASSERT_TRUE(waitForScene(SS_Main));
    }
    static ItemDetailLayer* panel()
    {
        CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
        CCArray* children = scene ? scene->getChildren() : nullptr;
        for (unsigned int i = 0; children && i < children->count(); ++i)
        {
            if (ItemDetailLayer* found = dynamic_cast<ItemDetailLayer*>(static_cast<CCNode*>(children->objectAtIndex(i))))
            {
                return found;
            }
        }
        return nullptr;
    }
    int worldLevelOf(const std::string& id)
    {
        const standin::PlayerWorld world = server().world();
        for (const standin::Player& player : world.players())
        {
            for (const game::Equip& equip : player.equips())
            {
                if (equip.id() == id && player.profile().name() == "Veteran")
                {
                    return equip.level();
                }
            }
        }
        return -1;
    }
};

TEST_F(ItemDetailScreenTest, ATouchIconOnTheHubOpensThePanelWhichEnhancesTheItemAtTheStandIn)
{
    enterHub();
    PlayerRecord* player = PlayerRecord::GetSingletonPtr();
    ASSERT_TRUE(waitUntil([&] { return player->GetWeaponByUniqueId("e1") != nullptr; }, "the veteran's weapon e1"));
    Weapon* weapon = player->GetWeaponByUniqueId("e1");
    const int levelBefore = weapon->getLevel();
    const int silverBefore = player->getCoinNum();
    CTouchEquip* icon = CTouchEquip::create();
    icon->setEquip(weapon);
    icon->setPosition(CCPoint(100.0f, 100.0f));
    UILayer* host = UILayer::create();
    // Above the hub's own touch layers, as a hero screen's icons are on theirs.
    host->setTouchPriority(kIconTouchPriority);
    host->addWidget(icon);
    CCDirector::sharedDirector()->getRunningScene()->addChild(host, kIconLayerZOrder);
    step(2);
    tapAt(kIconCentre);
    ASSERT_TRUE(waitUntil([] { return panel() != nullptr; }, "the item detail panel"));
    ItemDetailLayer* shown = panel();
    EXPECT_EQ(ItemDetailLayer::kViewOnly, shown->mode());
    step(3);
    EXPECT_TRUE(screenshot("item_detail_item.png").isNotUniform());
    // The icon opens a view-only panel; the hero panel's slot opens one that enhances.
    shown->SetCurrentEquipment(weapon, 0, 4);
    shown->UseBtnEvent();
    step(2);
    ASSERT_TRUE(tap("btn_right"));
    step(2);
    ASSERT_TRUE(tap("btn_right"));
    ASSERT_TRUE(waitUntil([&] { return weapon->getLevel() == levelBefore + 1; }, "the enhanced level"));
    EXPECT_EQ(1u, requests("POST", "/equips/e1").size());
    EXPECT_EQ(levelBefore + 1, worldLevelOf("e1"));
    EXPECT_LT(player->getCoinNum(), silverBefore);
    step(3);
    EXPECT_TRUE(screenshot("item_detail_enhanced.png").isNotUniform());
    // The hub's top strip lies over the panel's corner, where its close button is.
    shown->TouchReleaseClose(nullptr);
    step(2);
    EXPECT_EQ(nullptr, panel());
}

TEST_F(ItemDetailScreenTest, TheHeroViewDrawsItsCardInsideTheCardClip)
{
    enterHub();
    PlayerRecord* player = PlayerRecord::GetSingletonPtr();
    ASSERT_TRUE(waitUntil([&] { return player->GetHero(0) != nullptr; }, "the veteran's first hero"));
    ItemDetailLayer* shown = new ItemDetailLayer();
    shown->SetHero(player->GetHero(0), -1);
    shown->setRemoveOnClose(true);
    shown->UseBtnEvent();
    CCDirector::sharedDirector()->getRunningScene()->addChild(shown, ItemDetailLayer::kZOrder);
    step(3);
    const screentest::ScreenFrame frame = screenshot("item_detail_hero.png");
    EXPECT_TRUE(frame.isNotUniform());
    const CCRect clip = screenRect(shown->widget("img_back"));
    const int x = static_cast<int>(clip.getMidX());
    const int y = static_cast<int>(clip.getMidY());
    const testkit::RGBA inside = frame.pixel(x, y);
    // Just outside the clip's left edge the card picture must not show: the panel's own
    // background is there.
    const int outsideX = static_cast<int>(clip.getMinX()) - 6;
    EXPECT_FALSE(frame.rectHasColour(outsideX, y, 2, 2, inside, 2)) << "the card reaches outside its clip";
    EXPECT_TRUE(frame.rectHasColour(x, y, 2, 2, inside, 8));
    ASSERT_TRUE(tap("btn_right"));
    step(2);
    EXPECT_EQ(nullptr, panel());
}

} // namespace
