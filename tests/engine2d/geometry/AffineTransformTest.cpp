/*
 * Checks the 2D affine transform functions against results worked out by hand. A transform (a, b,
 * c, d, tx, ty) takes a point (x, y) to (a x + c y + tx, b x + d y + ty), and the tests apply
 * transforms to points, sizes and rectangles to pin down that rule, the order in which transforms
 * combine, inversion, and the layout of the GL matrix. Small helpers build pure translations and
 * uniform scales.
 */
#include <gtest/gtest.h>

#include "ExpectTransform.h"
#include "cocoa/CCAffineTransform.h"
#include "support/TransformUtils.h"

using namespace engine2d;

namespace {

const float kPi = 3.14159265f;
// Leaves room for rounding: the cosine of half of kPi is not quite 0, and neighbouring floats near
// 104, the largest value compared, are about 7.6e-6 apart.
const float kTolerance = 1e-5f;

void expectPointNear(const CCPoint& expected, const CCPoint& actual)
{
    EXPECT_NEAR(expected.x, actual.x, kTolerance);
    EXPECT_NEAR(expected.y, actual.y, kTolerance);
}

CCAffineTransform translation(float tx, float ty)
{
    return CCAffineTransformMake(1, 0, 0, 1, tx, ty);
}

CCAffineTransform scale(float s)
{
    return CCAffineTransformMake(s, 0, 0, s, 0, 0);
}

TEST(AffineTransformTest, IdentityConstantAndMaker)
{
    const CCAffineTransform expected = { 1, 0, 0, 1, 0, 0 };
    EXPECT_TRUE(CCAffineTransformEqualToTransform(expected, CCAffineTransformIdentity));
    EXPECT_TRUE(CCAffineTransformEqualToTransform(expected, CCAffineTransformMakeIdentity()));
    // Equality has no tolerance: even 1e-7, which is below FLT_EPSILON, makes two transforms
    // differ.
    EXPECT_FALSE(CCAffineTransformEqualToTransform(expected, translation(0, 1e-7f)));
}

TEST(AffineTransformTest, ApplyToPointAndSize)
{
    // Six different coefficients let any mix-up show. The point becomes (10 + 60 + 5, 20 + 80 + 6)
    // = (75, 106), while the size takes no translation and becomes 70 x 100.
    CCAffineTransform t = CCAffineTransformMake(1, 2, 3, 4, 5, 6);
    expectPointNear(CCPoint(1 * 10 + 3 * 20 + 5, 2 * 10 + 4 * 20 + 6),
                    CCPointApplyAffineTransform(CCPoint(10, 20), t));
    CCSize size = CCSizeApplyAffineTransform(CCSize(10, 20), t);
    EXPECT_FLOAT_EQ(70, size.width);
    EXPECT_FLOAT_EQ(100, size.height);
}

TEST(AffineTransformTest, ConcatAppliesTheFirstTransformFirst)
{
    // (1, 1) moves to (11, 1) and is then doubled to (22, 2); the other way round it is doubled to
    // (2, 2) and then moved to (12, 2).
    CCAffineTransform translateThenScale = CCAffineTransformConcat(translation(10, 0), scale(2));
    CCAffineTransform scaleThenTranslate = CCAffineTransformConcat(scale(2), translation(10, 0));
    expectPointNear(CCPoint(22, 2), CCPointApplyAffineTransform(CCPoint(1, 1), translateThenScale));
    expectPointNear(CCPoint(12, 2), CCPointApplyAffineTransform(CCPoint(1, 1), scaleThenTranslate));
}

TEST(AffineTransformTest, TranslateScaleRotateApplyBeforeTheTransform)
{
    // The new step acts on the point first and the base moves the result. (1, 2) is translated to
    // (4, 5), scaled to (2, 6) or turned to (-2, 1), and adding (100, 50) gives the three expected
    // points.
    CCAffineTransform base = translation(100, 50);
    CCPoint p(1, 2);
    expectPointNear(CCPoint(104, 55), CCPointApplyAffineTransform(p, CCAffineTransformTranslate(base, 3, 3)));
    expectPointNear(CCPoint(102, 56), CCPointApplyAffineTransform(p, CCAffineTransformScale(base, 2, 3)));
    expectPointNear(CCPoint(98, 51), CCPointApplyAffineTransform(p, CCAffineTransformRotate(base, kPi / 2)));
}

TEST(AffineTransformTest, InverseOfScaleAndRoundTrip)
{
    testkit::expectTransformNear(scale(0.5f), CCAffineTransformInvert(scale(2)), kTolerance);

    CCAffineTransform t = CCAffineTransformRotate(CCAffineTransformScale(translation(7, -3), 2, 0.5f), 0.7f);
    // Concatenation depends on order, so the inverse has to cancel t from either side.
    testkit::expectTransformNear(CCAffineTransformIdentity, CCAffineTransformConcat(t, CCAffineTransformInvert(t)),
                                 kTolerance);
    testkit::expectTransformNear(CCAffineTransformIdentity, CCAffineTransformConcat(CCAffineTransformInvert(t), t),
                                 kTolerance);
    CCPoint p(13, -4);
    expectPointNear(p, CCPointApplyAffineTransform(CCPointApplyAffineTransform(p, t), CCAffineTransformInvert(t)));
}

TEST(AffineTransformTest, RectBoundingBoxOfTransformedCorners)
{
    // A quarter turn takes (x, y) to (-y, x), so the corners span -20..0 by 0..10; after the shift
    // by 5 that is -15..5 by 5..15, with width and height exchanged.
    CCRect rotated = CCRectApplyAffineTransform(CCRect(0, 0, 10, 20), CCAffineTransformRotate(translation(5, 5), kPi / 2));
    EXPECT_NEAR(-15, rotated.origin.x, kTolerance);
    EXPECT_NEAR(5, rotated.origin.y, kTolerance);
    EXPECT_NEAR(20, rotated.size.width, kTolerance);
    EXPECT_NEAR(10, rotated.size.height, kTolerance);

    // Scaling by -1 turns the spans 1..3 and 1..4 into -3..-1 and -4..-1. The origin must be the
    // new lowest corner and the size must stay positive.
    CCRect mirrored = CCRectApplyAffineTransform(CCRect(1, 1, 2, 3), scale(-1));
    EXPECT_TRUE(mirrored.equals(CCRect(-3, -4, 2, 3)));
}

TEST(AffineTransformTest, ToColumnMajorGLMatrix)
{
    CCAffineTransform t = CCAffineTransformMake(1, 2, 3, 4, 5, 6);
    float m[16];
    // The filler is no expected value, so an element that the conversion fails to write shows up.
    std::fill(m, m + 16, 99.f);
    CGAffineToGL(&t, m);
    // Column by column: a and b, c and d, an untouched z axis, and the translation in elements 12
    // and 13. The values are only copied, so they are compared exactly.
    const float expected[16] = { 1, 2, 0, 0, 3, 4, 0, 0, 0, 0, 1, 0, 5, 6, 0, 1 };
    for (int i = 0; i < 16; ++i)
    {
        EXPECT_EQ(expected[i], m[i]) << "element " << i;
    }
}

} // namespace
