/*
 * Tests the rotary knob by turning it with touches and reading back its value, progress timer and
 * thumb. placedKnob puts a 100-point knob into the scene, and beginAt, moveTo and endAt give the
 * touch phases as offsets from its centre. The value follows the change of angle between touches,
 * not the angle itself, so a case needs a start value as well as two points. The parameterised
 * fixtures derive from the plain one to share these helpers.
 */
#include <gtest/gtest.h>

#include <string>

#include "ControlTestKit.h"
#include "GUI/CCControlExtension/CCControlPotentiometer.h"
#include "SpriteTestKit.h"
#include "misc_nodes/CCProgressTimer.h"
#include "sprite_nodes/CCSprite.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const float kSide = 100;
// Lower left corner of the knob; adding kMiddle puts its centre at (240, 160).
const CCPoint kOrigin(190, 110);
const CCPoint kMiddle(kSide / 2, kSide / 2);
// The view maps design points onto the surface with a little rounding; at 40 points from the
// centre that turns the knob by well under a thousandth of the range.
const float kTurnTolerance = 0.005f;

class ControlPotentiometerStateTest : public controlkit::ControlSceneTest
{
protected:
    CCControlPotentiometer* placedKnob()
    {
        CCTexture2D* white = spritekit::createWhiteTexture();
        CCSprite* track = CCSprite::createWithTexture(white, CCRect(0, 0, kSide, kSide));
        track->setPosition(kMiddle);
        CCProgressTimer* timer = CCProgressTimer::create(CCSprite::createWithTexture(white, CCRect(0, 0, kSide, kSide)));
        timer->setPosition(kMiddle);
        CCSprite* thumb = CCSprite::createWithTexture(white, CCRect(0, 0, 10, 30));

        CCControlPotentiometer* knob = new CCControlPotentiometer();
        EXPECT_TRUE(knob->initWithTrackSprite_ProgressTimer_ThumbSprite(track, timer, thumb));
        // Hands the reference from new to the autorelease pool; after addChild the scene keeps the
        // knob alive.
        knob->autorelease();
        knob->setPosition(kOrigin);
        scene->addChild(knob);
        journal.listenTo(knob, CCControlEventValueChanged);
        return knob;
    }

    // Touch phases at an offset from the knob's centre.
    void beginAt(CCPoint offset) { touchBegin(kOrigin.x + kMiddle.x + offset.x, kOrigin.y + kMiddle.y + offset.y); }
    void moveTo(CCPoint offset) { touchMove(kOrigin.x + kMiddle.x + offset.x, kOrigin.y + kMiddle.y + offset.y); }
    void endAt(CCPoint offset) { touchEnd(kOrigin.x + kMiddle.x + offset.x, kOrigin.y + kMiddle.y + offset.y); }

    controlkit::EventJournal journal;
};

struct TurnCase
{
    const char* name;
    float startValue;
    CCPoint from;  // offsets from the centre
    CCPoint to;
    float expected;
};

class ControlPotentiometerTurnTest : public ControlPotentiometerStateTest, public ::testing::WithParamInterface<TurnCase>
{
};

TEST_P(ControlPotentiometerTurnTest, TheChangeOfAngleTurnsTheValue)
{
    const TurnCase& c = GetParam();
    CCControlPotentiometer* knob = placedKnob();
    knob->setValue(c.startValue);
    // Drops whatever the setup reported, so the count below covers the touch alone.
    journal.events.clear();

    beginAt(c.from);
    EXPECT_TRUE(knob->isSelected());
    moveTo(c.to);
    EXPECT_NEAR(c.expected, knob->getValue(), kTurnTolerance);
    // The range is 0 to 1 here, so a value of 0.5 shows as 50 percent on the timer and 180 degrees
    // on the thumb.
    EXPECT_NEAR(knob->getValue() * 100, knob->getProgressTimer()->getPercentage(), 1e-3);
    EXPECT_NEAR(knob->getValue() * 360, knob->getThumbSprite()->getRotation(), 1e-3);
    EXPECT_EQ(1u, journal.events.size());
    endAt(c.to);
    EXPECT_FALSE(knob->isSelected());
}

// A quarter turn is worth 0.25 on the range 0 to 1. From (-10, -40) to (10, -40) the angle is
// twice atan(10 / 40), about 28.07 degrees anticlockwise, so 0.5 drops to about 0.422; taken the
// long way round it would be a turn of nearly 332 degrees. In the last case 0.9 + 0.25 is cut to
// 1.
INSTANTIATE_TEST_SUITE_P(
    Touches, ControlPotentiometerTurnTest,
    ::testing::Values(TurnCase{"QuarterTurnClockwiseRaises", 0.25f, CCPoint(0, 40), CCPoint(40, 0), 0.5f},
                      TurnCase{"QuarterTurnAnticlockwiseLowers", 0.5f, CCPoint(40, 0), CCPoint(0, 40), 0.25f},
                      // atan2 jumps by a full turn straight below the centre
                      TurnCase{"CrossingStraightDownTurnsBySmallAngle", 0.5f, CCPoint(-10, -40), CCPoint(10, -40),
                               0.5f - 28.0725f / 360},
                      TurnCase{"PastTheMaximumStopsThere", 0.9f, CCPoint(0, 40), CCPoint(40, 0), 1.0f}),
    [](const ::testing::TestParamInfo<TurnCase>& info) { return std::string(info.param.name); });

struct ReachCase
{
    const char* name;
    CCPoint offset;  // from the centre
    bool claimed;
};

class ControlPotentiometerReachTest : public ControlPotentiometerStateTest, public ::testing::WithParamInterface<ReachCase>
{
};

TEST_P(ControlPotentiometerReachTest, OnlyTouchesInsideTheCircleAreClaimed)
{
    const ReachCase& c = GetParam();
    CCControlPotentiometer* knob = placedKnob();
    beginAt(c.offset);
    EXPECT_EQ(c.claimed, knob->isSelected());
    // A claimed thumb is darkened to 166; an unclaimed one keeps its white.
    EXPECT_EQ(c.claimed ? 166 : 255, knob->getThumbSprite()->getColor().r);
}

// The circle fits the 100-point track, with a radius of 50. (0, 45) is within it, while (45, 45)
// is about 63.6 points out although it still lies on the square track.
INSTANTIATE_TEST_SUITE_P(
    Touches, ControlPotentiometerReachTest,
    ::testing::Values(ReachCase{"Centre", CCPoint(0, 0), true},
                      ReachCase{"NearTheTopEdge", CCPoint(0, 45), true},
                      ReachCase{"CornerOutsideTheCircle", CCPoint(45, 45), false}),
    [](const ::testing::TestParamInfo<ReachCase>& info) { return std::string(info.param.name); });

TEST_F(ControlPotentiometerStateTest, ANewLimitMovesTheValueToTheOtherLimit)
{
    CCControlPotentiometer* knob = placedKnob();
    knob->setValue(0.3f);
    // The value neither stays at 0.3 nor stops at the nearer limit: a new minimum sends it to the
    // maximum, 1, and a new maximum sends it to the minimum, 0.5.
    knob->setMinimumValue(0.5f);
    EXPECT_FLOAT_EQ(1, knob->getValue());
    knob->setMaximumValue(2);
    EXPECT_FLOAT_EQ(0.5f, knob->getValue());
    // 0.25 is below the minimum of 0.5, so the minimum is pulled down to 0.25 - 1 = -0.75 and the
    // value goes there too.
    knob->setMaximumValue(0.25f);
    EXPECT_FLOAT_EQ(-0.75f, knob->getMinimumValue());
    EXPECT_FLOAT_EQ(-0.75f, knob->getValue());
}

TEST_F(ControlPotentiometerStateTest, ADisabledKnobIsFadedAndIgnoresTouches)
{
    CCControlPotentiometer* knob = placedKnob();
    knob->setEnabled(false);
    EXPECT_EQ(128, knob->getThumbSprite()->getOpacity());
    journal.events.clear();
    beginAt(CCPoint(0, 40));
    moveTo(CCPoint(40, 0));
    EXPECT_FALSE(knob->isSelected());
    EXPECT_FLOAT_EQ(0, knob->getValue());
    EXPECT_TRUE(journal.events.empty());
}

TEST_F(ControlPotentiometerStateTest, MissingImageFilesGiveNoKnob)
{
    // The result is null rather than a partly built knob, so a caller has to check it.
    EXPECT_EQ(nullptr, CCControlPotentiometer::create("no-track.png", "no-progress.png", "no-thumb.png"));
}

} // namespace
