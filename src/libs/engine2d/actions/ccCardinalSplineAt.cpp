/*
 * Blends four control points with cubic weights in t.
 */
#include "actions/ccCardinalSplineAt.h"

NS_CC_BEGIN

CCPoint ccCardinalSplineAt(const CCPoint& p0, const CCPoint& p1, const CCPoint& p2, const CCPoint& p3, float tension, float t)
{
    float t2 = t * t;
    float t3 = t2 * t;
    float s = (1 - tension) / 2;

    // The weights sum to 1. At t = 0 they are 0, 1, 0, 0, giving p1; at t = 1 they give p2.
    float b1 = s * ((-t3 + (2 * t2)) - t);
    float b2 = s * (-t3 + t2) + (2 * t3 - 3 * t2 + 1);
    float b3 = s * (t3 - 2 * t2 + t) + (-2 * t3 + 3 * t2);
    float b4 = s * (t3 - t2);

    float x = p0.x * b1 + p1.x * b2 + p2.x * b3 + p3.x * b4;
    float y = p0.y * b1 + p1.y * b2 + p2.y * b3 + p3.y * b4;
    return CCPoint(x, y);
}

NS_CC_END
