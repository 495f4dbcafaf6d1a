/*
 * Offers free functions over CCPoint: many just forward to the point's own operators and methods,
 * while clamping, the unsigned angle and the intersection tests are worked out here.
 * ccpLineIntersect solves for the crossing's parameters along both infinite lines.
 * ccpSegmentIntersect and ccpIntersectPoint build on it, the first by testing the range of both
 * parameters and treating collinear segments apart, the second by turning the first parameter into
 * a point.
 */
#include "support/CCPointExtension.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

NS_CC_BEGIN

namespace {

// The dot product of two unit vectors may round to just beyond [-1, 1], where acosf
// has no value; the true cosine lies inside.
float cosineOfUnitVectors(const CCPoint& a, const CCPoint& b)
{
    return std::min(1.f, std::max(-1.f, a.dot(b)));
}

bool withinUnitInterval(float value)
{
    return value >= 0.f && value <= 1.f;
}

// Collinear segments meet when C or D projects into AB, or CD covers AB entirely.
bool collinearSegmentsOverlap(const CCPoint& A, const CCPoint& B, const CCPoint& C, const CCPoint& D)
{
    CCPoint direction = B - A;
    float lengthSquared = direction.dot(direction);
    // Positions along AB as fractions of its length, with A at 0 and B at 1. For A (0, 0), B (4,
    // 0), C (2, 0) and D (6, 0), atC is 0.5 and atD is 1.5, so the segments overlap.
    // ccpSegmentIntersect gets here only after ccpLineIntersect has turned away A equal to B,
    // which would make the divisor zero.
    float atC = (C - A).dot(direction) / lengthSquared;
    float atD = (D - A).dot(direction) / lengthSquared;
    return std::max(atC, atD) >= 0.f && std::min(atC, atD) <= 1.f;
}

} // namespace

CCPoint ccpNeg(const CCPoint& v)
{
    return -v;
}

CCPoint ccpAdd(const CCPoint& v1, const CCPoint& v2)
{
    return v1 + v2;
}

CCPoint ccpSub(const CCPoint& v1, const CCPoint& v2)
{
    return v1 - v2;
}

CCPoint ccpMult(const CCPoint& v, float s)
{
    return v * s;
}

CCPoint ccpMidpoint(const CCPoint& v1, const CCPoint& v2)
{
    return (v1 + v2) * 0.5f;
}

float ccpDot(const CCPoint& v1, const CCPoint& v2)
{
    return v1.dot(v2);
}

CCPoint ccpPerp(const CCPoint& v)
{
    return v.getPerp();
}

float ccpLength(const CCPoint& v)
{
    return v.getLength();
}

float ccpDistance(const CCPoint& v1, const CCPoint& v2)
{
    return (v1 - v2).getLength();
}

CCPoint ccpNormalize(const CCPoint& v)
{
    return v.normalize();
}

CCPoint ccpForAngle(float a)
{
    return CCPoint::forAngle(a);
}

float ccpToAngle(const CCPoint& v)
{
    return v.getAngle();
}

CCPoint ccpLerp(const CCPoint& a, const CCPoint& b, float alpha)
{
    return a.lerp(b, alpha);
}

float clampf(float value, float min_inclusive, float max_inclusive)
{
    // Swaps only the local copies, so the caller's bounds stay as they were.
    if (min_inclusive > max_inclusive)
    {
        std::swap(min_inclusive, max_inclusive);
    }
    if (value < min_inclusive)
    {
        return min_inclusive;
    }
    return value < max_inclusive ? value : max_inclusive;
}

CCPoint ccpClamp(const CCPoint& p, const CCPoint& min_inclusive, const CCPoint& max_inclusive)
{
    return CCPoint(clampf(p.x, min_inclusive.x, max_inclusive.x),
                   clampf(p.y, min_inclusive.y, max_inclusive.y));
}

CCPoint ccpFromSize(const CCSize& s)
{
    return CCPoint(s);
}

bool ccpFuzzyEqual(const CCPoint& a, const CCPoint& b, float variance)
{
    return a.fuzzyEquals(b, variance);
}

CCPoint ccpCompMult(const CCPoint& a, const CCPoint& b)
{
    return CCPoint(a.x * b.x, a.y * b.y);
}

float ccpAngleSigned(const CCPoint& a, const CCPoint& b)
{
    return a.getAngle(b);
}

float ccpAngle(const CCPoint& a, const CCPoint& b)
{
    float angle = acosf(cosineOfUnitVectors(a.normalize(), b.normalize()));
    if (std::fabs(angle) < FLT_EPSILON)
    {
        return 0.f;
    }
    return angle;
}

CCPoint ccpRotateByAngle(const CCPoint& v, const CCPoint& pivot, float angle)
{
    return v.rotateByAngle(pivot, angle);
}

bool ccpLineIntersect(const CCPoint& A, const CCPoint& B, const CCPoint& C, const CCPoint& D,
                      float* S, float* T)
{
    // A line given by two equal points has no direction. This return leaves S and T unwritten.
    if ((A.x == B.x && A.y == B.y) || (C.x == D.x && C.y == D.y))
    {
        return false;
    }
    CCPoint BA = B - A;
    CCPoint DC = D - C;
    CCPoint AC = A - C;
    // The cross product of the two directions, zero when they are parallel. For A (0, 0), B (4,
    // 0), C (1, -1) and D (1, 1) it is 8, the numerators are 2 and 4, and so S is 0.25 and T is
    // 0.5: the crossing is (1, 0).
    float denominator = DC.y * BA.x - DC.x * BA.y;
    *S = DC.x * AC.y - DC.y * AC.x;
    *T = BA.x * AC.y - BA.y * AC.x;
    if (denominator == 0)
    {
        // For parallel lines a zero numerator means that A - C runs along them too, so both are
        // the same line.
        return *S == 0 || *T == 0;
    }
    *S = *S / denominator;
    *T = *T / denominator;
    return true;
}

bool ccpSegmentIntersect(const CCPoint& A, const CCPoint& B, const CCPoint& C, const CCPoint& D)
{
    float s = 0.f;
    float t = 0.f;
    if (!ccpLineIntersect(A, B, C, D, &s, &t))
    {
        return false;
    }
    // On one common line the parameters carry no position, so compare the extents.
    if ((B - A).cross(D - C) == 0)
    {
        return collinearSegmentsOverlap(A, B, C, D);
    }
    // The crossing lies somewhere on the infinite lines; only with both parameters in [0, 1] is it
    // on both segments, end points included.
    return withinUnitInterval(s) && withinUnitInterval(t);
}

CCPoint ccpIntersectPoint(const CCPoint& A, const CCPoint& B, const CCPoint& C, const CCPoint& D)
{
    float s = 0.f;
    float t = 0.f;
    if (!ccpLineIntersect(A, B, C, D, &s, &t))
    {
        // A real crossing at the origin gives the same value, so the result alone does not tell
        // the two cases apart.
        return CCPointZero;
    }
    return A + (B - A) * s;
}

NS_CC_END
