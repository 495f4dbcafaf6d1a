/*
 * Checks the size and rectangle arithmetic of the geometry types. Rectangles are closed: a point
 * on an edge counts as inside, and two rectangles that share just an edge or a corner intersect.
 * Each test builds its own values, so no state passes from one to the next.
 */
#include <gtest/gtest.h>

#include "cocoa/CCGeometry.h"

using namespace engine2d;

namespace {

TEST(SizeTest, EqualsWithinFloatEpsilonAndAddition)
{
    // In float, 2 + 1e-8f rounds back to 2, where the step is about 2.4e-7; the 0.0001 in the next
    // check is far beyond the epsilon.
    EXPECT_TRUE(CCSize(2, 3).equals(CCSize(2 + 1e-8f, 3)));
    EXPECT_FALSE(CCSize(2, 3).equals(CCSize(2, 3.0001f)));
    CCSize sum = CCSize(2, 3) + CCSize(4, 5);
    EXPECT_TRUE(sum.equals(CCSize(6, 8)));
    sum.setSize(1, 1);
    EXPECT_TRUE(sum.equals(CCSize(1, 1)));
}

TEST(RectTest, EdgesAndMidpoints)
{
    // The odd height shows that the midpoint keeps its half: 20 + 41 / 2 = 40.5.
    CCRect rect(10, 20, 30, 41);
    EXPECT_EQ(10.f, rect.getMinX());
    EXPECT_EQ(25.f, rect.getMidX());
    EXPECT_EQ(40.f, rect.getMaxX());
    EXPECT_EQ(20.f, rect.getMinY());
    EXPECT_EQ(40.5f, rect.getMidY());
    EXPECT_EQ(61.f, rect.getMaxY());
    EXPECT_TRUE(CCRectZero.equals(CCRect()));
    rect.setRect(1, 2, 3, 4);
    EXPECT_TRUE(rect.equals(CCRectMake(1, 2, 3, 4)));
    EXPECT_FALSE(rect.equals(CCRect(1, 2, 3, 4.001f)));
}

TEST(RectTest, ContainsPointIncludesEdges)
{
    const CCRect rect(0, 0, 10, 10);
    struct Case { CCPoint point; bool inside; };
    const Case cases[] = {
        { CCPoint(10, 10), true },
        { CCPoint(0, 5), true },
        { CCPoint(0, 0), true },
        { CCPoint(5, 5), true },
        { CCPoint(10.001f, 5), false },
        { CCPoint(5, -0.001f), false },
        { CCPoint(-1, -1), false },
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.inside, rect.containsPoint(c.point)) << c.point.x << "," << c.point.y;
    }
}

TEST(RectTest, IntersectsIncludesTouchingEdgesAndCorners)
{
    const CCRect rect(0, 0, 10, 10);
    struct Case { CCRect other; bool intersects; };
    const Case cases[] = {
        { CCRect(10, 0, 5, 5), true },
        { CCRect(10, 10, 5, 5), true },
        { CCRect(-5, -5, 5, 5), true },
        { CCRect(2, 2, 2, 2), true },
        { CCRect(-5, -5, 30, 30), true },
        { CCRect(10.5f, 0, 5, 5), false },
        { CCRect(0, 10.5f, 5, 5), false },
        { CCRect(-6, 0, 5, 5), false },
        { CCRect(0, -6, 5, 5), false },
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.intersects, rect.intersectsRect(c.other)) << c.other.origin.x << "," << c.other.origin.y;
        // Intersection has to be symmetric, so each row is also asked with the two rectangles
        // swapped.
        EXPECT_EQ(c.intersects, c.other.intersectsRect(rect)) << c.other.origin.x << "," << c.other.origin.y;
    }
}

} // namespace
