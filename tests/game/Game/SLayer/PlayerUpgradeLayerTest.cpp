// The level-up reward panel on the headless screen with the sample layouts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/LayerBase.h"
#include "Common/ShellHooks.h"
#include "Common/StringManager.h"
#include "Editor/Armature/CCArmature.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UILabel.h"
#include "EventProbe.h"
#include "Game/Record/GameEnable.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/SLayer/PanelText.h"
#include "Game/SLayer/PlayerUpgradeLayer.h"
#include "SceneShellFixture.h"
#include "network/DataContainer.h"
#include "cocoa/CCArray.h"
#include "network/GameEvent.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

// showAtLevel() adds the panel at this order and childrenAtZ() counts there: 1 while it is up, 0
// once it has closed.
constexpr int kPanelZOrder = 90;
// Long enough for the panel to grow to its full size.
constexpr int kGrowFrames = 40;

} // namespace

// Gives the tests a scene with the feature table in place, and helpers that show the panel for a
// chosen player state and reach its widgets by their layout names.
class LevelUpPanel : public SceneShellFixture
{
protected:
    // The line-up size comes from the feature table, made at start-up.
    void SetUp() override
    {
        SceneShellFixture::SetUp();
        GameEnable::Create();
    }
    void TearDown() override
    {
        // Torn down in the reverse order of SetUp(), so the table goes while the shell it was made
        // in still stands.
        GameEnable::Destory();
        SceneShellFixture::TearDown();
    }

    // A level-up as the base scene shows it, grown to full size.
    PlayerUpgradeLayer* showAtLevel(int level, int coins = 100, int gold = 0)
    {
        // The hook takes no arguments, so level, coins and gold must be in place before it makes
        // the panel; set later, they would miss the reward and the texts.
        PlayerRecord::GetSingletonPtr()->setLevel(level);
        PlayerRecord::GetSingletonPtr()->setCoinNum(coins);
        DataContainer::getInstance()->UPLevelGold(gold);
        PlayerUpgradeLayer* panel = static_cast<PlayerUpgradeLayer*>(ShellHooks::makeLevelUpPanel());
        // A null panel goes back to the caller without touching the scene, so that the test's own
        // assertion reports it.
        if (panel)
        {
            scene->addChild(panel, kPanelZOrder);
            frames(kGrowFrames);
        }
        return panel;
    }

    // The cast is unchecked: the name must belong to a UILabel in the layout, as it must to a
    // UIButton in button() below.
    static UILabel* label(PlayerUpgradeLayer* panel, const char* name)
    {
        return static_cast<UILabel*>(panel->getPanel()->GetUIWidget(name));
    }
    static UIButton* button(PlayerUpgradeLayer* panel, const char* name)
    {
        return static_cast<UIButton*>(panel->getPanel()->GetUIWidget(name));
    }
    // Builds the expected text from the string table, so a reworded string does not break a test;
    // the value replaces the first number mark.
    static std::string text(const char* key, int value)
    {
        return PanelText::withNumber(StringManager::GetSingletonPtr()->GetString(key), value);
    }
};

TEST_F(LevelUpPanel, AtLevelThirtyCreditsTheCoinsOnceAndAnnouncesIt)
{
    // The probe has to exist before the panel, or it would miss an event sent while the panel is
    // made or added.
    EventProbe numbers(GameEvent::kPlayerNumbersChanged);
    PlayerUpgradeLayer* panel = showAtLevel(30, 100, 20);
    ASSERT_NE(nullptr, panel);

    // The reward at level 30 is 1860, so the 100 coins become 1960 while the panel is still open,
    // with one event for the change.
    EXPECT_EQ(100 + 1860, PlayerRecord::GetSingletonPtr()->getCoinNum());
    EXPECT_EQ(1, numbers.count);
    EXPECT_STREQ("1860", label(panel, "txt_jinbi")->getStringValue());
    EXPECT_STREQ("20", label(panel, "txt_yuanbao")->getStringValue());
    EXPECT_EQ(text("A513", 30), label(panel, "txt_tip")->getStringValue());
    EXPECT_EQ(text("A515", 90), label(panel, "txt_hero_level")->getStringValue());
    EXPECT_STREQ(StringManager::GetSingletonPtr()->GetString("A517"), label(panel, "txt_reward")->getStringValue());

    // Closing must not pay again: after two more frames the coins are still 1960 and the event
    // count is still 1.
    tapWidget(button(panel, "btn_close"));
    frames(2);
    EXPECT_EQ(100 + 1860, PlayerRecord::GetSingletonPtr()->getCoinNum());
    EXPECT_EQ(1, numbers.count);
}

TEST_F(LevelUpPanel, AboveLevelSixtyTheCoinRewardIsZero)
{
    // 61 is the first level past the limit. The panel still opens, but shows 0 and leaves the 100
    // coins as they were.
    PlayerUpgradeLayer* panel = showAtLevel(61, 100);
    ASSERT_NE(nullptr, panel);
    EXPECT_STREQ("0", label(panel, "txt_jinbi")->getStringValue());
    EXPECT_EQ(100, PlayerRecord::GetSingletonPtr()->getCoinNum());
}

TEST_F(LevelUpPanel, AtLevelFiveOnlyTheCloseButtonShowsAndWorks)
{
    PlayerUpgradeLayer* panel = showAtLevel(5);
    ASSERT_NE(nullptr, panel);
    UIButton* share = button(panel, "btn_share");
    EXPECT_FALSE(share->isVisible());
    EXPECT_FALSE(share->isEnabled());
    EXPECT_FALSE(share->isTouchEnabled());
    EXPECT_TRUE(button(panel, "btn_close")->isVisible());

    // A tap where the hidden button lies must leave the panel up, which the count of 1 shows; the
    // close button then takes it to 0.
    tapWidget(share);
    EXPECT_EQ(1, childrenAtZ(kPanelZOrder));
    tapWidget(button(panel, "btn_close"));
    EXPECT_EQ(0, childrenAtZ(kPanelZOrder));
}

TEST_F(LevelUpPanel, AtOtherLevelsBothButtonsShowAndClose)
{
    // Either button closes the panel, so each name gets a fresh one. The zero count at the end of
    // a pass also means that the next pass starts without a leftover panel.
    for (const char* name : {"btn_share", "btn_close"})
    {
        PlayerUpgradeLayer* panel = showAtLevel(6);
        ASSERT_NE(nullptr, panel);
        EXPECT_TRUE(button(panel, name)->isVisible());
        EXPECT_STREQ(StringManager::GetSingletonPtr()->GetString("A58"), button(panel, "btn_share")->getTitleText());
        tapWidget(button(panel, name));
        EXPECT_EQ(0, childrenAtZ(kPanelZOrder)) << name;
    }
}

TEST_F(LevelUpPanel, ClosingPushesTheNextQueuedEventThenZero)
{
    EventProbe guide(GameEvent::kGuideAtLevelFive);
    EventProbe end(GameEvent::kDeferredQueueEnd);
    // One event waits in the queue. The first close sends it, giving guide 1 and end 0; the second
    // finds the queue empty and sends the end event instead, giving guide 1 and end 1.
    DataContainer::getInstance()->addTest(GameEvent::kGuideAtLevelFive);

    tapWidget(button(showAtLevel(5), "btn_close"));
    EXPECT_EQ(1, guide.count);
    EXPECT_EQ(0, end.count);

    tapWidget(button(showAtLevel(6), "btn_close"));
    EXPECT_EQ(1, guide.count);
    EXPECT_EQ(1, end.count);
}

TEST_F(LevelUpPanel, TheCelebrationPlaysInFrontOfAndBehindThePanel)
{
    PlayerUpgradeLayer* panel = showAtLevel(6);
    ASSERT_NE(nullptr, panel);
    std::vector<std::string> armatures;
    // Each armature becomes one string of name, z order and x, with the fraction of x cut off.
    // Comparing whole vectors also fixes how many there are and their order among the children.
    CCArray* children = panel->getChildren();
    for (unsigned int i = 0; i < children->count(); ++i)
    {
        if (CCArmature* armature = dynamic_cast<CCArmature*>(children->objectAtIndex(i)))
        {
            armatures.push_back(armature->getName() + " z " + std::to_string(armature->getZOrder()) + " at " +
                                std::to_string(static_cast<int>(armature->getPositionX())));
        }
    }
    EXPECT_EQ((std::vector<std::string>{"SJ-2 z -1 at 385", "SJ-1 z 0 at 320"}), armatures);
    // Both the layer and the panel inside it must have ended at full scale after the frames run by
    // showAtLevel().
    EXPECT_FLOAT_EQ(1.0f, panel->getScale());
    EXPECT_FLOAT_EQ(1.0f, panel->getPanel()->getScale());
}

// Needs no scene, so it uses no fixture. A second mark stays as text, where a plain printf call
// would look for a second argument; other marks are left alone, and a null format gives an empty
// string.
TEST(PanelTextTest, ANumberGoesIntoTheFirstMarkOnly)
{
    EXPECT_EQ("Level 30!", PanelText::withNumber("Level %d!", 30));
    EXPECT_EQ("30 and %d", PanelText::withNumber("%d and %d", 30));
    EXPECT_EQ("%s stays", PanelText::withNumber("%s stays", 30));
    EXPECT_EQ("no mark", PanelText::withNumber("no mark", 30));
    EXPECT_EQ("", PanelText::withNumber(nullptr, 30));
}
