/*
 * Tests the hue ring alone, on frames put straight into the shared sprite frame cache under the
 * names the picker asks for. The ring's sprites hang on one node and the control is another, so
 * touches are given in the picker's space while the marker's position is read in the target's. A
 * hue set by code moves the marker silently; a touch on the ring sets the hue and reports it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ControlTestKit.h"
#include "GUI/CCControlExtension/CCControlHuePicker.h"
#include "SpriteTestKit.h"
#include "sprite_nodes/CCSprite.h"
#include "sprite_nodes/CCSpriteFrame.h"
#include "sprite_nodes/CCSpriteFrameCache.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const float kRingSide = 150;

// The picker lies at the scene origin, so scene and picker coordinates agree; its ring's
// sprites hang on a separate node at (100, 50).
class ControlHuePickerTest : public controlkit::ControlSceneTest
{
protected:
    void SetUp() override
    {
        controlkit::ControlSceneTest::SetUp();
        if (IsSkipped()) return;
        CCTexture2D* white = spritekit::createWhiteTexture();
        CCSpriteFrameCache* cache = CCSpriteFrameCache::sharedSpriteFrameCache();
        cache->addSpriteFrame(CCSpriteFrame::createWithTexture(white, CCRect(0, 0, kRingSide, kRingSide)), "huePickerBackground.png");
        cache->addSpriteFrame(CCSpriteFrame::createWithTexture(white, CCRect(0, 0, 10, 10)), "colourPicker.png");
        target = CCNode::create();
        scene->addChild(target);
        picker = CCControlHuePicker::create(target, CCPoint(100, 50));
        scene->addChild(picker);
        journal.listenTo(picker, CCControlEventValueChanged);
    }

    CCNode* target = nullptr;
    CCControlHuePicker* picker = nullptr;
    controlkit::EventJournal journal;
};

TEST_F(ControlHuePickerTest, AHuePutsTheMarkerOnTheRing)
{
    ASSERT_NE(nullptr, picker->getSlider());
    picker->setHue(180);
    EXPECT_FLOAT_EQ(0.5f, picker->getHuePercentage());
    // The marker runs on a circle 75 - 15 = 60 points from the ring's centre at (175, 125). Hue
    // 180 lies straight to the right, at (235, 125).
    const float limit = kRingSide / 2 - 15;
    EXPECT_NEAR(100 + kRingSide / 2 + limit, picker->getSlider()->getPosition().x, 1e-3);
    EXPECT_NEAR(50 + kRingSide / 2, picker->getSlider()->getPosition().y, 1e-3);
    EXPECT_TRUE(journal.events.empty());
}

TEST_F(ControlHuePickerTest, OnlyTouchesOnTheRingPickAHue)
{
    // 30 points from (-10, 0) falls short of the band; the 70 used below falls on it.
    touchBegin(-10 + 30, 0);
    touchEnd(-10 + 30, 0);
    EXPECT_TRUE(journal.events.empty());

    touchBegin(-10 + 70, 0);
    EXPECT_EQ(1u, journal.events.size());
    // The angle is taken about the ring's centre, not about (-10, 0): atan2(-125, -115) is about
    // -132.6 degrees, and adding 180 gives a hue near 47.4.
    const double expected = std::atan2(0 - (50 + kRingSide / 2), 60 - (100 + kRingSide / 2)) * 180 / M_PI + 180;
    EXPECT_NEAR(expected, picker->getHue(), 0.5);
    touchMove(-10, 70);
    EXPECT_EQ(2u, journal.events.size());
    touchEnd(-10, 70);
}

TEST_F(ControlHuePickerTest, ADisabledPickerFadesItsMarker)
{
    picker->setEnabled(false);
    EXPECT_EQ(128, picker->getSlider()->getOpacity());
    touchBegin(-10 + 70, 0);
    EXPECT_TRUE(journal.events.empty());
}

} // namespace
