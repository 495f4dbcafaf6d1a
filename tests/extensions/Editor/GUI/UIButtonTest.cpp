/*
 * Checks a button's three state images and its title: which one sets the size, how they stretch,
 * flip, zoom and take colour, and what happens when an image cannot be found. The fixture writes
 * the images to disk and places a touchable button at (160, 240), where the touch helpers press
 * it. Zoom actions progress only when the test advances the scheduler by hand, so scales are read
 * after an advance. Switching nine-slice mode replaces the renderers, so they are fetched again
 * after a switch.
 */
#include <gtest/gtest.h>

#include <string>

#include "CCDirector.h"
#include "CCScheduler.h"
#include "Editor/GUI/UIButton.h"
#include "GUI/CCControlExtension/CCScale9Sprite.h"
#include "LogCapture.h"
#include "WidgetTestKit.h"
#include "label_nodes/CCLabelTTF.h"
#include "sprite_nodes/CCSprite.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

class UIButtonTest : public widgetkit::WidgetScreenTest
{
protected:
    void SetUp() override
    {
        widgetkit::WidgetScreenTest::SetUp();
        // A fatal failure or skip in the base SetUp returns only from that function, so it has to
        // be checked here before its resources are used.
        if (HasFatalFailure() || IsSkipped())
        {
            return;
        }
        normal = solidImage("normal.png", 60, 30, 255, 0, 0);
        // The pressed image is larger than the other two, 80 x 40 against 60 x 30, so a size or
        // scale taken from the wrong image gives a different number.
        pressed = solidImage("pressed.png", 80, 40, 0, 255, 0);
        disabled = solidImage("disabled.png", 60, 30, 0, 0, 255);
    }

    UIButton* placedButton()
    {
        UIButton* button = UIButton::create();
        button->loadTextures(normal.c_str(), pressed.c_str(), disabled.c_str());
        button->setPosition(CCPoint(160, 240));
        button->setTouchEnabled(true);
        layer->addWidget(button);
        return button;
    }

    // Runs the scheduler past the zoom; an action's first tick only starts its clock.
    static void advance(float seconds)
    {
        CCScheduler* scheduler = CCDirector::sharedDirector()->getScheduler();
        scheduler->update(0);
        scheduler->update(seconds);
    }

    std::string normal;
    std::string pressed;
    std::string disabled;
};

TEST_F(UIButtonTest, OnlyTheNormalImageSizesAButtonThatFollowsItsContent)
{
    UIButton* button = UIButton::create();
    button->loadTexturePressed(pressed.c_str());
    EXPECT_FLOAT_EQ(0, button->getSize().width);
    button->loadTextureNormal(normal.c_str());
    EXPECT_FLOAT_EQ(60, button->getSize().width);
    EXPECT_FLOAT_EQ(30, button->getSize().height);
    // An empty or null name is ignored and the earlier image stays, which is why the width is
    // still 60 afterwards.
    button->loadTextureNormal("");
    button->loadTextureNormal(nullptr);
    EXPECT_FLOAT_EQ(60, button->getNormalTextureSize().width);
    EXPECT_FLOAT_EQ(1, button->getPressedRenderer()->getScaleX());
    EXPECT_EQ("Button", button->getDescription());
}

TEST_F(UIButtonTest, ACustomSizeStretchesEachPlainImage)
{
    UIButton* button = placedButton();
    button->ignoreContentAdaptWithSize(false);
    button->setSize(CCSize(120, 60));
    // Each image is scaled by the custom size over its own size: 120 / 60 = 2 for the normal
    // image, 120 / 80 = 1.5 for the pressed one.
    EXPECT_FLOAT_EQ(2, button->getNormalRenderer()->getScaleX());
    EXPECT_FLOAT_EQ(2, button->getNormalRenderer()->getScaleY());
    EXPECT_FLOAT_EQ(1.5f, button->getPressedRenderer()->getScaleX());
}

TEST_F(UIButtonTest, NineSliceModeKeepsTheCustomSizeAndRestoresTheEarlierChoice)
{
    UIButton* button = placedButton();
    ASSERT_TRUE(button->isIgnoreContentAdaptWithSize());
    button->setCapInsets(CCRect(5, 5, 50, 20));
    button->setScale9Enabled(true);
    EXPECT_FALSE(button->isIgnoreContentAdaptWithSize());
    CCScale9Sprite* nine = dynamic_cast<CCScale9Sprite*>(button->getNormalRenderer());
    ASSERT_NE(nullptr, nine);
    EXPECT_TRUE(nine->getCapInsets().equals(CCRect(5, 5, 50, 20)));
    // In nine-slice mode a request to follow the content is refused, since the slices need a
    // custom size to fill.
    button->ignoreContentAdaptWithSize(true);
    EXPECT_FALSE(button->isIgnoreContentAdaptWithSize());
    button->setSize(CCSize(200, 50));
    EXPECT_FLOAT_EQ(200, nine->getContentSize().width);
    EXPECT_FALSE(button->isFlipX());
    EXPECT_TRUE(button->getNormalRenderer()->isVisible());

    button->setScale9Enabled(false);
    // Leaving the mode brings back the choice in force before it was entered, here following the
    // content, so the size of 200 x 50 gives way to the image's 60.
    EXPECT_TRUE(button->isIgnoreContentAdaptWithSize());
    EXPECT_NE(nullptr, dynamic_cast<CCSprite*>(button->getNormalRenderer()));
    EXPECT_FLOAT_EQ(60, button->getSize().width);
}

TEST_F(UIButtonTest, TheTitleKeepsItsOwnColourAndTheCentre)
{
    UIButton* button = placedButton();
    button->setTitleText("Go");
    button->setColor(ccc3(10, 20, 30));
    EXPECT_EQ(10, static_cast<CCSprite*>(button->getNormalRenderer())->getDisplayedColor().r);
    // The button's colour reaches the images but not the title, which stays white until
    // setTitleColor is called and then keeps that colour through later setColor calls.
    EXPECT_EQ(255, button->getTitleRenderer()->getDisplayedColor().r);
    button->setTitleColor(ccc3(1, 2, 3));
    button->setColor(ccc3(40, 50, 60));
    EXPECT_EQ(1, button->getTitleRenderer()->getDisplayedColor().r);
    EXPECT_STREQ("Go", button->getTitleText());

    button->setAnchorPoint(CCPoint(0, 0));
    // With the anchor in the bottom left corner, the centre of the 60 x 30 button lies at (30,
    // 15). The title has to move there when the anchor changes.
    EXPECT_FLOAT_EQ(30, button->getTitleRenderer()->getPosition().x);
    EXPECT_FLOAT_EQ(15, button->getTitleRenderer()->getPosition().y);
    EXPECT_EQ(1, button->getTitleRenderer()->getZOrder());
}

TEST_F(UIButtonTest, PressingZoomsTheImagesOnlyWithThePressedAction)
{
    UIButton* button = placedButton();
    down(160, 240);
    advance(0.1f);
    EXPECT_FLOAT_EQ(1, button->getPressedRenderer()->getScale());
    // The first press is released before the action is enabled, so the second one starts from the
    // normal state.
    up(160, 240);

    button->setPressedActionEnabled(true);
    down(160, 240);
    EXPECT_TRUE(button->getPressedRenderer()->isVisible());
    EXPECT_FALSE(button->getNormalRenderer()->isVisible());
    advance(0.1f);
    EXPECT_FLOAT_EQ(1.1f, button->getPressedRenderer()->getScale());
    // The hidden normal image is zoomed along with the pressed one, so both have the same scale
    // when the release swaps them. The title is left out of the zoom.
    EXPECT_FLOAT_EQ(1.1f, button->getNormalRenderer()->getScale());
    EXPECT_FLOAT_EQ(1, button->getTitleRenderer()->getScale());
    up(160, 240);
    advance(0.1f);
    EXPECT_FLOAT_EQ(1, button->getNormalRenderer()->getScale());
    EXPECT_TRUE(button->getNormalRenderer()->isVisible());
}

TEST_F(UIButtonTest, TheVirtualRendererFollowsTheState)
{
    UIButton* button = placedButton();
    EXPECT_EQ(button->getNormalRenderer(), button->getVirtualRenderer());
    button->setFocused(true);
    EXPECT_EQ(button->getPressedRenderer(), button->getVirtualRenderer());
    // The button is still focused here, so this also shows that the disabled state wins over the
    // pressed one.
    button->setBright(false);
    EXPECT_EQ(button->getDisabledRenderer(), button->getVirtualRenderer());
}

TEST_F(UIButtonTest, AnUnknownFrameNameIsLoggedAndLeavesTheImageEmpty)
{
    testkit::LogCapture log;
    UIButton* button = placedButton();
    button->loadTextureNormal("no-such-frame.png", UI_TEX_TYPE_PLIST);
    EXPECT_TRUE(log.contains("Engine2d: UI: no sprite frame named \"no-such-frame.png\"; the image is left empty"));
    // The failed load replaces the 60 wide image from placedButton with an empty one, and the
    // button, which follows its content, shrinks to 0.
    EXPECT_FLOAT_EQ(0, button->getSize().width);
    addFrame("known.png", 12, 8);
    button->loadTextureNormal("known.png", UI_TEX_TYPE_PLIST);
    EXPECT_FLOAT_EQ(12, button->getSize().width);
    button->setScale9Enabled(true);
    button->loadTexturePressed("still-unknown.png", UI_TEX_TYPE_PLIST);
    // Nothing is compared after this frame; the test passes if drawing completes with a nine-slice
    // button whose pressed image was not found.
    frame();
}

TEST_F(UIButtonTest, FlipsReachTheTitleAndThePlainImages)
{
    UIButton* button = placedButton();
    button->setFlipX(true);
    button->setFlipY(true);
    EXPECT_TRUE(button->isFlipX());
    EXPECT_TRUE(button->isFlipY());
    // The disabled image is not showing at this point, so the flip must reach images of other
    // states too. The cast relies on nine-slice mode being off.
    EXPECT_TRUE(static_cast<CCSprite*>(button->getDisabledRenderer())->isFlipX());
    EXPECT_TRUE(button->getTitleRenderer()->isFlipX());
}

} // namespace
