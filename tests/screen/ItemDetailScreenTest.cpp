// The item detail panel opened from a touch icon on the hub, with the veteran logged in at the
// local stand-in: the panel enhances the item through the stand-in, only the panel that asked
// applies the reply, and the hero view draws its card inside the card's clip. The same layout
// as a granted skill's sheet frames its card once.
#include <string>

#include "CCDirector.h"
#include "Common/CTouchEquip.h"
#include "Common/Helper.h"
#include "Common/MissingResource.h"
#include "Common/ResManager.h"
#include "Common/UIModalLayer.h"
#include "Editor/GUI/UILabel.h"
#include "Editor/GUI/UILayer.h"
#include "FigureTitle.h"
#include "Game/Layer/ItemDetailLayer.h"
#include "Game/Layer/rewards/RewardSheet.h"
#include "Game/Record/Defence.h"
#include "Game/Record/Hero.h"
#include "Game/Record/Skill.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/Record/Weapon.h"
#include "Game/Scene/SceneMgr.h"
#include "Game/Scene/SceneState.h"
#include "NodeScreenRect.h"
#include "ScreenHarness.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "network/Client.h"
#include "sprite_nodes/CCSprite.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const char kVeteran[] = "veteran@example.com";
const char kVeteranPassword[] = "hero123";
const char kAnnouncementsClose[] = "btn_close";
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
        // A returning player is greeted by the announcements, which cover the hub until closed.
        ASSERT_TRUE(waitFor(kAnnouncementsClose));
        ASSERT_TRUE(tap(kAnnouncementsClose));
        ASSERT_TRUE(waitUntil([this] { return widget(kAnnouncementsClose) == nullptr; }, "the announcements closed"));
    }
    static CCScene* running() { return CCDirector::sharedDirector()->getRunningScene(); }
    static ItemDetailLayer* panel() { return childOfClass<ItemDetailLayer>(); }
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
    int worldLevelOf(const std::string& id)
    {
        const standin::Player veteran = veteranInWorld();
        for (const game::Equip& equip : veteran.equips())
        {
            if (equip.id() == id)
            {
                return equip.level();
            }
        }
        return -1;
    }
    // The upgrade effect covers the whole screen for its two seconds; the player waits it out.
    ::testing::AssertionResult waitForTheUpgradeEffect()
    {
        return waitUntil([] { return childOfClass<UIModalLayer>() == nullptr; }, "the upgrade effect gone");
    }
    template <class Layer>
    static Layer* childOfClass()
    {
        CCArray* children = running() ? running()->getChildren() : nullptr;
        for (unsigned int i = 0; children && i < children->count(); ++i)
        {
            if (Layer* found = dynamic_cast<Layer*>(static_cast<CCNode*>(children->objectAtIndex(i))))
            {
                return found;
            }
        }
        return nullptr;
    }
    static ItemDetailLayer* openPanel(Equipment* item, int teamIndex, int slot)
    {
        ItemDetailLayer* shown = new ItemDetailLayer();
        shown->SetCurrentEquipment(item, teamIndex, slot);
        shown->setRemoveOnClose(true);
        shown->UseBtnEvent();
        running()->addChild(shown, ItemDetailLayer::kZOrder, ItemDetailLayer::kTag);
        return shown;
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
    running()->addChild(host, kIconLayerZOrder);
    step(2);
    tapAt(kIconCentre);
    ASSERT_TRUE(waitUntil([] { return panel() != nullptr; }, "the item detail panel"));
    ItemDetailLayer* shown = panel();
    EXPECT_EQ(ItemDetailLayer::kViewOnly, shown->mode());
    step(3);
    readableScreenshot("item_detail_item.png");
    // The icon opens a view-only panel; the hero panel's slot opens one that enhances.
    shown->SetCurrentEquipment(weapon, 0, 4);
    shown->UseBtnEvent();
    step(2);
    ASSERT_TRUE(tap("btn_right"));
    step(2);
    ASSERT_TRUE(tap("btn_right"));
    ASSERT_TRUE(waitUntil([&] { return weapon->getLevel() == levelBefore + 1; }, "the enhanced level"));
    EXPECT_EQ("+ " + std::to_string(weapon->GetDstValue()),
              static_cast<UILabel*>(shown->widget("LabelAddNum"))->getStringValue())
        << "the item's figure loses its sign with the enhancement";
    EXPECT_EQ(1u, requests("POST", "/equips/e1").size());
    EXPECT_EQ(levelBefore + 1, worldLevelOf("e1"));
    EXPECT_LT(player->getCoinNum(), silverBefore);
    ASSERT_TRUE(waitForTheUpgradeEffect());
    readableScreenshot("item_detail_enhanced.png");
    ASSERT_TRUE(tap("btn_close"));
    step(2);
    EXPECT_EQ(nullptr, panel());
}

// A granted skill's sheet frames its card with the border of the skill's star. The layout's
// card frame lies over that border; a frame of its own left showing there reads as a second
// frame with the border's edges sticking out around it.
TEST_F(ItemDetailScreenTest, AGrantedSkillsSheetShowsItsCardInOneFrame)
{
    const int kRejuvenation = 1018;
    ASSERT_TRUE(launchLoggedIn(kVeteran, kVeteranPassword));
    UIWidget* root = MissingResource::readLayout(ResManager::GetSingletonPtr()->GetJsonPath("ItemDetail.json"));
    UILayer* host = UILayer::create();
    host->addWidget(root);
    running()->addChild(host, kIconLayerZOrder);
    const Skill skill(kRejuvenation);
    RewardSheet::fill(root, skill, kRejuvenation);
    step(2);
    screenshot("granted_skill_sheet.png");

    UIWidget* border = widget("img_border");
    ASSERT_NE(nullptr, border) << "the sheet frames the card with its star's border";
    const CCRect below = screenRect(border);
    ASSERT_GT(below.size.width * below.size.height, 0.0f);
    UIWidget* card = widget("image_card");
    const CCRect above = card ? screenRect(card) : CCRect();
    if (above.size.width * above.size.height > 0)
    {
        EXPECT_TRUE(above.getMinX() <= below.getMinX() && above.getMinY() <= below.getMinY() &&
                    above.getMaxX() >= below.getMaxX() && above.getMaxY() >= below.getMaxY())
            << "the border (" << below.getMinX() << ", " << below.getMinY() << ")-(" << below.getMaxX() << ", "
            << below.getMaxY() << ") sticks out of the card frame over it (" << above.getMinX() << ", "
            << above.getMinY() << ")-(" << above.getMaxX() << ", " << above.getMaxY() << ")";
    }
}

TEST_F(ItemDetailScreenTest, WithTwoPanelsOpenOnlyTheSenderAppliesTheReplyAndSilverGoesDownOnce)
{
    enterHub();
    PlayerRecord* player = PlayerRecord::GetSingletonPtr();
    ASSERT_TRUE(waitUntil([&] { return player->GetWeaponByUniqueId("e1") && player->GetDefenceByUniqueId("e2"); },
                          "the veteran's weapon e1 and armour e2"));
    Weapon* sent = player->GetWeaponByUniqueId("e1");
    Defence* watched = player->GetDefenceByUniqueId("e2");
    const int sentLevel = sent->getLevel();
    const int watchedLevel = watched->getLevel();
    const int silverBefore = veteranInWorld().profile().silver();
    ASSERT_EQ(silverBefore, player->getCoinNum());
    const int cost = Helper::getEquipUpdateCost(sent->GetID(), sentLevel, sent->GetStar());
    ItemDetailLayer* watcher = openPanel(watched, 1, 5);
    // The sender is on top, where the taps land.
    ItemDetailLayer* sender = openPanel(sent, 0, 4);
    step(2);
    ASSERT_TRUE(tap("btn_right"));
    step(2);
    ASSERT_TRUE(tap("btn_right"));
    ASSERT_TRUE(waitUntil([&] { return sent->getLevel() == sentLevel + 1; }, "the enhanced level"));
    ASSERT_TRUE(waitForTheUpgradeEffect());
    EXPECT_EQ(1u, requests("POST", "/equips/e1").size());
    EXPECT_TRUE(requests("POST", "/equips/e2").empty());
    EXPECT_EQ(watchedLevel, watched->getLevel());
    EXPECT_EQ(2, watcher->enhanceStep()) << "the watcher never left its own step";
    EXPECT_EQ(4, sender->enhanceStep());
    EXPECT_EQ(silverBefore - cost, player->getCoinNum());
    EXPECT_EQ(silverBefore - cost, veteranInWorld().profile().silver());
    EXPECT_EQ(sentLevel + 1, worldLevelOf("e1"));
    EXPECT_EQ(watchedLevel, worldLevelOf("e2"));
    ASSERT_TRUE(tap("btn_close"));
    step(2);
    ASSERT_TRUE(tap("btn_close"));
    step(2);
    EXPECT_EQ(nullptr, panel());
}

TEST_F(ItemDetailScreenTest, TheHeroViewDrawsItsCardInsideTheCardClip)
{
    enterHub();
    PlayerRecord* player = PlayerRecord::GetSingletonPtr();
    // A hero of a star grade with a card frame and a star animation.
    ASSERT_TRUE(waitUntil([&] { return player->getHeroByUniqueId("c2") != nullptr; }, "the veteran's hero c2"));
    ItemDetailLayer* shown = new ItemDetailLayer();
    shown->SetHero(player->getHeroByUniqueId("c2"), -1);
    shown->setRemoveOnClose(true);
    shown->UseBtnEvent();
    CCDirector::sharedDirector()->getRunningScene()->addChild(shown, ItemDetailLayer::kZOrder);
    step(3);
    readableScreenshot("item_detail_hero.png");
    // Every figure of the hero tells what it counts.
    const struct
    {
        const char* figure;
        const char* title;
    } figures[] = {{"Label_lv", "等级"}, {"Text_exp", "经验"}, {"Text_ming", "生命"},
                   {"Text_qi", "气势"},  {"Text_gong", "攻击"}, {"Text_fang", "防御"}};
    for (const auto& figure : figures)
    {
        EXPECT_EQ("", screentest::figureTitleFault(shown, figure.figure, figure.title));
    }
    // The title's picture lies under the whole title rather than over part of it.
    const CCRect titleText = testkit::nodeScreenRect(shown->widget("info_title")->getRenderer());
    const CCRect titlePicture = testkit::nodeScreenRect(shown->widget("image_title")->getRenderer());
    EXPECT_GE(titlePicture.size.width, titleText.size.width);
    EXPECT_GE(titlePicture.size.height, titleText.size.height);
    // The hero's own description, not the sample set's word for one.
    UIWidget* description = shown->widget("info_text_des");
    EXPECT_EQ(std::string::npos, std::string(static_cast<UILabel*>(description)->getStringValue()).find("的说明"));
    // Moved to straddle the card's left edge, the hero's portrait shows only inside the card.
    // The card frame lies over that edge, so it is hidden for the check.
    const CCRect clip = screenRect(shown->widget("img_back"));
    CCSprite* portraitPicture = shown->cardPicture();
    const CCRect placed = testkit::nodeScreenRect(portraitPicture);
    ASSERT_GT(placed.size.width, 0.0f);
    const float pointsPerPixel = portraitPicture->getContentSize().width * portraitPicture->getScaleX() / placed.size.width;
    portraitPicture->setPositionX(portraitPicture->getPositionX() + (clip.getMinX() - placed.getMidX()) * pointsPerPixel);
    shown->widget("image_card")->setVisible(false);
    const screentest::ScreenFrame frame = screenshot("item_detail_hero_clip.png");
    const int y = static_cast<int>(placed.getMidY());
    const int left = static_cast<int>(clip.getMinX());
    const testkit::RGBA back = frame.pixel(static_cast<int>(clip.getMaxX()) - 6, y);
    const testkit::RGBA portrait = frame.pixel(left + 4, y);
    EXPECT_FALSE(frame.rectHasColour(left + 3, y, 2, 2, back, 8)) << "no portrait inside the card's left edge";
    EXPECT_FALSE(frame.rectHasColour(left - 6, y, 2, 2, portrait, 8)) << "the portrait reaches outside its clip";
    shown->widget("image_card")->setVisible(true);
    ASSERT_TRUE(tap("btn_right"));
    step(2);
    EXPECT_EQ(nullptr, panel());
}

} // namespace
