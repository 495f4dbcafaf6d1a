/*
 * Checks how an image view sizes itself, stretches its image, switches to nine-slice drawing and
 * handles sprite frames. Most tests share one image, written during set-up, and compare the
 * widget's size with the scale or content size of its renderer. The last test draws a frame and
 * reads pixels back, tying those numbers to the screen.
 */
#include <gtest/gtest.h>

#include <string>

#include "Editor/GUI/UIImageView.h"
#include "GUI/CCControlExtension/CCScale9Sprite.h"
#include "LogCapture.h"
#include "WidgetTestKit.h"
#include "sprite_nodes/CCSprite.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

class UIImageViewTest : public widgetkit::WidgetScreenTest
{
protected:
    void SetUp() override
    {
        widgetkit::WidgetScreenTest::SetUp();
        // The base set-up may have failed or skipped the test; its return alone does not stop this
        // function.
        if (HasFatalFailure() || IsSkipped())
        {
            return;
        }
        // Twice as wide as high, so mixing up the two sides would show.
        image = solidImage("wide.png", 100, 50, 255, 0, 0);
    }

    std::string image;
};

TEST_F(UIImageViewTest, TheImageSizesTheWidgetOrIsStretchedToIt)
{
    UIImageView* view = UIImageView::create();
    view->loadTexture(image.c_str());
    EXPECT_FLOAT_EQ(100, view->getSize().width);
    EXPECT_FLOAT_EQ(50, view->getSize().height);
    EXPECT_FLOAT_EQ(1, view->getVirtualRenderer()->getScaleX());

    view->ignoreContentAdaptWithSize(false);
    view->setSize(CCSize(200, 50));
    // 200 / 100 = 2 across and 50 / 50 = 1 upwards.
    EXPECT_FLOAT_EQ(2, view->getVirtualRenderer()->getScaleX());
    EXPECT_FLOAT_EQ(1, view->getVirtualRenderer()->getScaleY());

    // An empty name is ignored: the earlier texture and its size stay.
    view->loadTexture("");
    EXPECT_STREQ(image.c_str(), view->getTextureName());
    EXPECT_FLOAT_EQ(100, view->getContentSize().width);
    EXPECT_EQ("ImageView", view->getDescription());
}

TEST_F(UIImageViewTest, WithoutATextureTheImageKeepsScaleOne)
{
    UIImageView* view = UIImageView::create();
    view->ignoreContentAdaptWithSize(false);
    view->setSize(CCSize(200, 50));
    // There is no image width to divide the 200 by, so the scale is left at 1.
    EXPECT_FLOAT_EQ(1, view->getVirtualRenderer()->getScaleX());
}

TEST_F(UIImageViewTest, NineSliceModeHoldsTheCustomSizeUntilSwitchedOff)
{
    UIImageView* view = UIImageView::create();
    view->loadTexture(image.c_str());
    view->setScale9Enabled(true);
    // Fetched after the switch, because the mode decides which renderer the widget hands out.
    CCScale9Sprite* nine = dynamic_cast<CCScale9Sprite*>(view->getVirtualRenderer());
    ASSERT_NE(nullptr, nine);
    view->setSize(CCSize(300, 80));
    EXPECT_FLOAT_EQ(300, nine->getContentSize().width);
    // Nine-slice mode refuses both this and the flip below, without an error.
    view->ignoreContentAdaptWithSize(true);
    EXPECT_FALSE(view->isIgnoreContentAdaptWithSize());
    view->setFlipX(true);
    EXPECT_FALSE(view->isFlipX());

    // The widget follows its image again, so the width goes from 300 back to 100, and flipping
    // works once more.
    view->setScale9Enabled(false);
    EXPECT_TRUE(view->isIgnoreContentAdaptWithSize());
    EXPECT_FLOAT_EQ(100, view->getSize().width);
    view->setFlipX(true);
    EXPECT_TRUE(view->isFlipX());
}

TEST_F(UIImageViewTest, FramesOfLoadedSheetsLoadAndUnknownOnesAreLogged)
{
    addFrame("icon.png", 16, 24);
    UIImageView* view = UIImageView::create();
    view->loadTexture("icon.png", UI_TEX_TYPE_PLIST);
    EXPECT_FLOAT_EQ(24, view->getSize().height);

    testkit::LogCapture log;
    view->loadTexture("gone.png", UI_TEX_TYPE_PLIST);
    EXPECT_TRUE(log.contains("Engine2d: UI: no sprite frame named \"gone.png\"; the image is left empty"));
    // The unknown frame replaces the loaded one instead of leaving its height of 24.
    EXPECT_FLOAT_EQ(0, view->getSize().height);
    // Drawing the view with its empty image must work too.
    layer->addWidget(view);
    frame();
}

TEST_F(UIImageViewTest, AnImageIsDrawnWhereTheWidgetStands)
{
    UIImageView* view = UIImageView::create();
    view->loadTexture(image.c_str());
    view->setPosition(CCPoint(160, 240));
    layer->addWidget(view);
    seenFrame();
    // Centred on (160, 240), the image covers x 110 to 210 and y 215 to 265. The first two points
    // lie inside, the second close to the lower left corner; x 108 and y 270 lie just outside.
    EXPECT_EQ(255, gl.pixel(160, 240).r);
    EXPECT_EQ(255, gl.pixel(112, 218).r);
    EXPECT_EQ(0, gl.pixel(108, 240).r);
    EXPECT_EQ(0, gl.pixel(160, 270).r);
}

} // namespace
