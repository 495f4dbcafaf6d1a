/*
 * Checks how a loading bar turns its percent into what is drawn, by reading the renderer's
 * rectangle, size and position and, in one test, the pixels of a drawn frame. A plain bar is
 * cropped to its share of the image, while a nine-slice bar is resized. A percent takes effect
 * only once a texture is loaded, so the tests start from a loaded bar wherever they expect a
 * change.
 */
#include <gtest/gtest.h>

#include <string>

#include "Editor/GUI/UILoadingBar.h"
#include "GUI/CCControlExtension/CCScale9Sprite.h"
#include "WidgetTestKit.h"
#include "sprite_nodes/CCSprite.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

class UILoadingBarTest : public widgetkit::WidgetScreenTest
{
protected:
    UILoadingBar* loadedBar()
    {
        UILoadingBar* bar = UILoadingBar::create();
        bar->loadTexture(solidImage("bar.png", 200, 20, 255, 0, 0).c_str());
        return bar;
    }

    // The cast is unchecked, so it holds only while nine-slice mode is off; that mode swaps the
    // renderer for a CCScale9Sprite.
    static CCSprite* sprite(UILoadingBar* bar) { return static_cast<CCSprite*>(bar->getVirtualRenderer()); }
};

TEST_F(UILoadingBarTest, PercentsBeforeATextureOrOutOfRangeAreIgnored)
{
    UILoadingBar* bar = UILoadingBar::create();
    EXPECT_EQ(100, bar->getPercent());
    bar->setPercent(30);
    EXPECT_EQ(100, bar->getPercent());
    bar = loadedBar();
    bar->setPercent(101);
    bar->setPercent(-1);
    EXPECT_EQ(100, bar->getPercent());
    EXPECT_EQ("LoadingBar", bar->getDescription());
}

TEST_F(UILoadingBarTest, HalfABarShowsTheLeftHalfOfTheImage)
{
    UILoadingBar* bar = loadedBar();
    EXPECT_FLOAT_EQ(200, bar->getSize().width);
    EXPECT_FLOAT_EQ(20, bar->getSize().height);
    bar->setPercent(50);
    EXPECT_TRUE(sprite(bar)->getTextureRect().equals(CCRect(0, 0, 100, 20)));
    EXPECT_FLOAT_EQ(-100, sprite(bar)->getPosition().x);

    // Centred at x 160, the 200-point bar spans 60 to 260 and its filled half ends at 160, so 155
    // is red and 165 is not.
    bar->setPosition(CCPoint(160, 240));
    layer->addWidget(bar);
    seenFrame();
    EXPECT_EQ(255, gl.pixel(65, 240).r);
    EXPECT_EQ(255, gl.pixel(155, 240).r);
    EXPECT_EQ(0, gl.pixel(165, 240).r);

    bar->loadTexture(solidImage("other.png", 200, 20, 0, 255, 0).c_str());
    EXPECT_FLOAT_EQ(200, sprite(bar)->getTextureRect().size.width) << "a new image shows whole";
    EXPECT_EQ(50, bar->getPercent());
}

TEST_F(UILoadingBarTest, ABarGrowingFromTheRightIsAnchoredThereAndMirrored)
{
    UILoadingBar* bar = loadedBar();
    bar->setDirection(LoadingBarTypeRight);
    EXPECT_FLOAT_EQ(1, sprite(bar)->getAnchorPoint().x);
    EXPECT_TRUE(sprite(bar)->isFlipX());
    // The renderer sits at the end it grows from, half of the 200 points away from the centre:
    // +100 here, -100 for a left bar.
    EXPECT_FLOAT_EQ(100, sprite(bar)->getPosition().x);
    bar->setDirection(LoadingBarTypeLeft);
    EXPECT_FLOAT_EQ(0, sprite(bar)->getAnchorPoint().x);
    EXPECT_FALSE(sprite(bar)->isFlipX());
}

TEST_F(UILoadingBarTest, ANineSliceBarIsResizedToItsShare)
{
    UILoadingBar* bar = loadedBar();
    bar->setScale9Enabled(true);
    bar->setSize(CCSize(300, 20));
    bar->setPercent(40);
    CCScale9Sprite* nine = dynamic_cast<CCScale9Sprite*>(bar->getVirtualRenderer());
    ASSERT_NE(nullptr, nine);
    // 40 percent of the 300 points set above is 120; the image's own width of 200 no longer
    // counts.
    EXPECT_FLOAT_EQ(120, nine->getContentSize().width);
    EXPECT_FLOAT_EQ(20, nine->getContentSize().height);
    bar->setDirection(LoadingBarTypeRight);
    EXPECT_FLOAT_EQ(150, nine->getPosition().x);
    bar->setScale9Enabled(false);
    EXPECT_TRUE(bar->isIgnoreContentAdaptWithSize());
}

} // namespace
