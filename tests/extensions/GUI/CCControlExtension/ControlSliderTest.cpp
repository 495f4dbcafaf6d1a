/*
 * Tests the slider by touch and by code. placedSlider builds one with a 200-point track, and
 * sceneX turns a place on the track into a scene coordinate. A touch's share of the track is
 * scaled to the range and then held to the allowed limits, while setValue called from code is held
 * to the range itself. The thumb's place and the width of the progress sprite's texture rectangle
 * follow the value.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ControlTestKit.h"
#include "GUI/CCControlExtension/CCControlSlider.h"
#include "SpriteTestKit.h"
#include "sprite_nodes/CCSprite.h"
#include "textures/CCTexture2D.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const CCPoint kCentre(240, 160);
const float kTrackWidth = 200;
// The view maps design points onto the surface with a little rounding.
const float kTouchTolerance = 0.3f;

struct SliderCase
{
    const char* name;
    float minimum;  // std::nanf("") leaves the range as created
    float maximum;
    float touchX;   // in the slider's own space
    float expected;
};

class ControlSliderStateTest : public controlkit::ControlSceneTest
{
protected:
    CCControlSlider* placedSlider()
    {
        CCTexture2D* white = spritekit::createWhiteTexture();
        CCControlSlider* slider = CCControlSlider::create(CCSprite::createWithTexture(white, CCRect(0, 0, kTrackWidth, 20)),
                                                          CCSprite::createWithTexture(white, CCRect(0, 0, kTrackWidth, 20)),
                                                          CCSprite::createWithTexture(white, CCRect(0, 0, 20, 20)));
        slider->setPosition(kCentre);
        scene->addChild(slider);
        journal.listenTo(slider, CCControlEventValueChanged);
        return slider;
    }

    // The slider is centred on kCentre, so its left end is at 240 - 100 = 140 and a localX of 50
    // gives 190.
    float sceneX(float localX) const { return kCentre.x - kTrackWidth / 2 + localX; }

    controlkit::EventJournal journal;
};

class ControlSliderTest : public ControlSliderStateTest, public ::testing::WithParamInterface<SliderCase>
{
};

TEST_P(ControlSliderTest, ATouchSetsTheValueWithinTheAllowedRange)
{
    const SliderCase& c = GetParam();
    CCControlSlider* slider = placedSlider();
    // The maximum goes first so that, in the case of 5 above 3, setMinimumValue meets a smaller
    // maximum and has to move it.
    if (!std::isnan(c.maximum)) slider->setMaximumValue(c.maximum);
    if (!std::isnan(c.minimum)) slider->setMinimumValue(c.minimum);
    journal.events.clear();
    touchBegin(sceneX(c.touchX), kCentre.y);
    EXPECT_NEAR(c.expected, slider->getValue(), kTouchTolerance);
    EXPECT_EQ(1u, journal.events.size());
    touchEnd(sceneX(c.touchX), kCentre.y);
    EXPECT_NEAR(c.expected, slider->getValue(), kTouchTolerance);
    EXPECT_FALSE(slider->isSelected());
}

// On a slider as created, 150 of 200 stands for 0.75, yet the allowed maximum starts at 0 and
// holds the value there. In the last case the range becomes 5 to 6, so 180 gives 5.9; the allowed
// maximum of 3 is below that, but the minimum of 5 has the final word.
INSTANTIATE_TEST_SUITE_P(
    Touches, ControlSliderTest,
    ::testing::Values(SliderCase{"CreatedOnlyAllowsNothingButZero", std::nanf(""), std::nanf(""), 150, 0},
                      SliderCase{"MiddleOfAHundred", 0, 100, 100, 50},
                      SliderCase{"QuarterOfAHundred", 0, 100, 50, 25},
                      SliderCase{"MinimumAboveMaximumPinsToMinimum", 5, 3, 180, 5}),
    [](const ::testing::TestParamInfo<SliderCase>& info) { return std::string(info.param.name); });


TEST_F(ControlSliderStateTest, MinimumAboveMaximumMovesOnlyTheMaximum)
{
    CCControlSlider* slider = placedSlider();
    slider->setMaximumValue(3);
    slider->setMinimumValue(5);
    // The maximum is pushed to 5 + 1 = 6 so the range is not empty, but the allowed maximum keeps
    // the 3 it got from setMaximumValue.
    EXPECT_FLOAT_EQ(6, slider->getMaximumValue());
    EXPECT_FLOAT_EQ(3, slider->getMaximumAllowedValue());
}

TEST_F(ControlSliderStateTest, ASetValueIsClampedAndAlwaysReported)
{
    CCControlSlider* slider = placedSlider();
    journal.events.clear();
    slider->setValue(2);
    // The second call changes nothing and still reports, so a listener cannot take an event as
    // proof of a new value.
    slider->setValue(2);
    EXPECT_FLOAT_EQ(1, slider->getValue());
    EXPECT_EQ(2u, journal.events.size());
    EXPECT_FLOAT_EQ(kTrackWidth, slider->getThumbSprite()->getPosition().x);
    EXPECT_FLOAT_EQ(kTrackWidth, slider->getProgressSprite()->getTextureRect().size.width);
}

TEST_F(ControlSliderStateTest, ADraggedThumbIsGreyAndADisabledOneFaded)
{
    CCControlSlider* slider = placedSlider();
    // Also raises the allowed maximum from 0; without that the drag could not move the value.
    slider->setMaximumValue(100);
    touchBegin(sceneX(10), kCentre.y);
    EXPECT_EQ(166, slider->getThumbSprite()->getColor().r);
    touchMove(sceneX(100), kCentre.y);
    EXPECT_NEAR(50, slider->getValue(), kTouchTolerance);
    EXPECT_NEAR(100, slider->getProgressSprite()->getTextureRect().size.width, kTouchTolerance);
    touchEnd(sceneX(100), kCentre.y);
    EXPECT_EQ(255, slider->getThumbSprite()->getColor().r);

    slider->setEnabled(false);
    EXPECT_EQ(128, slider->getThumbSprite()->getOpacity());
    journal.events.clear();
    touchBegin(sceneX(10), kCentre.y);
    touchEnd(sceneX(10), kCentre.y);
    EXPECT_TRUE(journal.events.empty());
}

} // namespace
