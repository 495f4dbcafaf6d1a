/*
 * Checks what the move, rotate, skew, jump, Bezier, scale and blink actions write to a node. One
 * table starts an action on a prepared node and reads a property at a given time; the other runs
 * an action and its reverse and expects the old value back. Rows hold functions that prepare, make
 * and read, so the two test bodies need no action-specific code. The tests after them cover what a
 * row cannot express, such as two actions on one node, a second run, copies and an early stop.
 */
#include <gtest/gtest.h>

#include <functional>
#include <typeinfo>

#include "ActionTestKit.h"
#include "AssertCatcher.h"
#include "actions/CCBezierBy.h"
#include "actions/CCBezierTo.h"
#include "actions/CCBlink.h"
#include "actions/CCJumpBy.h"
#include "actions/CCJumpTo.h"
#include "actions/CCMoveBy.h"
#include "actions/CCMoveTo.h"
#include "actions/CCRotateBy.h"
#include "actions/CCRotateTo.h"
#include "actions/CCScaleBy.h"
#include "actions/CCScaleTo.h"
#include "actions/CCSkewBy.h"
#include "actions/CCSkewTo.h"

using namespace engine2d;
using namespace actiontest;

namespace {

typedef std::function<void(CCNode*)> Prepare;
// Rows hold a Make instead of an action, so the action is created inside the running test and not
// while the table is set up.
typedef std::function<CCActionInterval*()> Make;
typedef std::function<float(CCNode*)> Read;

float readX(CCNode* pNode) { return pNode->getPosition().x; }
float readY(CCNode* pNode) { return pNode->getPosition().y; }
float readRotationX(CCNode* pNode) { return pNode->getRotationX(); }
float readRotationY(CCNode* pNode) { return pNode->getRotationY(); }
float readSkewX(CCNode* pNode) { return pNode->getSkewX(); }
float readSkewY(CCNode* pNode) { return pNode->getSkewY(); }
float readScaleX(CCNode* pNode) { return pNode->getScaleX(); }
float readScaleY(CCNode* pNode) { return pNode->getScaleY(); }
// Four blinks split the run into slices of 0.25, each hidden for its first half. So 0.2 is past
// 0.125 and gives 1, while 0.3 is only 0.05 into the second slice and gives 0.
float readVisible(CCNode* pNode) { return pNode->isVisible() ? 1.0f : 0.0f; }

Prepare at(float x, float y)
{
    return [x, y](CCNode* pNode) { pNode->setPosition(CCPoint(x, y)); };
}

// RotateTo from 350 to 10 goes 20 degrees forward instead of 340 back and ends at 370. From -350
// the target is one full turn away, so the node stays at -350.
Prepare rotatedTo(float degrees)
{
    return [degrees](CCNode* pNode) { pNode->setRotation(degrees); };
}

// SkewTo reduces a start of 200 to 20 on x, modulo 180, but keeps 200 on y, modulo 360. From there
// y takes the short way to 0, which is 160 upwards, and stands at 280 halfway.
Prepare skewedTo(float x, float y)
{
    return [x, y](CCNode* pNode) {
        pNode->setSkewX(x);
        pNode->setSkewY(y);
    };
}

Prepare scaledTo(float s)
{
    return [s](CCNode* pNode) { pNode->setScale(s); };
}

// At t = 0.5 the points of a cubic weigh 1/8, 3/8, 3/8 and 1/8. From the origin, end (100, 0) with
// control points (0, 100) and (100, 100) gives x = 37.5 + 12.5 = 50 and y = 37.5 + 37.5 = 75.
ccBezierConfig bezier(CCPoint end, CCPoint cp1, CCPoint cp2)
{
    ccBezierConfig config;
    config.endPosition = end;
    config.controlPoint_1 = cp1;
    config.controlPoint_2 = cp2;
    return config;
}

struct ValueCase
{
    // Becomes part of the test's name, so it must be unique within its table and hold only
    // letters, digits or underscores.
    const char* name;
    Prepare prepare;
    Make make;
    // Goes straight to update(), so it is a fraction of the run, not seconds.
    float t;
    Read read;
    float expected;
};

void PrintTo(const ValueCase& c, std::ostream* os)
{
    *os << c.name;
}

class TransformValueTest : public ActionTest, public ::testing::WithParamInterface<ValueCase>
{
};

TEST_P(TransformValueTest, WritesTheValueOfTheGivenTime)
{
    const ValueCase& c = GetParam();
    c.prepare(node);
    CCActionInterval* pAction = c.make();
    start(pAction);
    pAction->update(c.t);
    EXPECT_FLOAT_EQ(c.expected, c.read(node));
}

// A real function that does nothing, because calling an empty std::function would throw.
Prepare nothing = [](CCNode*) {};

// With two jumps in the run, t = 0.25 is the top of the first arc, so y is 50, and t = 0.5 is the
// landing between them, so y is 0. BezierTo reads its points as absolute: from (10, 10) the x
// offsets are -10, 90 and 90, so x = 10 - 3.75 + 33.75 + 11.25 = 51.25.
INSTANTIATE_TEST_SUITE_P(
    Table, TransformValueTest,
    ::testing::Values(
        ValueCase{"MoveByHalfway", at(10, 10), [] { return CCMoveBy::create(1, CCPoint(100, 50)); }, 0.5f, readY, 35},
        ValueCase{"MoveToQuarter", at(10, 10), [] { return CCMoveTo::create(1, CCPoint(110, 10)); }, 0.25f, readX, 35},
        ValueCase{"RotateToTurnsTheShortWay", rotatedTo(350), [] { return CCRotateTo::create(1, 10); }, 1.0f,
                  readRotationX, 370},
        ValueCase{"RotateToSameDirectionDoesNotTurn", rotatedTo(-350), [] { return CCRotateTo::create(1, 10); }, 1.0f,
                  readRotationY, -350},
        ValueCase{"RotateToReducesTheStart", rotatedTo(720), [] { return CCRotateTo::create(1, 90); }, 0.0f,
                  readRotationX, 0},
        ValueCase{"RotateByIsNotReduced", rotatedTo(720), [] { return CCRotateBy::create(1, 90); }, 0.5f,
                  readRotationX, 765},
        ValueCase{"RotateByTwoAxes", nothing, [] { return CCRotateBy::create(1, 90, -30); }, 0.5f, readRotationY,
                  -15},
        ValueCase{"SkewToReducesXModuloHalfATurn", skewedTo(200, 0), [] { return CCSkewTo::create(1, 0, 0); }, 0.0f,
                  readSkewX, 20},
        ValueCase{"SkewToReducesYModuloAFullTurn", skewedTo(0, 200), [] { return CCSkewTo::create(1, 0, 0); }, 0.5f,
                  readSkewY, 280},
        ValueCase{"SkewBy", skewedTo(10, 0), [] { return CCSkewBy::create(1, 30, 0); }, 0.5f, readSkewX, 25},
        ValueCase{"JumpAtQuarterIsAtTheTop", nothing, [] { return CCJumpBy::create(1, CCPoint(100, 0), 50, 2); },
                  0.25f, readY, 50},
        ValueCase{"JumpAtHalfIsOnThePath", nothing, [] { return CCJumpBy::create(1, CCPoint(100, 0), 50, 2); }, 0.5f,
                  readY, 0},
        ValueCase{"JumpMovesAlong", nothing, [] { return CCJumpBy::create(1, CCPoint(100, 0), 50, 2); }, 0.5f, readX,
                  50},
        ValueCase{"JumpToAddsTheArcToTheSlope", nothing, [] { return CCJumpTo::create(1, CCPoint(100, 20), 10, 1); },
                  0.5f, readY, 20},
        ValueCase{"BezierByX", nothing,
                  [] { return CCBezierBy::create(1, bezier(CCPoint(100, 0), CCPoint(0, 100), CCPoint(100, 100))); },
                  0.5f, readX, 50},
        ValueCase{"BezierByY", nothing,
                  [] { return CCBezierBy::create(1, bezier(CCPoint(100, 0), CCPoint(0, 100), CCPoint(100, 100))); },
                  0.5f, readY, 75},
        ValueCase{"BezierToX", at(10, 10),
                  [] { return CCBezierTo::create(1, bezier(CCPoint(100, 0), CCPoint(0, 100), CCPoint(100, 100))); },
                  0.5f, readX, 51.25f},
        ValueCase{"BezierToY", at(10, 10),
                  [] { return CCBezierTo::create(1, bezier(CCPoint(100, 0), CCPoint(0, 100), CCPoint(100, 100))); },
                  0.5f, readY, 76.25f},
        ValueCase{"ScaleTo", scaledTo(1), [] { return CCScaleTo::create(1, 3); }, 0.5f, readScaleX, 2},
        ValueCase{"ScaleToTwoAxes", scaledTo(1), [] { return CCScaleTo::create(1, 2, 4); }, 0.5f, readScaleY, 2.5f},
        ValueCase{"ScaleByMultiplies", scaledTo(1.5f), [] { return CCScaleBy::create(1, 2); }, 1.0f, readScaleX, 3},
        ValueCase{"BlinkHiddenAtStart", nothing, [] { return CCBlink::create(1, 4); }, 0.0f, readVisible, 0},
        ValueCase{"BlinkShownPastAnEighth", nothing, [] { return CCBlink::create(1, 4); }, 0.2f, readVisible, 1},
        ValueCase{"BlinkHiddenAgainAtAQuarter", nothing, [] { return CCBlink::create(1, 4); }, 0.3f, readVisible,
                  0}),
    [](const ::testing::TestParamInfo<ValueCase>& info) { return info.param.name; });

// Running the reverse from where the action ended brings the node back.
struct ReverseCase
{
    const char* name;
    Make make;
    Read read;
};

void PrintTo(const ReverseCase& c, std::ostream* os)
{
    *os << c.name;
}

class TransformReverseTest : public ActionTest, public ::testing::WithParamInterface<ReverseCase>
{
};

TEST_P(TransformReverseTest, ReverseUndoesTheChange)
{
    const ReverseCase& c = GetParam();
    node->setPosition(CCPoint(10, 20));
    node->setScale(1.5f);
    float before = c.read(node);
    CCActionInterval* pAction = c.make();
    run(pAction, {0.0f, 1.0f});
    EXPECT_NE(before, c.read(node));
    // Asked for only after the first run, since the way back for MoveTo, JumpTo and BezierTo
    // depends on where they started.
    run(pAction->reverse(), {0.0f, 1.0f});
    EXPECT_FLOAT_EQ(before, c.read(node));
}

INSTANTIATE_TEST_SUITE_P(
    Table, TransformReverseTest,
    ::testing::Values(
        ReverseCase{"MoveBy", [] { return CCMoveBy::create(1, CCPoint(30, -40)); }, readY},
        ReverseCase{"MoveTo", [] { return CCMoveTo::create(1, CCPoint(30, -40)); }, readX},
        ReverseCase{"RotateBy", [] { return CCRotateBy::create(1, 45, 30); }, readRotationY},
        ReverseCase{"SkewBy", [] { return CCSkewBy::create(1, 15, 25); }, readSkewY},
        ReverseCase{"JumpBy", [] { return CCJumpBy::create(1, CCPoint(30, 40), 10, 3); }, readY},
        ReverseCase{"JumpTo", [] { return CCJumpTo::create(1, CCPoint(30, 40), 10, 3); }, readX},
        ReverseCase{"BezierBy",
                    [] { return CCBezierBy::create(1, bezier(CCPoint(60, 20), CCPoint(0, 50), CCPoint(60, 50))); },
                    readX},
        ReverseCase{"BezierTo",
                    [] { return CCBezierTo::create(1, bezier(CCPoint(60, 80), CCPoint(0, 50), CCPoint(60, 50))); },
                    readY},
        ReverseCase{"ScaleBy", [] { return CCScaleBy::create(1, 2); }, readScaleX}),
    [](const ::testing::TestParamInfo<ReverseCase>& info) { return info.param.name; });

class TransformActionTest : public ActionTest
{
};

TEST_F(TransformActionTest, AbsoluteActionsHaveNoReverse)
{
    // MoveTo, JumpTo and BezierTo can be reversed, but these three assert. The element type is
    // spelled out because the pointers in the list differ in type.
    for (CCActionInterval* pAction : std::vector<CCActionInterval*>{
             CCRotateTo::create(1, 10), CCSkewTo::create(1, 10, 10), CCScaleTo::create(1, 2)})
    {
        EXPECT_ENGINE_ASSERT(pAction->reverse(), "CCIntervalAction: reverse not implemented.");
    }
}

// Each move has to add its own change to the current position. If each wrote its start plus its
// own progress, pUp as the last writer would leave the node at (5, 105).
TEST_F(TransformActionTest, TwoMovesOnOneNodeAddUp)
{
    CCMoveBy* pRight = CCMoveBy::create(1, CCPoint(100, 0));
    CCMoveBy* pUp = CCMoveBy::create(1, CCPoint(0, 100));
    node->setPosition(CCPoint(5, 5));
    start(pRight);
    start(pUp);
    for (float dt : {0.0f, 0.25f, 0.25f, 0.5f})
    {
        frame(pRight, dt);
        frame(pUp, dt);
    }
    EXPECT_TRUE(node->getPosition().equals(CCPoint(105, 105)));
}

TEST_F(TransformActionTest, AJumpAddsUpWithAMove)
{
    CCJumpBy* pJump = CCJumpBy::create(1, CCPoint(0, 0), 20, 1);
    CCMoveBy* pMove = CCMoveBy::create(1, CCPoint(40, 0));
    start(pJump);
    start(pMove);
    for (float dt : {0.0f, 0.5f})
    {
        frame(pJump, dt);
        frame(pMove, dt);
    }
    EXPECT_TRUE(node->getPosition().equals(CCPoint(20, 20)));
}

// The offset must be worked out anew at each start: keeping (50, 60) from the first run would end
// the second at (30, 60).
TEST_F(TransformActionTest, JumpToAimsAtTheSameEndFromEveryStart)
{
    CCJumpTo* pJump = CCJumpTo::create(1, CCPoint(50, 60), 10, 2);
    run(pJump, {0.0f, 1.0f});
    node->setPosition(CCPoint(-20, 0));
    run(pJump, {0.0f, 1.0f});
    EXPECT_TRUE(node->getPosition().equals(CCPoint(50, 60)));
}

// The originals run first, so each has already met a start position when it is copied. The curve's
// copy must aim at (70, 80), not at the offset (65, 75) travelled from (5, 5).
TEST_F(TransformActionTest, CopiesOfAbsolutePathsAimAtTheSameEnd)
{
    CCBezierTo* pBezier = CCBezierTo::create(1, bezier(CCPoint(70, 80), CCPoint(0, 10), CCPoint(10, 0)));
    CCJumpTo* pJump = CCJumpTo::create(1, CCPoint(-30, 40), 10, 2);
    node->setPosition(CCPoint(5, 5));
    run(pBezier, {0.0f, 1.0f});
    run(pJump, {0.0f, 1.0f});

    node->setPosition(CCPoint(100, 100));
    run(static_cast<CCActionInterval*>(pBezier->copy()->autorelease()), {0.0f, 1.0f});
    EXPECT_TRUE(node->getPosition().equals(CCPoint(70, 80)));
    run(static_cast<CCActionInterval*>(pJump->copy()->autorelease()), {0.0f, 1.0f});
    EXPECT_TRUE(node->getPosition().equals(CCPoint(-30, 40)));
}

TEST_F(TransformActionTest, CopyOfSkewByKeepsTheDeltas)
{
    CCSkewBy* pSkew = CCSkewBy::create(1, 12, -7);
    run(pSkew, {0.0f, 1.0f});
    skewedTo(1, 2)(node);
    CCActionInterval* pCopy = static_cast<CCActionInterval*>(pSkew->copy()->autorelease());
    ASSERT_EQ(typeid(CCSkewBy), typeid(*pCopy));
    run(pCopy, {0.0f, 1.0f});
    // The deltas are added to the skew set just before: 1 + 12 = 13 and 2 - 7 = -5.
    EXPECT_FLOAT_EQ(13, node->getSkewX());
    EXPECT_FLOAT_EQ(-5, node->getSkewY());
}

TEST_F(TransformActionTest, ScaleByReverseStartedAtTheEndReturnsToTheStart)
{
    node->setScale(1.5f);
    CCScaleBy* pScale = CCScaleBy::create(1, 2);
    run(pScale, {0.0f, 1.0f});
    EXPECT_FLOAT_EQ(3, node->getScaleX());
    run(pScale->reverse(), {0.0f, 1.0f});
    EXPECT_FLOAT_EQ(1.5f, node->getScaleY());
}

TEST_F(TransformActionTest, BlinkRestoresTheVisibilityItStartedWith)
{
    CCBlink* pBlink = CCBlink::create(1, 4);
    std::vector<bool> shown;
    start(pBlink);
    // These add up to 0, 0.2, 0.3 and 1. The end falls on a slice boundary, where blinking alone
    // would hide the node, so the last true comes from restoring the starting visibility.
    for (float dt : {0.0f, 0.2f, 0.1f, 0.7f})
    {
        frame(pBlink, dt);
        shown.push_back(node->isVisible());
    }
    EXPECT_EQ((std::vector<bool>{false, true, false, true}), shown);

    // Starting hidden and stopping during a shown phase proves that stop() restores the old state
    // and does not just make the node visible.
    node->setVisible(false);
    pBlink = CCBlink::create(1, 4);
    run(pBlink, {0.0f, 0.2f});
    EXPECT_TRUE(node->isVisible());
    pBlink->stop();
    EXPECT_FALSE(node->isVisible());
}

} // namespace
