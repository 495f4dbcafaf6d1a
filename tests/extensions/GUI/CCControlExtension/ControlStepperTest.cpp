/*
 * Tests the stepper with taps and with a held touch. tap presses and releases at one point, and
 * the step of a short tap is taken on release. A held touch steps from a timer on the shared
 * scheduler, which the test advances by hand, so it need not wait in real time. As created, the
 * value starts at 0 and moves by 1.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CCDirector.h"
#include "CCScheduler.h"
#include "ControlTestKit.h"
#include "GUI/CCControlExtension/CCControlStepper.h"
#include "SpriteTestKit.h"
#include "label_nodes/CCLabelTTF.h"
#include "sprite_nodes/CCSprite.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const CCPoint kCentre(240, 160);
// Centres of the two 40 x 30 halves in scene points.
const CCPoint kMinus(kCentre.x - 20, kCentre.y);
const CCPoint kPlus(kCentre.x + 20, kCentre.y);

class ControlStepperTest : public controlkit::ControlSceneTest
{
protected:
    CCControlStepper* placedStepper()
    {
        CCTexture2D* white = spritekit::createWhiteTexture();
        CCControlStepper* stepper = CCControlStepper::create(CCSprite::createWithTexture(white, CCRect(0, 0, 40, 30)),
                                                             CCSprite::createWithTexture(white, CCRect(0, 0, 40, 30)));
        stepper->setPosition(kCentre);
        scene->addChild(stepper);
        journal.listenTo(stepper, CCControlEventValueChanged);
        return stepper;
    }

    void tap(CCPoint at)
    {
        touchBegin(at.x, at.y);
        touchEnd(at.x, at.y);
    }

    controlkit::EventJournal journal;
};

TEST_F(ControlStepperTest, IsAsWideAsItsTwoHalves)
{
    CCControlStepper* stepper = placedStepper();
    EXPECT_TRUE(stepper->getContentSize().equals(CCSize(80, 30)));
}

TEST_F(ControlStepperTest, ATapStepsOnceAndReportsOnce)
{
    CCControlStepper* stepper = placedStepper();
    tap(kPlus);
    EXPECT_DOUBLE_EQ(1, stepper->getValue());
    EXPECT_EQ(1u, journal.events.size());
    tap(kMinus);
    EXPECT_DOUBLE_EQ(0, stepper->getValue());
}

TEST_F(ControlStepperTest, AtTheMinimumMinusStaysOrWraps)
{
    CCControlStepper* stepper = placedStepper();
    tap(kMinus);
    EXPECT_DOUBLE_EQ(0, stepper->getValue());
    // The minus label turns grey at the minimum, and the tap is reported although the value stays
    // 0.
    EXPECT_EQ(147, stepper->getMinusLabel()->getColor().r);
    EXPECT_EQ(1u, journal.events.size());

    stepper->setWraps(true);
    // 0 - 1 falls below the minimum, so with wrapping the value comes out at the maximum, 100.
    tap(kMinus);
    EXPECT_DOUBLE_EQ(100, stepper->getValue());
}

TEST_F(ControlStepperTest, HoldingRepeatsSlowlyThenQuickly)
{
    CCControlStepper* stepper = placedStepper();
    CCScheduler* scheduler = CCDirector::sharedDirector()->getScheduler();
    touchBegin(kPlus.x, kPlus.y);
    scheduler->update(0);  // a timer's first update only starts its clock
    // 0.4 s is too short for the first repeat; the next 0.06 s brings the total to 0.46 s and
    // fires tick 0.
    scheduler->update(0.4f);
    EXPECT_DOUBLE_EQ(0, stepper->getValue());
    scheduler->update(0.06f);
    // Value after each tick of 0.15 s from the first one: every third tick steps, from
    // the twelfth every tick does.
    const std::vector<double> afterTick = {1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5, 6, 7};
    for (size_t tick = 0; tick < afterTick.size(); ++tick) {
        // Tick 0 has already run above, so the clock moves only from tick 1 on. Ticks 0, 3, 6 and
        // 9 step, which gives 4, and from tick 12 each one adds 1.
        if (tick > 0) scheduler->update(0.15f);
        EXPECT_DOUBLE_EQ(afterTick[tick], stepper->getValue()) << "tick " << tick;
    }
    // The release takes a step of its own, 7 to 8, and ends the repeat: a further second adds
    // nothing.
    touchEnd(kPlus.x, kPlus.y);
    EXPECT_DOUBLE_EQ(8, stepper->getValue());
    scheduler->update(1.0f);
    EXPECT_DOUBLE_EQ(8, stepper->getValue());
}

} // namespace
