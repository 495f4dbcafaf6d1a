/*
 * Brings the level-up notice up through the shared layer manager and checks its two states.
 * Hidden, the notice and both its buttons are invisible and untouchable, and its touch priority is
 * 100. After HideLayer(true) it is visible and touchable at -100. One parameterised test serves
 * both buttons: it shows the notice, taps the button and expects one click sound and the hidden
 * state again.
 */
#include <string>
#include <vector>

#include "Common/StringManager.h"
#include "Editor/GUI/UIButton.h"
#include "Game/SLayer/shared/CLevelUpLayer.h"
#include "Game/SLayer/shared/ShareLayerManager.h"
#include "Game/SLayer/SharedLayerFixture.h"

using engine2d::CCPoint;
using engine2d::extension::UIButton;
using Calls = std::vector<std::string>;

namespace {

const char* const kClick = "play effect res/music/testButton.mp3";

class CLevelUpLayerTest : public slayerkit::SharedLayerFixture
{
protected:
    CLevelUpLayer* notice() { return dynamic_cast<CLevelUpLayer*>(manager()->GetLayer(SL_LevelUp)); }
    UIButton* button(const char* name) { return dynamic_cast<UIButton*>(notice()->GetUIWidget(name)); }
};

TEST_F(CLevelUpLayerTest, StartsHiddenUntouchableAndAtTheBackOfTheQueue)
{
    EXPECT_FALSE(notice()->isVisible());
    EXPECT_FALSE(notice()->isTouchEnabled());
    EXPECT_EQ(100, notice()->getTouchPriority());
    for (const char* name : {"btn_Close", "btn_Share"})
    {
        EXPECT_FALSE(button(name)->isVisible()) << name;
        EXPECT_FALSE(button(name)->isTouchEnabled()) << name;
    }
    EXPECT_EQ(std::string(StringManager::GetSingletonPtr()->GetString("A58")), button("btn_Share")->getTitleText());
}

TEST_F(CLevelUpLayerTest, ShownTwiceStaysShownAtTheFrontOfTheQueue)
{
    // Passing true shows the notice, whatever the method's name suggests; the second call must
    // change nothing.
    notice()->HideLayer(true);
    notice()->HideLayer(true);
    EXPECT_TRUE(notice()->isVisible());
    EXPECT_TRUE(notice()->isTouchEnabled());
    EXPECT_EQ(-100, notice()->getTouchPriority());
    EXPECT_TRUE(button("btn_Share")->isTouchEnabled());
}

class CLevelUpButton : public CLevelUpLayerTest, public ::testing::WithParamInterface<const char*>
{
};

TEST_P(CLevelUpButton, ClicksAndHidesTheNotice)
{
    manager()->AddLayer(scene, SL_LevelUp, CCPoint(0.0f, 0.0f), 0);
    notice()->HideLayer(true);
    // Drops the effects recorded so far, so the comparison below sees only what the tap played.
    takeEffects();
    tap(centreOf(button(GetParam())));
    EXPECT_EQ(Calls{kClick}, takeEffects());
    EXPECT_FALSE(notice()->isVisible());
    EXPECT_EQ(100, notice()->getTouchPriority());
    EXPECT_FALSE(button(GetParam())->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Buttons, CLevelUpButton, ::testing::Values("btn_Close", "btn_Share"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             // Cuts the four characters of "btn_", so the cases are named Close
                             // and Share.
                             return std::string(info.param).substr(4);
                         });

} // namespace
