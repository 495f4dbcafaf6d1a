/*
 * Checks how lines and segments given by the point pairs A, B and C, D meet. ccpLineIntersect
 * treats both as endless and returns the crossing as a fraction s along AB and t along CD;
 * ccpSegmentIntersect accepts only a meeting within both extents; ccpIntersectPoint returns the
 * point itself, or the origin when there is none. The tables set crossing, parallel, coincident
 * and zero-length input side by side.
 */
#include <gtest/gtest.h>

#include "support/CCPointExtension.h"

using namespace engine2d;

namespace {

TEST(LineIntersectTest, CrossingLinesGiveBothParameters)
{
    float s = -1;
    float t = -1;
    // The lines cross at (1, 0), halfway along both pairs.
    ASSERT_TRUE(ccpLineIntersect(CCPoint(0, 0), CCPoint(2, 0), CCPoint(1, -1), CCPoint(1, 1), &s, &t));
    EXPECT_FLOAT_EQ(0.5f, s);
    EXPECT_FLOAT_EQ(0.5f, t);

    // The crossing at (4, 0) lies four lengths of AB from A. The result is still true, as the
    // parameters are not limited to 0..1.
    ASSERT_TRUE(ccpLineIntersect(CCPoint(0, 0), CCPoint(1, 0), CCPoint(4, -2), CCPoint(4, 2), &s, &t));
    EXPECT_FLOAT_EQ(4, s);
    EXPECT_FLOAT_EQ(0.5f, t);
}

TEST(LineIntersectTest, DegenerateParallelAndCoincidentLines)
{
    struct Case { const char* name; CCPoint A, B, C, D; bool result; };
    // Two equal points give no direction, so the result is false. Coincident lines count as
    // meeting even where the given stretches are apart, such as 0..1 and 5..6; the segment test
    // below refuses that same input.
    const Case cases[] = {
        { "A equals B", CCPoint(1, 1), CCPoint(1, 1), CCPoint(0, 0), CCPoint(1, 0), false },
        { "C equals D", CCPoint(0, 0), CCPoint(1, 0), CCPoint(2, 2), CCPoint(2, 2), false },
        { "parallel, distinct", CCPoint(0, 0), CCPoint(1, 0), CCPoint(0, 1), CCPoint(1, 1), false },
        { "same line twice", CCPoint(0, 0), CCPoint(1, 1), CCPoint(0, 0), CCPoint(1, 1), true },
        { "coincident, disjoint", CCPoint(0, 0), CCPoint(1, 0), CCPoint(5, 0), CCPoint(6, 0), true },
    };
    for (const Case& c : cases)
    {
        float s = 0;
        float t = 0;
        EXPECT_EQ(c.result, ccpLineIntersect(c.A, c.B, c.C, c.D, &s, &t)) << c.name;
    }
}

TEST(LineIntersectTest, DegenerateLineLeavesOutputsUntouched)
{
    // Two different values show a write to either output, and a swap as well.
    float s = 7;
    float t = 9;
    EXPECT_FALSE(ccpLineIntersect(CCPoint(1, 1), CCPoint(1, 1), CCPoint(0, 0), CCPoint(1, 0), &s, &t));
    EXPECT_EQ(7.f, s);
    EXPECT_EQ(9.f, t);
}

TEST(LineIntersectTest, SegmentsMustMeetWithinBothExtents)
{
    struct Case { const char* name; CCPoint A, B, C, D; bool meet; };
    // Touching ends count as meeting. In the first extended case the crossing is at s = 2, past B;
    // in the second CD would reach y = 0 only at t = -0.5. In the containing case CD runs
    // backwards and neither of its ends lies on AB, so looking only for C or D within AB would
    // miss it.
    const Case cases[] = {
        { "crossing", CCPoint(0, 0), CCPoint(2, 2), CCPoint(0, 2), CCPoint(2, 0), true },
        { "touching at an end", CCPoint(0, 0), CCPoint(1, 0), CCPoint(1, 0), CCPoint(1, 5), true },
        { "meet only when extended", CCPoint(0, 0), CCPoint(1, 0), CCPoint(2, -1), CCPoint(2, 1), false },
        { "meet only when CD is extended", CCPoint(0, 0), CCPoint(4, 0), CCPoint(2, 1), CCPoint(2, 3), false },
        { "parallel", CCPoint(0, 0), CCPoint(1, 0), CCPoint(0, 1), CCPoint(1, 1), false },
        { "collinear, overlapping", CCPoint(0, 0), CCPoint(4, 0), CCPoint(3, 0), CCPoint(6, 0), true },
        { "collinear, containing", CCPoint(1, 1), CCPoint(2, 2), CCPoint(5, 5), CCPoint(0, 0), true },
        { "collinear, end to end", CCPoint(0, 0), CCPoint(1, 0), CCPoint(2, 0), CCPoint(1, 0), true },
        { "collinear, apart", CCPoint(0, 0), CCPoint(1, 0), CCPoint(5, 0), CCPoint(6, 0), false },
        { "collinear, apart behind", CCPoint(0, 0), CCPoint(1, 1), CCPoint(-3, -3), CCPoint(-2, -2), false },
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.meet, ccpSegmentIntersect(c.A, c.B, c.C, c.D)) << c.name;
    }
}

TEST(LineIntersectTest, IntersectPointOrOriginWhenNone)
{
    CCPoint crossing = ccpIntersectPoint(CCPoint(0, 0), CCPoint(2, 2), CCPoint(0, 2), CCPoint(2, 0));
    EXPECT_FLOAT_EQ(1, crossing.x);
    EXPECT_FLOAT_EQ(1, crossing.y);
    // The origin stands for no single crossing, but it can also be a real one, so callers that
    // must tell them apart need one of the tests returning a bool.
    EXPECT_TRUE(ccpIntersectPoint(CCPoint(0, 0), CCPoint(1, 0), CCPoint(0, 1), CCPoint(1, 1)).equals(CCPointZero));
    EXPECT_TRUE(ccpIntersectPoint(CCPoint(3, 3), CCPoint(3, 3), CCPoint(0, 1), CCPoint(1, 1)).equals(CCPointZero));
}

} // namespace
