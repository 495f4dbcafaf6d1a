/*
 * Checks the curves that ease actions apply to time, the class and parameter their reverses have,
 * and how they treat the action they wrap. An ease changes no node itself: its update() reshapes
 * the time and hands it to the inner action, here mostly a recording one whose lastTime and log
 * show what arrived. Two tables cover the curves and the reverses, with factories that build the
 * ease around an inner action supplied by the test. The remaining tests deal with duration,
 * copies, changed rates, a period of zero, refused calls and a real move.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <typeinfo>

#include "ActionTestKit.h"
#include "AssertCatcher.h"
#include "actions/CCActionEase.h"
#include "actions/CCEaseBackIn.h"
#include "actions/CCEaseBackInOut.h"
#include "actions/CCEaseBackOut.h"
#include "actions/CCEaseBounce.h"
#include "actions/CCEaseBounceIn.h"
#include "actions/CCEaseBounceInOut.h"
#include "actions/CCEaseBounceOut.h"
#include "actions/CCEaseElastic.h"
#include "actions/CCEaseElasticIn.h"
#include "actions/CCEaseElasticInOut.h"
#include "actions/CCEaseElasticOut.h"
#include "actions/CCEaseExponentialIn.h"
#include "actions/CCEaseExponentialInOut.h"
#include "actions/CCEaseExponentialOut.h"
#include "actions/CCEaseIn.h"
#include "actions/CCEaseInOut.h"
#include "actions/CCEaseOut.h"
#include "actions/CCEaseRateAction.h"
#include "actions/CCEaseSineIn.h"
#include "actions/CCEaseSineInOut.h"
#include "actions/CCEaseSineOut.h"
#include "actions/CCMoveBy.h"

using namespace engine2d;
using namespace actiontest;

namespace {

// Takes the inner action as an argument so that a table entry can be written before the test has
// made its recording action.
typedef std::function<CCActionEase*(CCActionInterval*)> MakeEase;

// Values worked out by hand; 0 tolerance means the exact float.
struct CurveCase
{
    const char* name;
    MakeEase make;
    float t;
    float expected;
    float tolerance;
};

void PrintTo(const CurveCase& c, std::ostream* os)
{
    *os << c.name << " at " << c.t;
}

class EaseCurveTest : public ActionTest, public ::testing::WithParamInterface<CurveCase>
{
};

TEST_P(EaseCurveTest, HandsTheInnerActionTheReshapedTime)
{
    const CurveCase& c = GetParam();
    RecordingAction* pInner = RecordingAction::create(2, &log, "inner");
    CCActionEase* pEase = c.make(pInner);
    start(pEase);
    // update() is called directly, so the curve gets exactly c.t and no clock or duration adds
    // rounding of its own.
    pEase->update(c.t);
    // The exact branch suits results that must come out bit for bit, such as end points and a rate
    // of 1, where the time has to pass unchanged.
    if (c.tolerance == 0)
    {
        EXPECT_EQ(c.expected, pInner->lastTime);
    }
    else
    {
        EXPECT_NEAR(c.expected, pInner->lastTime, c.tolerance);
    }
}

// About eight float steps just above 1, which leaves room for rounding in powers and sines but not
// for a wrong formula.
const float kClose = 1e-6f;

// The result is the time raised to the rate: 0.5 squared is 0.25, and 0.25 to the power 2.5 is
// 1/32 = 0.03125.
MakeEase easeIn(float rate) { return [rate](CCActionInterval* a) { return CCEaseIn::create(a, rate); }; }
// The exponent is 1 / rate, so a rate of 2 takes the square root and 0.25 becomes 0.5.
MakeEase easeOut(float rate) { return [rate](CCActionInterval* a) { return CCEaseOut::create(a, rate); }; }
MakeEase easeInOut(float rate) { return [rate](CCActionInterval* a) { return CCEaseInOut::create(a, rate); }; }
// At 0.85 the swing is 0.15 before the end, half a period of 0.3. The sine is at its peak there
// and the result is minus 2 to the power -1.5, about -0.353553.
MakeEase elasticIn(float period) { return [period](CCActionInterval* a) { return CCEaseElasticIn::create(a, period); }; }
// The mirror of the curve above: at 0.15 it lies the same 0.353553 beyond 1. A quarter period in,
// at 0.075, the sine is 0 and the curve crosses 1.
MakeEase elasticOut(float period) { return [period](CCActionInterval* a) { return CCEaseElasticOut::create(a, period); }; }
// Both halves swing half as far as the single curves, so 0.425 gives -0.353553 / 2 and 0.575 gives
// 1 + 0.353553 / 2.
MakeEase elasticInOut(float period) { return [period](CCActionInterval* a) { return CCEaseElasticInOut::create(a, period); }; }

// For the classes whose create() needs nothing but the inner action.
template <typename T>
MakeEase plain()
{
    return [](CCActionInterval* a) { return T::create(a); };
}

INSTANTIATE_TEST_SUITE_P(
    Curves, EaseCurveTest,
    ::testing::Values(
        CurveCase{"Identity", plain<CCActionEase>(), 0.3f, 0.3f, 0},
        CurveCase{"RateActionIsIdentity", [](CCActionInterval* a) { return CCEaseRateAction::create(a, 3); }, 0.3f, 0.3f, 0},
        CurveCase{"InRateOne", easeIn(1), 0.3f, 0.3f, 0},
        CurveCase{"InSquares", easeIn(2), 0.5f, 0.25f, 0},
        CurveCase{"InCubes", easeIn(3), 0.5f, 0.125f, kClose},
        CurveCase{"InFractionalRate", easeIn(2.5f), 0.25f, 0.03125f, kClose},
        CurveCase{"OutRateOne", easeOut(1), 0.3f, 0.3f, 0},
        CurveCase{"OutTakesTheSquareRoot", easeOut(2), 0.25f, 0.5f, 0},
        CurveCase{"InOutFirstHalf", easeInOut(2), 0.25f, 0.125f, 0},
        CurveCase{"InOutMiddleTakesTheSecondBranch", easeInOut(3), 0.5f, 0.5f, 0},
        CurveCase{"InOutSecondHalf", easeInOut(2), 0.75f, 0.875f, 0},
        CurveCase{"InOutCubedSecondHalf", easeInOut(3), 0.75f, 0.9375f, kClose},
        CurveCase{"ExponentialInStartsAtZero", plain<CCEaseExponentialIn>(), 0.0f, 0.0f, 0},
        CurveCase{"ExponentialInHalfway", plain<CCEaseExponentialIn>(), 0.5f, 0.03025f, kClose},
        CurveCase{"ExponentialInEndsShort", plain<CCEaseExponentialIn>(), 1.0f, 0.999f, 0},
        CurveCase{"ExponentialOutHalfway", plain<CCEaseExponentialOut>(), 0.5f, 0.96875f, 0},
        CurveCase{"ExponentialOutEndsAtOne", plain<CCEaseExponentialOut>(), 1.0f, 1.0f, 0},
        CurveCase{"ExponentialInOutNeverZero", plain<CCEaseExponentialInOut>(), 0.0f, 0.00048828125f, 0},
        CurveCase{"ExponentialInOutFirstHalf", plain<CCEaseExponentialInOut>(), 0.25f, 0.015625f, 0},
        CurveCase{"ExponentialInOutSecondHalf", plain<CCEaseExponentialInOut>(), 0.75f, 0.984375f, 0},
        CurveCase{"ExponentialInOutNeverOne", plain<CCEaseExponentialInOut>(), 1.0f, 0.99951171875f, 0},
        CurveCase{"SineInTwoThirds", plain<CCEaseSineIn>(), 2.0f / 3, 0.5f, kClose},
        CurveCase{"SineOutOneThird", plain<CCEaseSineOut>(), 1.0f / 3, 0.5f, kClose},
        CurveCase{"SineInOutQuarter", plain<CCEaseSineInOut>(), 0.25f, 0.14644661f, kClose},
        CurveCase{"SineInOutMiddle", plain<CCEaseSineInOut>(), 0.5f, 0.5f, kClose},
        CurveCase{"ElasticBaseIsIdentity", [](CCActionInterval* a) { return CCEaseElastic::create(a, 0.3f); }, 0.3f, 0.3f, 0},
        CurveCase{"ElasticInKeepsZero", elasticIn(0.3f), 0.0f, 0.0f, 0},
        CurveCase{"ElasticInSwingsBelowZero", elasticIn(0.3f), 0.85f, -0.35355339f, kClose},
        CurveCase{"ElasticOutCrossesOneAtAQuarterPeriod", elasticOut(0.3f), 0.075f, 1.0f, kClose},
        CurveCase{"ElasticOutOvershoots", elasticOut(0.3f), 0.15f, 1.35355339f, kClose},
        CurveCase{"ElasticOutKeepsOne", elasticOut(0.3f), 1.0f, 1.0f, 0},
        CurveCase{"ElasticInOutFirstHalf", elasticInOut(0.3f), 0.425f, -0.1767767f, kClose},
        CurveCase{"ElasticInOutSecondHalf", elasticInOut(0.3f), 0.575f, 1.1767767f, kClose},
        CurveCase{"BounceBaseIsIdentity", plain<CCEaseBounce>(), 0.3f, 0.3f, 0},
        CurveCase{"BounceOutFirstArc", plain<CCEaseBounceOut>(), 0.2f, 0.3025f, kClose},
        CurveCase{"BounceOutSecondArc", plain<CCEaseBounceOut>(), 0.5f, 0.765625f, kClose},
        CurveCase{"BounceOutThirdArc", plain<CCEaseBounceOut>(), 0.8f, 0.94f, kClose},
        CurveCase{"BounceOutLastArcEndsAtExactlyOne", plain<CCEaseBounceOut>(), 1.0f, 1.0f, 0},
        CurveCase{"BounceOutStartsAtZero", plain<CCEaseBounceOut>(), 0.0f, 0.0f, 0},
        CurveCase{"BounceIn", plain<CCEaseBounceIn>(), 0.8f, 0.6975f, kClose},
        CurveCase{"BounceInOutFirstHalf", plain<CCEaseBounceInOut>(), 0.25f, 0.1171875f, kClose},
        CurveCase{"BounceInOutSecondHalf", plain<CCEaseBounceInOut>(), 0.75f, 0.8828125f, kClose},
        CurveCase{"BackInPullsBack", plain<CCEaseBackIn>(), 0.5f, -0.0876975f, kClose},
        CurveCase{"BackInEndsAtOne", plain<CCEaseBackIn>(), 1.0f, 1.0f, kClose},
        CurveCase{"BackOutOvershoots", plain<CCEaseBackOut>(), 0.5f, 1.0876975f, kClose},
        CurveCase{"BackInOutFirstHalf", plain<CCEaseBackInOut>(), 0.25f, -0.09968184f, kClose},
        CurveCase{"BackInOutSecondHalf", plain<CCEaseBackInOut>(), 0.75f, 1.09968184f, kClose}),
    [](const ::testing::TestParamInfo<CurveCase>& info) { return info.param.name; });

// The class each reverse yields, with its rate or period.
struct ReverseCase
{
    const char* name;
    MakeEase make;
    // A reference because type_info cannot be copied. The objects typeid names live until the
    // program ends, so it stays valid.
    const std::type_info& reverseType;
    // 0 for an ease that has neither a rate nor a period, matching what parameterOf() returns for
    // it.
    float parameter;
};

void PrintTo(const ReverseCase& c, std::ostream* os)
{
    *os << c.name;
}

class EaseReverseTest : public ActionTest, public ::testing::WithParamInterface<ReverseCase>
{
};

// Finds the number through the two base classes that carry one, so the same check serves the whole
// table. A reverse that lost its base class would yield 0 and fail against a nonzero entry.
float parameterOf(CCActionInterval* pEase)
{
    if (CCEaseRateAction* pRate = dynamic_cast<CCEaseRateAction*>(pEase))
    {
        return pRate->getRate();
    }
    if (CCEaseElastic* pElastic = dynamic_cast<CCEaseElastic*>(pEase))
    {
        return pElastic->getPeriod();
    }
    return 0;
}

TEST_P(EaseReverseTest, WrapsTheReversedInnerAction)
{
    const ReverseCase& c = GetParam();
    CCActionEase* pEase = c.make(RecordingAction::create(2, &log, "inner"));
    CCActionInterval* pReverse = pEase->reverse();
    // typeid of the dereferenced pointer gives the run-time class and needs an exact match; a cast
    // would also accept a subclass.
    ASSERT_EQ(c.reverseType, typeid(*pReverse));
    EXPECT_EQ(c.parameter, parameterOf(pReverse));
    run(pReverse, {0.0f});
    // Stops the test before log[0] is read from an empty log. The second entry is the first
    // update, and its value is left unchecked because some curves do not begin at 0, such as the
    // exponential in-out one.
    ASSERT_EQ(2u, log.size());
    EXPECT_EQ("inner~:start", log[0]);
}

// In and out eases keep their class and invert the rate, 2 to 0.5 and 4 to 0.25, both exact in
// floating point, so plain equality works. In-out curves are symmetrical about their middle, as
// 0.125 at 0.25 and 0.875 at 0.75 show, so they reverse into themselves with the rate unchanged.
// The other in and out classes swap with each other, and the elastic ones hand their period on.
INSTANTIATE_TEST_SUITE_P(
    Reverses, EaseReverseTest,
    ::testing::Values(
        ReverseCase{"Ease", plain<CCActionEase>(), typeid(CCActionEase), 0},
        ReverseCase{"RateInverts", [](CCActionInterval* a) { return CCEaseRateAction::create(a, 4); },
                    typeid(CCEaseRateAction), 0.25f},
        ReverseCase{"InInvertsTheRate", easeIn(2), typeid(CCEaseIn), 0.5f},
        ReverseCase{"OutInvertsTheRate", easeOut(4), typeid(CCEaseOut), 0.25f},
        ReverseCase{"InOutKeepsTheRate", easeInOut(3), typeid(CCEaseInOut), 3},
        ReverseCase{"ExponentialIn", plain<CCEaseExponentialIn>(), typeid(CCEaseExponentialOut), 0},
        ReverseCase{"ExponentialOut", plain<CCEaseExponentialOut>(), typeid(CCEaseExponentialIn), 0},
        ReverseCase{"ExponentialInOut", plain<CCEaseExponentialInOut>(), typeid(CCEaseExponentialInOut), 0},
        ReverseCase{"SineIn", plain<CCEaseSineIn>(), typeid(CCEaseSineOut), 0},
        ReverseCase{"SineOut", plain<CCEaseSineOut>(), typeid(CCEaseSineIn), 0},
        ReverseCase{"SineInOut", plain<CCEaseSineInOut>(), typeid(CCEaseSineInOut), 0},
        ReverseCase{"ElasticIn", elasticIn(0.4f), typeid(CCEaseElasticOut), 0.4f},
        ReverseCase{"ElasticOut", elasticOut(0.4f), typeid(CCEaseElasticIn), 0.4f},
        ReverseCase{"ElasticInOut", elasticInOut(0.4f), typeid(CCEaseElasticInOut), 0.4f},
        ReverseCase{"Bounce", plain<CCEaseBounce>(), typeid(CCEaseBounce), 0},
        ReverseCase{"BounceIn", plain<CCEaseBounceIn>(), typeid(CCEaseBounceOut), 0},
        ReverseCase{"BounceOut", plain<CCEaseBounceOut>(), typeid(CCEaseBounceIn), 0},
        ReverseCase{"BounceInOut", plain<CCEaseBounceInOut>(), typeid(CCEaseBounceInOut), 0},
        ReverseCase{"BackIn", plain<CCEaseBackIn>(), typeid(CCEaseBackOut), 0},
        ReverseCase{"BackOut", plain<CCEaseBackOut>(), typeid(CCEaseBackIn), 0},
        ReverseCase{"BackInOut", plain<CCEaseBackInOut>(), typeid(CCEaseBackInOut), 0}),
    [](const ::testing::TestParamInfo<ReverseCase>& info) { return info.param.name; });

class EaseActionTest : public ActionTest
{
};

TEST_F(EaseActionTest, LastsAsLongAsItsInnerActionAndStopsItFirst)
{
    RecordingAction* pInner = RecordingAction::create(2, &log, "inner");
    CCEaseOut* pEase = CCEaseOut::create(pInner, 2);
    EXPECT_EQ(2.0f, pEase->getDuration());
    EXPECT_EQ(pInner, pEase->getInnerAction());
    // Halfway through the two seconds the inner action gets the square root of 0.5, about
    // 0.707107, and at the end exactly 1 before its stop.
    run(pEase, {0.0f, 1.0f, 1.0f});
    EXPECT_EQ((std::vector<std::string>{"inner:start", "inner:update(0)", "inner:update(0.707107)",
                                        "inner:update(1)", "inner:stop"}),
              log);
    // The ease feeds the inner action through update() and never steps it, so the inner clock
    // stays at 0 even after the end.
    EXPECT_EQ(0.0f, pInner->getElapsed());
}

TEST_F(EaseActionTest, ACopyKeepsTheTagAndHasItsOwnInnerAction)
{
    RecordingAction* pInner = RecordingAction::create(2, &log, "inner");
    CCEaseElasticOut* pEase = CCEaseElasticOut::create(pInner, 0.6f);
    pEase->setTag(5);
    CCEaseElasticOut* pCopy = static_cast<CCEaseElasticOut*>(pEase->copy()->autorelease());
    EXPECT_EQ(5, pCopy->getTag());
    EXPECT_EQ(0.6f, pCopy->getPeriod());
    // A shared inner action would let the original and the copy disturb each other's start state,
    // so the copy must hold another object of the same class.
    EXPECT_NE(pInner, pCopy->getInnerAction());
    CCActionInterval* pCopiedInner = pCopy->getInnerAction();
    EXPECT_EQ(typeid(RecordingAction), typeid(*pCopiedInner));
}

TEST_F(EaseActionTest, RateChangesTakeEffectAtTheNextUpdate)
{
    RecordingAction* pInner = RecordingAction::create(1, &log, "inner");
    CCEaseIn* pEase = CCEaseIn::create(pInner, 2);
    start(pEase);
    pEase->update(0.5f);
    // Changed between two updates at the same time, so only the rate can move the result, from
    // 0.25 to 0.125. A rate remembered from the start would leave 0.25.
    pEase->setRate(3);
    pEase->update(0.5f);
    EXPECT_EQ(0.125f, pInner->lastTime);
}

TEST_F(EaseActionTest, ElasticInOutReplacesAZeroPeriodForGood)
{
    CCEaseElasticInOut* pEase = CCEaseElasticInOut::create(RecordingAction::create(1, &log, "inner"), 0);
    start(pEase);
    // Time 0 is answered without the period, so the zero is still there after this call.
    pEase->update(0);
    EXPECT_EQ(0.0f, pEase->getPeriod());
    pEase->update(0.5f);
    // The replacement is stored in the action, not just used for the one update. The literal is
    // one float step above 0.45f, so comparing with plain 0.45f would fail.
    EXPECT_EQ(0.45000002f, pEase->getPeriod());
    // The reverse is built after the replacement and so takes over the new period, not the 0 given
    // to create().
    EXPECT_EQ(0.45000002f, static_cast<CCEaseElastic*>(pEase->reverse())->getPeriod());
}

TEST_F(EaseActionTest, ThePlainElasticEaseHasNoReverse)
{
    CCEaseElastic* pEase = CCEaseElastic::create(RecordingAction::create(1, &log, "inner"), 0.3f);
    // The base class carries the period but no curve of its own, and leaves the choice of a
    // reverse to its subclasses.
    EXPECT_ENGINE_ASSERT(pEase->reverse(), "Override me");
}

TEST_F(EaseActionTest, ANullInnerActionAsserts)
{
    // Made with new because the initialiser is expected to fail; the test keeps the reference and
    // gives it back below.
    CCEaseIn* pEase = new CCEaseIn();
    EXPECT_ENGINE_ASSERT(pEase->initWithAction(nullptr, 2), "");
    pEase->release();
}

TEST_F(EaseActionTest, ReverseOfAnEasedMoveComesBack)
{
    node->setPosition(CCPoint(5, 0));
    CCEaseIn* pEase = CCEaseIn::create(CCMoveBy::create(1, CCPoint(20, 0)), 2);
    run(pEase, {0.0f, 1.0f});
    // Stopped halfway, because the end would show only that the move returns to 5 and nothing of
    // the curve. The rate of 2 is inverted to 0.5, so half the time covers the square root of 0.5
    // of the way: from 25 back by about 14.14 to 10.86.
    run(pEase->reverse(), {0.0f, 0.5f});
    EXPECT_FLOAT_EQ(25 - 20 * sqrtf(0.5f), node->getPosition().x);
}

} // namespace
