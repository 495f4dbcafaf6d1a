/*
 * Opens the result panel for a hero in the player's pack and checks what it shows and what it does
 * to the hero. SetHero() does both jobs: it applies the experience gain to the hero, then fills
 * labels, pictures, fates and the star animation. A test therefore adds its hero first, opens the
 * panel through open() and compares widgets with the hero's state afterwards. The parameterised
 * tests at the end tap the buttons that close the panel.
 */
#include <string>

#include <gtest/gtest.h>

#include "CCDirector.h"
#include "Common/Helper.h"
#include "Common/StringManager.h"
#include "Editor/Armature/CCArmature.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UILabel.h"
#include "Editor/GUI/UILoadingBar.h"
#include "Game/Record/Hero.h"
#include "Game/SLayer/ZhiDianReslt.h"
#include "tolua/ScriptModuleFixture.h"
#include "label_nodes/CCLabelTTF.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "sprite_nodes/CCSpriteFrameCache.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

// A hero id the sample tables do not hold: its star, 0, is outside every table.
const int kNoTableRow = 998;

// Has a star with an animation and a border picture, and a country with a sign, so it fills the
// whole panel.
const int kStarFiveHero = 32;

class ZhiDianResltTest : public ScriptModuleFixture
{
protected:
    void SetUp() override
    {
        ScriptModuleFixture::SetUp();
        if (!view)
        {
            // Skipping inside SetUp() keeps the test body from running, so the tests themselves
            // need not check for a view.
            GTEST_SKIP() << "no GL surface";
        }
    }

    // The panel on the running scene as the script function opens it.
    ZhiDianReslt* open(int heroId, int gain)
    {
        ZhiDianReslt* panel = new ZhiDianReslt();
        // EXPECT and not ASSERT, because a gtest ASSERT cannot be used in a function that returns
        // a value.
        EXPECT_TRUE(panel->SetHero(heroId, gain));
        CCDirector::sharedDirector()->getRunningScene()->addChild(panel, 1);
        return panel;
    }

    UILabel* label(ZhiDianReslt* panel, const char* name)
    {
        return static_cast<UILabel*>(panel->getWidgetByName(name));
    }

    std::string textOf(ZhiDianReslt* panel, const char* name) { return label(panel, name)->getStringValue(); }

    // The smallest gain that takes a level-1 hero of the star to the level.
    static int gainToLevel(int level, int star)
    {
        int gain = 0;
        // Counts up one point at a time, so the result is the exact threshold: one point less
        // would still give the level below. The level has to be reachable for the star, or the
        // loop would not end.
        while (Helper::getHeroLevelByExp(gain, star) < level)
        {
            ++gain;
        }
        return gain;
    }
};

// With a gain of 0 the widgets that announce a new level stay hidden, while experience and level
// are still filled in from the hero. The last two checks make sure that merely opening the panel
// changes nothing.
TEST_F(ZhiDianResltTest, NoGainShowsNoLevelUp)
{
    Hero* hero = addPackHero(kStarFiveHero, "u32");
    const int potential = hero->GetPotential();
    ZhiDianReslt* panel = open(kStarFiveHero, 0);
    for (const char* hidden : {"lvqianHou", "zd_lab_lvtip", "zd_lab_lvtipdict", "lvqian"})
    {
        EXPECT_FALSE(panel->getWidgetByName(hidden)->isVisible()) << hidden;
    }
    EXPECT_EQ("0", textOf(panel, "addExpLable"));
    EXPECT_EQ(hero->GetExpText(), textOf(panel, "Text_exp"));
    EXPECT_EQ(hero->GetLevelText(), textOf(panel, "Label_lv"));
    // The value font keeps the name the layouts give it, though no such font exists.
    EXPECT_STREQ("æ≠µ‰œ∏‘≤ºÚ",
                 static_cast<CCLabelTTF*>(label(panel, "Text_exp")->getVirtualRenderer())->getFontName());
    EXPECT_EQ(1, hero->GetLevel());
    EXPECT_EQ(potential, hero->GetPotential());
}

// The hero goes from level 1 to level 3, and its potential rises by 15 for each of the two levels.
// lvqian shows the level before the gain and lvqianHou the level after it.
TEST_F(ZhiDianResltTest, TwoLevelsGainedRaisePotentialByThirty)
{
    Hero* hero = addPackHero(kStarFiveHero, "u32");
    const int potential = hero->GetPotential();
    const int gain = gainToLevel(3, hero->GetStar());
    ZhiDianReslt* panel = open(kStarFiveHero, gain);
    EXPECT_EQ(3, hero->GetLevel());
    EXPECT_EQ(gain, hero->GetExp());
    EXPECT_EQ(potential + 30, hero->GetPotential());
    EXPECT_TRUE(panel->getWidgetByName("lvqianHou")->isVisible());
    EXPECT_EQ("3", textOf(panel, "lvqianHou"));
    EXPECT_EQ("1", textOf(panel, "lvqian"));
    EXPECT_EQ(std::to_string(gain), textOf(panel, "addExpLable"));
    EXPECT_EQ(hero->GetHeroExpPercent(), static_cast<UILoadingBar*>(panel->getWidgetByName("bar_exp"))->getPercent());
}

// Level 4 is set directly, without the experience that belongs to it. The level worked out from
// the experience after a gain of -50 is therefore lower than 4, and the hero must keep the higher
// one.
TEST_F(ZhiDianResltTest, AGainBelowTheNextLevelNeverLowersIt)
{
    Hero* hero = addPackHero(kStarFiveHero, "u32");
    hero->SetLevel(4);
    open(kStarFiveHero, -50);
    EXPECT_EQ(4, hero->GetLevel());
}

TEST_F(ZhiDianResltTest, FatesAreBlackWhenEnabledGreyOtherwiseAndTheRestHidden)
{
    // The second fate of hero 32 asks for hero 31 in the line-up; the others for heroes the
    // player lacks.
    addLineupHero(31, "u31");
    Hero* hero = addPackHero(kStarFiveHero, "u32");
    ZhiDianReslt* panel = open(kStarFiveHero, 0);
    // Confirms that the line-up really enables this fate, so a wrong colour below points at the
    // panel and not at the test data.
    ASSERT_TRUE(hero->GetFateEnabled(1));
    const ccColor3B black = {0, 0, 0};
    // A grey dark enough to read on the pale bond paper.
    const ccColor3B grey = {96, 96, 96};
    // Indexed like the message labels: message_1 belongs to the enabled fate, its two neighbours
    // to fates that are not.
    const ccColor3B expected[] = {grey, black, grey};
    for (int i = 0; i < 3; ++i)
    {
        UILabel* fate = label(panel, ("message_" + std::to_string(i)).c_str());
        EXPECT_TRUE(fate->isVisible()) << i;
        EXPECT_EQ(expected[i].r, fate->getColor().r) << i;
        EXPECT_EQ(expected[i].g, fate->getColor().g) << i;
        EXPECT_EQ(expected[i].b, fate->getColor().b) << i;
    }
    EXPECT_EQ(StringManager::GetSingletonPtr()->GetString("V_7"), textOf(panel, "message_1"));
    // The layout has six message labels and this hero has three fates, so the remaining labels
    // must be hidden.
    for (int i = 3; i < 6; ++i)
    {
        EXPECT_FALSE(panel->getWidgetByName(("message_" + std::to_string(i)).c_str())->isVisible()) << i;
    }
}

TEST_F(ZhiDianResltTest, StarFivePlaysItsAnimationFromTwoSheets)
{
    addPackHero(kStarFiveHero, "u32");
    ZhiDianReslt* panel = open(kStarFiveHero, 0);
    CCArmature* animation = panel->starAnimation();
    ASSERT_NE(nullptr, animation);
    EXPECT_EQ("4xing", animation->getName());
    EXPECT_FLOAT_EQ(160, animation->getPositionX());
    EXPECT_FLOAT_EQ(210, animation->getPositionY());
    // The animation is a child of this panel's renderer, so the position 160, 210 is relative to
    // it and not to the screen.
    EXPECT_EQ(panel->getWidgetByName("pnl_anim")->getRenderer(), animation->getParent());
    // The frame is in the cache only if the sheet that holds it was loaded.
    EXPECT_NE(nullptr, CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("4xing1_part.png"));
    EXPECT_STREQ("res/KP04_1.png", static_cast<UIImageView*>(panel->getWidgetByName("img_border"))->getTextureName());
    EXPECT_STREQ("res/KP07.png", static_cast<UIImageView*>(panel->getWidgetByName("item_sign"))->getTextureName());
}

// The two heroes fail different lookups: 998 has no row for its star, so animation and border are
// missing, and 33 has a country without a sign. The texture name has to be an empty string, since
// STREQ would tell a null from it.
TEST_F(ZhiDianResltTest, StarAndCountryOutsideTheTablesShowNothing)
{
    addPackHero(kNoTableRow, "u1");
    addPackHero(33, "u33");
    ZhiDianReslt* starOne = open(kNoTableRow, 0);
    EXPECT_EQ(nullptr, starOne->starAnimation());
    EXPECT_STREQ("", static_cast<UIImageView*>(starOne->getWidgetByName("img_border"))->getTextureName());
    ZhiDianReslt* countrySix = open(33, 0);
    EXPECT_STREQ("", static_cast<UIImageView*>(countrySix->getWidgetByName("item_sign"))->getTextureName());
}

// SetHero() runs twice on one panel, the second time for a star without an animation. The child
// count shows that the old animation was taken off its parent and not just forgotten by the panel.
TEST_F(ZhiDianResltTest, ASecondHeroReplacesTheAnimation)
{
    addPackHero(kStarFiveHero, "u32");
    addPackHero(kNoTableRow, "u1");
    ZhiDianReslt* panel = open(kStarFiveHero, 0);
    ASSERT_NE(nullptr, panel->starAnimation());
    EXPECT_TRUE(panel->SetHero(kNoTableRow, 0));
    EXPECT_EQ(nullptr, panel->starAnimation());
    EXPECT_EQ(0u, panel->getWidgetByName("pnl_anim")->getRenderer()->getChildrenCount());
}

// The parameter is the name of the button to tap.
class ZhiDianResltButtons : public ZhiDianResltTest, public ::testing::WithParamInterface<const char*>
{
};

TEST_P(ZhiDianResltButtons, RemoveThePanel)
{
    addPackHero(kStarFiveHero, "u32");
    ZhiDianReslt* panel = open(kStarFiveHero, 0);
    // Drops the sounds played so far, so the count after the tap covers the tap alone.
    takeEffects();
    tap(centreOf(panel->getWidgetByName(GetParam())));
    // open() adds the panel at z-order 1, so no child there means the panel is gone.
    EXPECT_EQ(0, childrenAtZ(1));
    EXPECT_EQ(1u, takeEffects().size());
}

INSTANTIATE_TEST_SUITE_P(Buttons, ZhiDianResltButtons, ::testing::Values("btn_ok", "btn_close_Clone"));

} // namespace
