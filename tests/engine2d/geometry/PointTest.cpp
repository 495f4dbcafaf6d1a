/*
 * Checks the CCPoint methods and the free ccp functions for equality, arithmetic, products, angles
 * and clamping. Where an operation exists in both forms, the tests often run both on the same
 * input so that they stay in step. Angles are in radians and grow counter-clockwise. Results are
 * compared component by component with a small tolerance, except where an exact value is the point
 * of the test.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "AssertCatcher.h"
#include "cocoa/CCGeometry.h"
#include "support/CCPointExtension.h"

using namespace engine2d;

namespace {

const float kPi = 3.14159265f;
// Floats near 11, the largest coordinate compared with it, are about 9.5e-7 apart, so a result
// there may be off by one step at most.
const float kTolerance = 1e-6f;

void expectPointNear(const CCPoint& expected, const CCPoint& actual)
{
    EXPECT_NEAR(expected.x, actual.x, kTolerance);
    EXPECT_NEAR(expected.y, actual.y, kTolerance);
}

TEST(PointEqualityTest, EqualsAllowsLessThanFloatEpsilonPerComponent)
{
    struct Case { CCPoint a; CCPoint b; bool equal; };
    // The limit is strict: a difference of exactly FLT_EPSILON, about 1.19e-7, already counts as
    // unequal, while 1e-8 does not.
    const Case cases[] = {
        { CCPoint(0, 0), CCPoint(1e-8f, 0), true },
        { CCPoint(0, 0), CCPoint(0, -1e-8f), true },
        { CCPoint(0, 0), CCPoint(1e-6f, 0), false },
        { CCPoint(0, 0), CCPoint(0, 1e-6f), false },
        { CCPoint(0, 0), CCPoint(FLT_EPSILON, 0), false },
        { CCPoint(5, 7), CCPoint(5, 7), true },
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.equal, c.a.equals(c.b)) << c.b.x << "," << c.b.y;
        // Repeated with the points exchanged, because equality has to be symmetric.
        EXPECT_EQ(c.equal, c.b.equals(c.a)) << c.b.x << "," << c.b.y;
    }
}

TEST(PointEqualityTest, FuzzyEqualsIncludesTheBounds)
{
    // Each component is tested on its own: (1, 1) is about 1.41 away from the origin and still
    // matches with a variance of 1.
    EXPECT_TRUE(CCPoint(0, 0).fuzzyEquals(CCPoint(1, 1), 1));
    EXPECT_TRUE(ccpFuzzyEqual(CCPoint(0, 0), CCPoint(-1, 1), 1));
    EXPECT_FALSE(CCPoint(0, 0).fuzzyEquals(CCPoint(1.5f, 0), 1));
    EXPECT_FALSE(ccpFuzzyEqual(CCPoint(0, 0), CCPoint(0, -1.5f), 1));
}

TEST(PointArithmeticTest, OperatorsAndConversions)
{
    CCPoint a(3, 4);
    CCPoint b(1, -2);
    expectPointNear(CCPoint(4, 2), a + b);
    expectPointNear(CCPoint(2, 6), a - b);
    expectPointNear(CCPoint(-3, -4), -a);
    expectPointNear(CCPoint(6, 8), a * 2);
    expectPointNear(CCPoint(1.5f, 2), a / 2);
    expectPointNear(CCPoint(7, 9), CCPoint(CCSize(7, 9)));
    expectPointNear(CCPoint(7, 9), ccpFromSize(CCSize(7, 9)));
    CCSize fromPoint(a);
    EXPECT_EQ(3.f, fromPoint.width);
    EXPECT_EQ(4.f, fromPoint.height);
}

TEST(PointArithmeticTest, DivisionByZeroAsserts)
{
    EXPECT_ENGINE_ASSERT(CCPoint(1, 1) / 0.f, "CCPoint division by 0.");
}

TEST(PointArithmeticTest, VectorProducts)
{
    CCPoint a(3, 4);
    CCPoint b(1, -2);
    // 3 * 1 + 4 * -2 = -5 for the dot product, and 3 * -2 - 4 * 1 = -10 for the cross product.
    EXPECT_FLOAT_EQ(-5, a.dot(b));
    EXPECT_FLOAT_EQ(-5, ccpDot(a, b));
    EXPECT_FLOAT_EQ(-10, a.cross(b));
    expectPointNear(CCPoint(-4, 3), a.getPerp());
    expectPointNear(CCPoint(-4, 3), ccpPerp(a));
    // rotate multiplies the points as complex numbers: (3 * 1 - 4 * -2, 3 * -2 + 4 * 1) = (11,
    // -2). The result is also scaled by the length of b, as b is not a unit vector.
    expectPointNear(CCPoint(11, -2), a.rotate(b));
    expectPointNear(CCPoint(3, -8), ccpCompMult(a, b));
    expectPointNear(CCPoint(2, 1), ccpMidpoint(a, b));
    EXPECT_FLOAT_EQ(5, ccpLength(a));
    // The difference is (2, 6), so the distance is the root of 4 + 36.
    EXPECT_FLOAT_EQ(std::sqrt(40.f), ccpDistance(a, b));
}

TEST(PointArithmeticTest, NormalizeGivesUnitVectorAndXAxisForZero)
{
    expectPointNear(CCPoint(0.6f, 0.8f), CCPoint(3, 4).normalize());
    expectPointNear(CCPoint(0.6f, 0.8f), ccpNormalize(CCPoint(3, 4)));
    // A zero vector has no direction and a length that can't be divided by; the result is fixed as
    // the x axis.
    expectPointNear(CCPoint(1, 0), CCPoint(0, 0).normalize());
    expectPointNear(CCPoint(1, 0), ccpNormalize(CCPointZero));
}

TEST(PointArithmeticTest, LerpAndRotation)
{
    expectPointNear(CCPoint(2.5f, 5), ccpLerp(CCPoint(0, 0), CCPoint(10, 20), 0.25f));
    // The offset from the pivot (1, 1) is (1, 0); a quarter turn makes it (0, 1), and adding the
    // pivot back gives (1, 2).
    expectPointNear(CCPoint(1, 2), CCPoint(2, 1).rotateByAngle(CCPoint(1, 1), kPi / 2));
    expectPointNear(CCPoint(1, 2), ccpRotateByAngle(CCPoint(2, 1), CCPoint(1, 1), kPi / 2));
    expectPointNear(CCPoint(0, 1), ccpForAngle(kPi / 2));
    EXPECT_NEAR(kPi / 2, ccpToAngle(CCPoint(0, 3)), kTolerance);
    EXPECT_NEAR(-kPi / 2, CCPoint(0, -3).getAngle(), kTolerance);
}

TEST(PointAngleTest, SignedAndUnsignedAnglesBetweenVectors)
{
    struct Case { CCPoint a; CCPoint b; float signedAngle; float unsignedAngle; };
    // The signed angle runs from a to b, so exchanging the two flips its sign, while the unsigned
    // one stays the same. Vectors of different lengths show that only direction counts.
    const Case cases[] = {
        { CCPoint(1, 0), CCPoint(0, 1), kPi / 2, kPi / 2 },
        { CCPoint(0, 1), CCPoint(1, 0), -kPi / 2, kPi / 2 },
        { CCPoint(2, 0), CCPoint(-5, 0), kPi, kPi },
        { CCPoint(1, 1), CCPoint(3, 3), 0, 0 },
        { CCPoint(1, 0), CCPoint(1, 1), kPi / 4, kPi / 4 },
    };
    for (const Case& c : cases)
    {
        EXPECT_NEAR(c.signedAngle, c.a.getAngle(c.b), kTolerance) << c.a.x << "," << c.a.y;
        EXPECT_NEAR(c.signedAngle, ccpAngleSigned(c.a, c.b), kTolerance);
        EXPECT_NEAR(c.unsignedAngle, ccpAngle(c.a, c.b), kTolerance);
    }
}

// acos has no value above 1 and gives NaN there, so a dot product rounded past 1 must not reach it
// unbounded. Vectors of different lengths in the same direction have to give exactly 0 too.
TEST(PointAngleTest, SameDirectionGivesExactlyZero)
{
    // (1, 4) normalised has a dot product with itself that rounds above 1.
    EXPECT_EQ(0.f, ccpAngle(CCPoint(1, 4), CCPoint(1, 4)));
    EXPECT_EQ(0.f, ccpAngle(CCPoint(1, 4), CCPoint(2, 8)));
    EXPECT_EQ(0.f, ccpAngleSigned(CCPoint(1, 4), CCPoint(2, 8)));
}

TEST(ClampTest, BoundsInEitherOrder)
{
    struct Case { float value; float bound1; float bound2; float expected; };
    // The bounds may come in either order: 11 between 10 and 0 gives 10, just as it does between 0
    // and 10.
    const Case cases[] = {
        { 5, 0, 10, 5 },
        { -1, 0, 10, 0 },
        { 11, 0, 10, 10 },
        { 11, 10, 0, 10 },
        { -1, 10, 0, 0 },
        { 10, 0, 10, 10 },
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.expected, clampf(c.value, c.bound1, c.bound2))
            << c.value << " in " << c.bound1 << ".." << c.bound2;
    }
    // Each component has its own bounds, and here those of y are reversed: -2 rises to 0, while 3
    // already lies between 1 and 5.
    expectPointNear(CCPoint(0, 3), ccpClamp(CCPoint(-2, 3), CCPoint(0, 5), CCPoint(4, 1)));
}

} // namespace
