/*
 * Checks the spline actions and the array of control points they follow. The tests build arrays
 * from plain vectors, run an action on the fixture's node and compare its position with the curve,
 * exactly where it should land on a control point without rounding and with a tolerance elsewhere.
 * They cover absolute and relative paths, other movement of the node during the run, reversing and
 * copying. The last group edits the point array itself and looks at its index rules and at who
 * owns the points.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <typeinfo>

#include "ActionTestKit.h"
#include "AssertCatcher.h"
#include "actions/CCCardinalSplineBy.h"
#include "actions/CCCardinalSplineTo.h"
#include "actions/CCCatmullRomBy.h"
#include "actions/CCCatmullRomTo.h"
#include "actions/CCMoveBy.h"
#include "actions/CCPointArray.h"
#include "actions/ccCardinalSplineAt.h"

// Exact comparison and printing of points for the expectations below (found by lookup in
// the point's own namespace; kept to this file).
namespace engine2d {

static bool operator==(const CCPoint& a, const CCPoint& b)
{
    return a.x == b.x && a.y == b.y;
}

static void PrintTo(const CCPoint& p, std::ostream* os)
{
    *os << "(" << p.x << ", " << p.y << ")";
}

} // namespace engine2d

using namespace engine2d;
using namespace actiontest;

namespace {

const float kClose = 1e-4f;

CCPointArray* pointsOf(const std::vector<CCPoint>& points)
{
    CCPointArray* pArray = CCPointArray::create(points.size());
    for (const CCPoint& point : points)
    {
        pArray->addControlPoint(point);
    }
    return pArray;
}

// Reads through the indexed getter, which clamps its index, so the loop has to stop at count;
// going on would repeat the last point.
std::vector<CCPoint> contentsOf(CCPointArray* pArray)
{
    std::vector<CCPoint> points;
    for (unsigned int i = 0; i < pArray->count(); ++i)
    {
        points.push_back(pArray->getControlPointAtIndex(static_cast<int>(i)));
    }
    return points;
}

// The tolerance applies to x and y separately, not to the distance between the points.
MATCHER_P2(IsNear, expected, tolerance, "")
{
    return std::fabs(arg.x - expected.x) <= tolerance && std::fabs(arg.y - expected.y) <= tolerance;
}

// A square walked anticlockwise: A, B, C, D.
std::vector<CCPoint> square()
{
    return {CCPoint(0, 0), CCPoint(10, 0), CCPoint(10, 10), CCPoint(0, 10)};
}

// The time t covers the whole curve. The four points of the square make three segments, so 1/3 is
// the end of the first and 1/6 its middle.
struct SplineCase
{
    const char* name;
    float t;
    CCPoint expected;
};

void PrintTo(const SplineCase& c, std::ostream* os)
{
    *os << c.name;
}

class CatmullRomPositionTest : public ActionTest, public ::testing::WithParamInterface<SplineCase>
{
};

// In the middle of the first segment the four points are A, A, B, C, as the end point is repeated.
// With the weights listed below, x = 10 * 17/32 - 10 * 1/32 = 5 and y = -10 * 1/32 = -0.3125. The
// last segment uses B, C, D, D and bulges the other way, to y = 10 * 34/32 - 10 * 1/32 = 10.3125.
TEST_P(CatmullRomPositionTest, PlacesTheNodeOnTheCurve)
{
    CCCatmullRomTo* pSpline = CCCatmullRomTo::create(1, pointsOf(square()));
    start(pSpline);
    pSpline->update(GetParam().t);
    EXPECT_THAT(node->getPosition(), IsNear(GetParam().expected, kClose));
}

// Segment midpoints with s = 0.25: the weights are -1/32, 17/32, 17/32, -1/32.
INSTANTIATE_TEST_SUITE_P(
    Square, CatmullRomPositionTest,
    ::testing::Values(SplineCase{"StartsOnTheFirstPoint", 0.0f, CCPoint(0, 0)},
                      SplineCase{"PassesTheSecondPointAfterOneSegment", 1.0f / 3, CCPoint(10, 0)},
                      SplineCase{"FirstSegmentRepeatsTheFirstPoint", 1.0f / 6, CCPoint(5, -0.3125f)},
                      SplineCase{"LastSegmentRepeatsTheLastPoint", 5.0f / 6, CCPoint(5, 10.3125f)},
                      SplineCase{"EndsOnTheLastPoint", 1.0f, CCPoint(0, 10)}),
    [](const ::testing::TestParamInfo<SplineCase>& info) { return info.param.name; });

class SplineActionTest : public ActionTest
{
};

// The curve runs from p1 to p2, and p0 and p3 merely shape the tangents. Consecutive segments join
// without a gap because the ends are hit exactly, whatever the tension.
TEST_F(SplineActionTest, SegmentEndsAreTheInnerPoints)
{
    CCPoint p0(-3, 7), p1(1, 2), p2(5, -4), p3(9, 9);
    EXPECT_EQ(p1, ccCardinalSplineAt(p0, p1, p2, p3, 0.2f, 0));
    EXPECT_EQ(p2, ccCardinalSplineAt(p0, p1, p2, p3, 0.2f, 1));
}

TEST_F(SplineActionTest, CardinalSplineByMovesRelativeToTheStart)
{
    node->setPosition(CCPoint(100, 100));
    run(CCCardinalSplineBy::create(1, pointsOf(square()), 0.5f), {0.0f, 0.5f, 0.5f});
    // The last point, (0, 10), is added to the starting position (100, 100).
    EXPECT_EQ(CCPoint(100, 110), node->getPosition());
}

TEST_F(SplineActionTest, AMoveRunningAlongsideShiftsTheWholePath)
{
    CCCatmullRomTo* pSpline = CCCatmullRomTo::create(1, pointsOf(square()));
    CCMoveBy* pMove = CCMoveBy::create(1, CCPoint(30, 0));
    start(pSpline);
    start(pMove);
    // The spline steps before the move in each frame. In the last one it has taken up the 22.5
    // that the move had added so far, and the move then adds its final 7.5, which gives (0, 10) +
    // (30, 0).
    for (float dt : {0.0f, 0.25f, 0.25f, 0.25f, 0.25f})
    {
        frame(pSpline, dt);
        frame(pMove, dt);
    }
    EXPECT_THAT(node->getPosition(), IsNear(CCPoint(30, 10), kClose));
}

// Only a frame in which something else moved the node shifts the spline position.
TEST_F(SplineActionTest, ASingleJumpShiftsOnlyThatFrame)
{
    CCCatmullRomTo* pSpline = CCCatmullRomTo::create(1, pointsOf(square()));
    run(pSpline, {0.0f, 1.0f / 3});
    EXPECT_THAT(node->getPosition(), IsNear(CCPoint(10, 0), kClose));
    node->setPosition(node->getPosition() + CCPoint(50, 0));
    // The time is now 2/3, where the path is at (10, 10); the jump of 50 is added on top. In the
    // following frame nothing else has moved the node, so it is back on the path at (0, 10).
    frame(pSpline, 1.0f / 3);
    EXPECT_THAT(node->getPosition(), IsNear(CCPoint(60, 10), kClose));
    frame(pSpline, 1.0f / 3);
    EXPECT_THAT(node->getPosition(), IsNear(CCPoint(0, 10), kClose));
}

// One point has no segment to divide the time by: the node stays on that point.
TEST_F(SplineActionTest, ASinglePointPlacesTheNodeOnIt)
{
    CCCardinalSplineTo* pTo = CCCardinalSplineTo::create(1, pointsOf({CCPoint(7, 8)}), 0.5f);
    start(pTo);
    for (float dt : {0.0f, 0.3f, 0.3f})
    {
        frame(pTo, dt);
        EXPECT_EQ(CCPoint(7, 8), node->getPosition());
    }
    node->setPosition(CCPoint(1, 1));
    // The relative form adds the point to the start: (1, 1) + (7, 8).
    run(CCCatmullRomBy::create(1, pointsOf({CCPoint(7, 8)})), {0.0f, 0.5f});
    EXPECT_EQ(CCPoint(8, 9), node->getPosition());
}

TEST_F(SplineActionTest, ReverseOfARelativeSplineRetracesItsSteps)
{
    CCCardinalSplineBy* pSpline =
        CCCardinalSplineBy::create(2, pointsOf({CCPoint(0, 0), CCPoint(10, 0), CCPoint(10, 10)}), 0.3f);
    CCCardinalSplineTo* pReverse = static_cast<CCCardinalSplineTo*>(pSpline->reverse());
    ASSERT_EQ(typeid(CCCardinalSplineBy), typeid(*pReverse));
    // Each point, taken from last to first, is given relative to the old end (10, 10): (10, 0)
    // becomes (0, -10) and (0, 0) becomes (-10, -10).
    EXPECT_EQ((std::vector<CCPoint>{CCPoint(0, 0), CCPoint(0, -10), CCPoint(-10, -10)}),
              contentsOf(pReverse->getPoints()));
    EXPECT_EQ(2.0f, pReverse->getDuration());

    run(pSpline, {0.0f, 2.0f});
    // Depends on the run before it, which leaves the node at (10, 10), where the reversed path has
    // to begin.
    run(pReverse, {0.0f, 2.0f});
    EXPECT_EQ(CCPointZero, node->getPosition());
}

TEST_F(SplineActionTest, ReverseOfAnAbsoluteSplineRunsThePointsBackwards)
{
    CCActionInterval* pReverse = CCCatmullRomTo::create(1, pointsOf(square()))->reverse();
    // The reverse is of the general cardinal class, not the Catmull-Rom one, so a caller must not
    // cast it to CCCatmullRomTo.
    ASSERT_EQ(typeid(CCCardinalSplineTo), typeid(*pReverse));
    std::vector<CCPoint> backwards = square();
    std::reverse(backwards.begin(), backwards.end());
    EXPECT_EQ(backwards, contentsOf(static_cast<CCCardinalSplineTo*>(pReverse)->getPoints()));
}

TEST_F(SplineActionTest, ACopyIsOfItsOwnKindAndSharesThePoints)
{
    CCCatmullRomBy* pSpline = CCCatmullRomBy::create(1, pointsOf(square()));
    CCCatmullRomBy* pCopy = static_cast<CCCatmullRomBy*>(pSpline->copy()->autorelease());
    ASSERT_EQ(typeid(CCCatmullRomBy), typeid(*pCopy));
    // The same array object, not an equal one: a later edit of the points through one action is
    // seen by the other.
    EXPECT_EQ(pSpline->getPoints(), pCopy->getPoints());
    node->setPosition(CCPoint(-5, -5));
    run(pCopy, {0.0f, 1.0f});
    EXPECT_EQ(CCPoint(-5, 5), node->getPosition());
}

TEST_F(SplineActionTest, AnEmptyPointArrayAsserts)
{
    // Made with new because init is called directly; nothing else holds it, hence the release at
    // the end.
    CCCardinalSplineTo* pSpline = new CCCardinalSplineTo();
    EXPECT_ENGINE_ASSERT(pSpline->initWithDuration(1, CCPointArray::create(0), 0.5f),
                         "Invalid configuration. It must at least have one control point");
    pSpline->release();
}

class PointArrayTest : public ActionTest
{
};

TEST_F(PointArrayTest, IndexesAreClampedToTheList)
{
    CCPointArray* pPoints = pointsOf({CCPoint(1, 1), CCPoint(2, 2), CCPoint(3, 3)});
    EXPECT_EQ(CCPoint(3, 3), pPoints->getControlPointAtIndex(99));
    EXPECT_EQ(CCPoint(1, 1), pPoints->getControlPointAtIndex(-1));
    // An empty list has no index to clamp to, so the getter answers the zero point.
    EXPECT_EQ(CCPointZero, CCPointArray::create(0)->getControlPointAtIndex(0));
}

TEST_F(PointArrayTest, EditsInsertReplaceAndRemove)
{
    // The values go from 1, 3 to 1, 2, 3, then 1, 2, 3, 4 (an insert at the count appends), then
    // 0, 2, 3, 4, and removing index 2 leaves 0, 2, 4.
    CCPointArray* pPoints = pointsOf({CCPoint(1, 1), CCPoint(3, 3)});
    pPoints->insertControlPoint(CCPoint(2, 2), 1);
    pPoints->insertControlPoint(CCPoint(4, 4), 3);
    pPoints->replaceControlPoint(CCPoint(0, 0), 0);
    pPoints->removeControlPointAtIndex(2);
    EXPECT_EQ((std::vector<CCPoint>{CCPoint(0, 0), CCPoint(2, 2), CCPoint(4, 4)}), contentsOf(pPoints));

    // Indexes outside the list change nothing.
    pPoints->insertControlPoint(CCPoint(9, 9), 4);
    // For replacing and removing, 3 is already outside a list of three, while an insert takes it
    // as an append.
    pPoints->replaceControlPoint(CCPoint(9, 9), 3);
    pPoints->removeControlPointAtIndex(3);
    EXPECT_EQ(3u, pPoints->count());
}

TEST_F(PointArrayTest, ReversingInPlaceLeavesTheMiddlePoint)
{
    CCPointArray* pPoints = pointsOf({CCPoint(1, 1), CCPoint(2, 2), CCPoint(3, 3)});
    // Keeps the address of the stored point, to show that the middle one stays the same object and
    // is not rebuilt.
    const CCPoint* pMiddle = (*pPoints->getControlPoints())[1];
    pPoints->reverseInline();
    EXPECT_EQ((std::vector<CCPoint>{CCPoint(3, 3), CCPoint(2, 2), CCPoint(1, 1)}), contentsOf(pPoints));
    EXPECT_EQ(pMiddle, (*pPoints->getControlPoints())[1]);
}

TEST_F(PointArrayTest, CopiesAndReversesOwnTheirPoints)
{
    CCPointArray* pPoints = pointsOf({CCPoint(1, 1), CCPoint(2, 2)});
    CCPointArray* pCopy = static_cast<CCPointArray*>(pPoints->copy()->autorelease());
    CCPointArray* pReversed = pPoints->reverse();
    // Changes the source after both were made; were the point objects shared, (5, 5) would appear
    // in the copy and in the reverse.
    pPoints->replaceControlPoint(CCPoint(5, 5), 0);
    EXPECT_EQ((std::vector<CCPoint>{CCPoint(1, 1), CCPoint(2, 2)}), contentsOf(pCopy));
    EXPECT_EQ((std::vector<CCPoint>{CCPoint(2, 2), CCPoint(1, 1)}), contentsOf(pReversed));
}

TEST_F(PointArrayTest, SettingTheListTakesItOver)
{
    CCPointArray* pPoints = pointsOf({CCPoint(1, 1)});
    // The array becomes the owner of the vector and of the points in it, so the caller must not
    // delete either.
    pPoints->setControlPoints(new std::vector<CCPoint*>{new CCPoint(4, 4), new CCPoint(5, 5)});
    EXPECT_EQ((std::vector<CCPoint>{CCPoint(4, 4), CCPoint(5, 5)}), contentsOf(pPoints));
    std::vector<CCPoint*>* pOwn = const_cast<std::vector<CCPoint*>*>(pPoints->getControlPoints());
    // Handing the array its own list must leave it intact; freeing the old list before storing the
    // new one would destroy both. The cast is needed because the getter gives a const list.
    pPoints->setControlPoints(pOwn);
    EXPECT_EQ(2u, pPoints->count());
    EXPECT_ENGINE_ASSERT(pPoints->setControlPoints(nullptr), "control points should not be NULL");
}

} // namespace
