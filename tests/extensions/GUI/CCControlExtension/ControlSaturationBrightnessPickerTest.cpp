/*
 * Tests the square that picks saturation and brightness, with its sprites on a node at the origin
 * so that touch, target and scene coordinates agree. A touch has to begin within the circle round
 * the square's centre, and the marker is then held inside a smaller box. Saturation falls from
 * left to right and brightness rises from bottom to top. Setting a colour by code moves the marker
 * without an event.
 */
#include <gtest/gtest.h>

#include "ControlTestKit.h"
#include "GUI/CCControlExtension/CCControlSaturationBrightnessPicker.h"
#include "SpriteTestKit.h"
#include "sprite_nodes/CCSprite.h"
#include "sprite_nodes/CCSpriteFrame.h"
#include "sprite_nodes/CCSpriteFrameCache.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

// A 150-point square at the scene origin: the box starts 35 points in and is 75 wide.
const float kSquareSide = 150;
const float kBoxStart = 35;
const float kBoxSize = 75;

class ControlSaturationBrightnessPickerTest : public controlkit::ControlSceneTest
{
protected:
    void SetUp() override
    {
        controlkit::ControlSceneTest::SetUp();
        if (IsSkipped()) return;
        CCTexture2D* white = spritekit::createWhiteTexture();
        CCSpriteFrameCache* cache = CCSpriteFrameCache::sharedSpriteFrameCache();
        for (const char* name : {"colourPickerBackground.png", "colourPickerOverlay.png", "colourPickerShadow.png"}) {
            cache->addSpriteFrame(CCSpriteFrame::createWithTexture(white, CCRect(0, 0, kSquareSide, kSquareSide)), name);
        }
        cache->addSpriteFrame(CCSpriteFrame::createWithTexture(white, CCRect(0, 0, 10, 10)), "colourPicker.png");
        CCNode* target = CCNode::create();
        scene->addChild(target);
        picker = CCControlSaturationBrightnessPicker::create(target, CCPointZero);
        scene->addChild(picker);
        journal.listenTo(picker, CCControlEventValueChanged);
    }

    CCControlSaturationBrightnessPicker* picker = nullptr;
    controlkit::EventJournal journal;
};

TEST_F(ControlSaturationBrightnessPickerTest, TheBoxEdgesGiveAlmostNoSaturationAndFullBrightness)
{
    // (112, 112) is inside the circle but past the box. The marker stops at x = 109, one point
    // short of the edge, so saturation is 1 - 74 / 75 = 1 / 75 and not 0; y may reach 110, which
    // gives a brightness of 75 / 75 = 1.
    touchBegin(kBoxStart + kBoxSize + 2, kBoxStart + kBoxSize + 2);
    EXPECT_NEAR(1 / kBoxSize, picker->getSaturation(), 1e-6);
    EXPECT_FLOAT_EQ(1, picker->getBrightness());
    touchMove(kBoxStart - 2, kBoxStart - 2);
    EXPECT_FLOAT_EQ(1, picker->getSaturation());
    EXPECT_FLOAT_EQ(0, picker->getBrightness());
    touchEnd(kBoxStart - 2, kBoxStart - 2);
    EXPECT_EQ(2u, journal.events.size());
}

TEST_F(ControlSaturationBrightnessPickerTest, TouchesOutsideTheCircleAreNotClaimed)
{
    // (2, 2) lies on the square but about 103 points from its centre at (75, 75), beyond the
    // radius of 75.
    touchBegin(2, 2);
    touchEnd(2, 2);
    EXPECT_TRUE(journal.events.empty());
}

TEST_F(ControlSaturationBrightnessPickerTest, TheSquareIsTintedWithThePureHue)
{
    HSV colour;
    colour.h = 120;
    colour.s = 0.2;
    colour.v = 0.3;
    picker->updateWithHSV(colour);
    // Hue 120 is green at full strength; the saturation of 0.2 and the value of 0.3 do not enter
    // the tint.
    EXPECT_EQ(0, picker->getBackground()->getColor().r);
    EXPECT_EQ(255, picker->getBackground()->getColor().g);
    picker->updateDraggerWithHSV(colour);
    // The marker goes to (95, 57.5), which matches a saturation of 1 - 60 / 75 = 0.2.
    EXPECT_NEAR(kBoxStart + kBoxSize * 0.8f, picker->getSlider()->getPosition().x, 1e-3);
    EXPECT_NEAR(kBoxStart + kBoxSize * 0.3f, picker->getSlider()->getPosition().y, 1e-3);
    EXPECT_NEAR(0.2f, picker->getSaturation(), 1e-5);
    EXPECT_TRUE(journal.events.empty());
}

} // namespace
