/*
 * Checks the helpers that turn a path of points into a triangle strip of a given stroke width,
 * along with line intersection and rounding up to a power of two. Each path point i yields the
 * vertex pair 2i and 2i + 1, half a stroke to either side of the path. The stroke tests cover
 * ends, a corner, a reversal and a strip built in two calls.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "support/CCPointExtension.h"
#include "support/CCVertex.h"
#include "support/ccUtils.h"

using namespace engine2d;

namespace {

const float kTolerance = 1e-5f;

void expectVertexNear(float x, float y, const ccVertex2F& vertex)
{
    EXPECT_NEAR(x, vertex.x, kTolerance);
    EXPECT_NEAR(y, vertex.y, kTolerance);
}

TEST(NextPOTTest, SmallestPowerOfTwoNotBelow)
{
    // Zero stays zero and does not become 1. 0x80000000 is the highest power of two in 32 bits, so
    // the table goes no further.
    struct Case { unsigned int x; unsigned int expected; };
    const Case cases[] = {
        { 0, 0 }, { 1, 1 }, { 2, 2 }, { 3, 4 }, { 4, 4 }, { 5, 8 },
        { 1000, 1024 }, { 1024, 1024 }, { 1025, 2048 },
        { 0x80000000u, 0x80000000u }, { 0x40000001u, 0x80000000u },
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.expected, ccNextPOT(c.x)) << c.x;
    }
}

TEST(VertexLineIntersectTest, ParameterAlongTheFirstLine)
{
    float t = -1;
    ASSERT_TRUE(ccVertexLineIntersect(0, 0, 4, 0, 1, -1, 1, 1, &t));
    EXPECT_NEAR(0.25f, t, kTolerance);
    // The lines are not limited to their end points: y = 3 lies beyond the first line's end at y =
    // 2, which gives t = 3 / 2 = 1.5. Parallel lines, and a line whose two points coincide, have
    // no answer.
    ASSERT_TRUE(ccVertexLineIntersect(0, 0, 0, 2, -1, 3, 1, 3, &t));
    EXPECT_NEAR(1.5f, t, kTolerance);
    EXPECT_FALSE(ccVertexLineIntersect(0, 0, 4, 0, 0, 1, 4, 1, &t));
    EXPECT_FALSE(ccVertexLineIntersect(1, 1, 1, 1, 0, 1, 4, 1, &t));
    EXPECT_FALSE(ccVertexLineIntersect(0, 0, 4, 0, 2, 2, 2, 2, &t));
}

TEST(VertexStrokeTest, StraightSegmentBecomesARectangleStrip)
{
    CCPoint points[] = { CCPoint(0, 0), CCPoint(10, 0) };
    ccVertex2F vertices[4];
    ccVertexLineToPolygon(points, 2, vertices, 0, 2);
    expectVertexNear(0, -1, vertices[0]);
    expectVertexNear(0, 1, vertices[1]);
    expectVertexNear(10, -1, vertices[2]);
    expectVertexNear(10, 1, vertices[3]);
}

TEST(VertexStrokeTest, FewerThanTwoPointsWriteNothing)
{
    CCPoint points[] = { CCPoint(3, 3) };
    // The value 7 marks untouched memory, so any write for a count of 1 or 0 would show.
    ccVertex2F vertices[2] = { vertex2(7, 7), vertex2(7, 7) };
    ccVertexLineToPolygon(points, 2, vertices, 0, 1);
    ccVertexLineToPolygon(points, 2, vertices, 0, 0);
    expectVertexNear(7, 7, vertices[0]);
    expectVertexNear(7, 7, vertices[1]);
}

TEST(VertexStrokeTest, RightAngleCornerIsMitredAlongTheBisector)
{
    CCPoint points[] = { CCPoint(0, 0), CCPoint(10, 0), CCPoint(10, 10) };
    ccVertex2F vertices[6];
    ccVertexLineToPolygon(points, 2, vertices, 0, 3);
    // 90 degrees lies between the sharp and the straight limits: offset along the
    // normalised bisector (-1, 1) / sqrt(2), times the half stroke. The bisector points
    // inwards, so the pair is swapped to keep the outer corner on the side of vertex 0.
    const float h = 1 / std::sqrt(2.f);
    expectVertexNear(0, -1, vertices[0]);
    expectVertexNear(0, 1, vertices[1]);
    expectVertexNear(10 + h, -h, vertices[2]);
    expectVertexNear(10 - h, h, vertices[3]);
    // The last point has no following segment, so it is offset across the final one, which runs
    // along y: x = 10 + 1 and 10 - 1.
    expectVertexNear(11, 10, vertices[4]);
    expectVertexNear(9, 10, vertices[5]);
}

TEST(VertexStrokeTest, HairpinTurnIsWidenedAcrossTheSegment)
{
    // The path turns straight back; (1, 4) is a direction whose normalised self dot
    // product rounds above 1.
    CCPoint points[] = { CCPoint(0, 0), CCPoint(1, 4), CCPoint(0, 0) };
    ccVertex2F vertices[6];
    ccVertexLineToPolygon(points, 2, vertices, 0, 3);
    CCPoint widening = CCPoint(vertices[2].x, vertices[2].y) - points[1];
    // The offset must be perpendicular to the segment and half a stroke long. A NaN in the vertex
    // would fail both checks too.
    EXPECT_NEAR(0, ccpDot(widening, ccpNormalize(CCPoint(1, 4))), kTolerance);
    EXPECT_NEAR(1, ccpLength(widening), kTolerance);
}

TEST(VertexStrokeTest, OffsetExtendsAnExistingStrip)
{
    CCPoint points[] = { CCPoint(0, 0), CCPoint(10, 0), CCPoint(20, 0), CCPoint(30, 0) };
    ccVertex2F whole[8];
    ccVertexLineToPolygon(points, 4, whole, 0, 4);

    ccVertex2F extended[8];
    ccVertexLineToPolygon(points, 4, extended, 0, 2);
    // The offset counts points, not vertices: starting at point 2 fills vertices 4 to 7 and leaves
    // the first four alone. The path is straight, so point 1 gets the same offset as an end point
    // in the first call as it does in the middle of the whole strip.
    ccVertexLineToPolygon(points, 4, extended, 2, 2);
    for (int i = 0; i < 8; ++i)
    {
        expectVertexNear(whole[i].x, whole[i].y, extended[i]);
    }
    expectVertexNear(30, -2, whole[6]);
    expectVertexNear(30, 2, whole[7]);
}

} // namespace
