/*
 * Does the arithmetic for 2D transforms held as six floats: applying them to points, sizes and
 * rectangles, building new ones from old, comparing and inverting. Inputs are taken by const
 * reference and results are returned as new values, so no transform changes in place. Translate,
 * scale and rotate are shortcuts for CCAffineTransformConcat with the new operation as its first
 * argument, so chained calls act on a point in reverse order.
 */
#include "cocoa/CCAffineTransform.h"

#include <algorithm>
#include <cmath>

NS_CC_BEGIN

// Constant-initialised, so code running during static initialisation already sees it.
const CCAffineTransform CCAffineTransformIdentity = { 1.f, 0.f, 0.f, 1.f, 0.f, 0.f };

CCPoint __CCPointApplyAffineTransform(const CCPoint& point, const CCAffineTransform& t)
{
    // The product of two floats is exact in double, so the products add no rounding error before
    // the cast back to float.
    double x = static_cast<double>(t.a) * point.x + static_cast<double>(t.c) * point.y + t.tx;
    double y = static_cast<double>(t.b) * point.x + static_cast<double>(t.d) * point.y + t.ty;
    return CCPoint(static_cast<float>(x), static_cast<float>(y));
}

CCSize __CCSizeApplyAffineTransform(const CCSize& size, const CCAffineTransform& t)
{
    double width = static_cast<double>(t.a) * size.width + static_cast<double>(t.c) * size.height;
    double height = static_cast<double>(t.b) * size.width + static_cast<double>(t.d) * size.height;
    return CCSize(static_cast<float>(width), static_cast<float>(height));
}

CCAffineTransform CCAffineTransformMakeIdentity()
{
    return __CCAffineTransformMake(1.f, 0.f, 0.f, 1.f, 0.f, 0.f);
}

CCRect CCRectApplyAffineTransform(const CCRect& rect, const CCAffineTransform& anAffineTransform)
{
    float top = rect.getMinY();
    float left = rect.getMinX();
    float right = rect.getMaxX();
    float bottom = rect.getMaxY();

    // A rotation or flip can make any corner the outermost one, so all four are mapped. A quarter
    // turn takes the box (0, 0, 2, 1) to about (-1, 0, 1, 2).
    CCPoint topLeft = __CCPointApplyAffineTransform(CCPoint(left, top), anAffineTransform);
    CCPoint topRight = __CCPointApplyAffineTransform(CCPoint(right, top), anAffineTransform);
    CCPoint bottomLeft = __CCPointApplyAffineTransform(CCPoint(left, bottom), anAffineTransform);
    CCPoint bottomRight = __CCPointApplyAffineTransform(CCPoint(right, bottom), anAffineTransform);

    float minX = std::min({ topLeft.x, topRight.x, bottomLeft.x, bottomRight.x });
    float maxX = std::max({ topLeft.x, topRight.x, bottomLeft.x, bottomRight.x });
    float minY = std::min({ topLeft.y, topRight.y, bottomLeft.y, bottomRight.y });
    float maxY = std::max({ topLeft.y, topRight.y, bottomLeft.y, bottomRight.y });

    return CCRect(minX, minY, maxX - minX, maxY - minY);
}

CCAffineTransform CCAffineTransformTranslate(const CCAffineTransform& t, float tx, float ty)
{
    // The offset goes through the linear part of t: when t doubles x, moving by 5 adds 10 to tx.
    return __CCAffineTransformMake(t.a, t.b, t.c, t.d,
                                   t.tx + t.a * tx + t.c * ty,
                                   t.ty + t.b * tx + t.d * ty);
}

CCAffineTransform CCAffineTransformScale(const CCAffineTransform& t, float sx, float sy)
{
    return __CCAffineTransformMake(t.a * sx, t.b * sx, t.c * sy, t.d * sy, t.tx, t.ty);
}

CCAffineTransform CCAffineTransformRotate(const CCAffineTransform& t, float anAngle)
{
    // The angle is in radians; on the identity, a positive one turns the x axis towards the y
    // axis.
    float sine = static_cast<float>(std::sin(static_cast<double>(anAngle)));
    float cosine = static_cast<float>(std::cos(static_cast<double>(anAngle)));
    return __CCAffineTransformMake(t.a * cosine + t.c * sine,
                                   t.b * cosine + t.d * sine,
                                   t.c * cosine - t.a * sine,
                                   t.d * cosine - t.b * sine,
                                   t.tx,
                                   t.ty);
}

CCAffineTransform CCAffineTransformConcat(const CCAffineTransform& t1, const CCAffineTransform& t2)
{
    // Order matters: doubling and then moving by 10 takes x = 3 to 16, while the other way round
    // gives 26.
    return __CCAffineTransformMake(t1.a * t2.a + t1.b * t2.c,
                                   t1.a * t2.b + t1.b * t2.d,
                                   t1.c * t2.a + t1.d * t2.c,
                                   t1.c * t2.b + t1.d * t2.d,
                                   t1.tx * t2.a + t1.ty * t2.c + t2.tx,
                                   t1.tx * t2.b + t1.ty * t2.d + t2.ty);
}

bool CCAffineTransformEqualToTransform(const CCAffineTransform& t1, const CCAffineTransform& t2)
{
    // Results that differ only by rounding count as different, and a NaN component makes a
    // transform unequal even to itself.
    return t1.a == t2.a && t1.b == t2.b && t1.c == t2.c && t1.d == t2.d
        && t1.tx == t2.tx && t1.ty == t2.ty;
}

CCAffineTransform CCAffineTransformInvert(const CCAffineTransform& t)
{
    // For a doubling that then moves x by 10, the determinant is 4 and the inverse has a = 0.5 and
    // tx = -5, which takes 16 back to 3.
    float determinantInverse = 1.f / (t.a * t.d - t.b * t.c);
    return __CCAffineTransformMake(determinantInverse * t.d,
                                   -determinantInverse * t.b,
                                   -determinantInverse * t.c,
                                   determinantInverse * t.a,
                                   determinantInverse * (t.c * t.ty - t.d * t.tx),
                                   determinantInverse * (t.b * t.tx - t.a * t.ty));
}

NS_CC_END
