/*
 * Checks that a slider keeps its percent, ball position, progress image and events in agreement,
 * whether the percent is set in code or by touch. The shared helper places a 200-point bar centred
 * at x 160, so it spans 60 to 260 on the screen, while renderer positions are measured from the
 * slider's centre. The last test covers a slider with no bar image, whose scale must stay finite.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Editor/GUI/UISlider.h"
#include "GUI/CCControlExtension/CCScale9Sprite.h"
#include "WidgetTestKit.h"
#include "sprite_nodes/CCSprite.h"

using namespace engine2d;
using namespace engine2d::extension;
using widgetkit::Journal;

namespace {

class SliderJournal : public Journal
{
public:
    void onPercent(CCObject* sender, SliderEventType type) { onEvent(sender, type); }
};

class UISliderTest : public widgetkit::WidgetScreenTest
{
protected:
    // The listener is attached last and reports to the fixture's journal, which tests read through
    // its entries.
    UISlider* placedSlider()
    {
        UISlider* slider = UISlider::create();
        slider->loadBarTexture(solidImage("bar.png", 200, 20, 60, 60, 60).c_str());
        slider->loadProgressBarTexture(solidImage("progress.png", 200, 20, 255, 0, 0).c_str());
        slider->loadSlidBallTextures(solidImage("ball.png", 10, 30, 0, 255, 0).c_str(),
                                     solidImage("ball-down.png", 10, 30, 0, 0, 255).c_str(), "");
        slider->setPosition(CCPoint(160, 240));
        slider->setTouchEnabled(true);
        layer->addWidget(slider);
        slider->addEventListener(&journal, sliderpercentchangedselector(SliderJournal::onPercent));
        return slider;
    }

    SliderJournal journal;
};

TEST_F(UISliderTest, PercentsAreClamped)
{
    UISlider* slider = UISlider::create();
    EXPECT_EQ(0, slider->getPercent());
    // Out-of-range values move to the nearest limit rather than being dropped, and no texture is
    // needed for a percent to be stored.
    slider->setPercent(150);
    EXPECT_EQ(100, slider->getPercent());
    slider->setPercent(-5);
    EXPECT_EQ(0, slider->getPercent());
    EXPECT_EQ("Slider", slider->getDescription());
}

TEST_F(UISliderTest, TouchingAndDraggingSetThePercentFromThePoint)
{
    UISlider* slider = placedSlider();
    ASSERT_FLOAT_EQ(200, slider->getBarLength());
    // The point is 150 along the 200-point bar, so the percent is 75, and the ball stands at 150 -
    // 100 = 50 from the centre.
    down(210, 240);
    EXPECT_EQ(75, slider->getPercent());
    EXPECT_FLOAT_EQ(50, slider->getSlidBallRenderer()->getPosition().x);
    EXPECT_TRUE(slider->getSlidBallPressedRenderer()->isVisible());
    // This is 50 points past the bar's right end, so the percent stops at 100 and the ball at the
    // end of the bar.
    move(310, 240);
    EXPECT_EQ(100, slider->getPercent());
    EXPECT_FLOAT_EQ(100, slider->getSlidBallRenderer()->getPosition().x);
    up(310, 240);
    EXPECT_TRUE(slider->getSlidBallNormalRenderer()->isVisible());
    // One event comes from the touch and one from the move; lifting the finger adds none.
    EXPECT_EQ((std::vector<std::string>{"event 0", "event 0"}), journal.entries);
}

TEST_F(UISliderTest, TheProgressImageShowsItsShare)
{
    UISlider* slider = placedSlider();
    slider->setPercent(40);
    CCSprite* progress = static_cast<CCSprite*>(slider->getProgressBarRenderer());
    EXPECT_TRUE(progress->getTextureRect().equals(CCRect(0, 0, 80, 20)));
    EXPECT_FLOAT_EQ(-100, progress->getPosition().x);
    seenFrame();
    EXPECT_EQ(255, gl.pixel(65, 240).r);
    EXPECT_EQ(255, gl.pixel(120, 240).r);
    // The 80 filled points end at x 140, so 170 shows the grey bar below the progress image. The
    // sample points also stay clear of the ball, which is 10 wide and centred on 140.
    EXPECT_EQ(60, gl.pixel(170, 237).r);

    slider->setScale9Enabled(true);
    slider->setSize(CCSize(200, 20));
    // Switching the mode replaces the renderer, so it is fetched again instead of using the
    // earlier pointer. The percent outlives the switch: 40 percent of 200 is 80.
    CCScale9Sprite* nine = dynamic_cast<CCScale9Sprite*>(slider->getProgressBarRenderer());
    ASSERT_NE(nullptr, nine);
    EXPECT_FLOAT_EQ(80, nine->getContentSize().width);
}

TEST_F(UISliderTest, ASliderWithoutABarKeepsItsPercentAndFiniteScales)
{
    UISlider* slider = UISlider::create();
    slider->ignoreContentAdaptWithSize(false);
    slider->setSize(CCSize(100, 10));
    slider->ignoreContentAdaptWithSize(true);
    // With no image there is no width to divide by, so the scale has to fall back to 1.
    EXPECT_FLOAT_EQ(1, slider->getProgressBarRenderer()->getScaleX());
    slider->setPercent(30);
    slider->setTouchEnabled(true);
    slider->setPosition(CCPoint(160, 240));
    UISlider* wide = placedSlider();
    wide->setPosition(CCPoint(160, 100));
    layer->addWidget(slider);
    // The tap lands on the other slider at y 100; the one without a bar, added after it, must keep
    // its 30.
    down(160, 100);
    up(160, 100);
    EXPECT_EQ(30, slider->getPercent());
}

} // namespace
