#include "support/CCVertex.h"

#include <algorithm>
#include <cmath>

#include "support/CCPointExtension.h"

NS_CC_BEGIN

namespace {

// Corners sharper than this are mitred along the bisector's normal, gentler ones along
// the bisector itself; nearly straight runs follow the neighbours' chord.
const float kSharpCornerAngle = 1.2217305f;   // 70 degrees
const float kStraightRunAngle = 2.9670596f;   // 170 degrees

ccVertex2F toVertex(const CCPoint& point)
{
    return vertex2(point.x, point.y);
}

// The direction along which point i is widened.
CCPoint strokeDirection(const CCPoint* points, unsigned int i, unsigned int end)
{
    const CCPoint& here = points[i];
    if (i == 0)
    {
        return ccpPerp(ccpNormalize(here - points[1]));
    }
    if (i == end - 1)
    {
        return ccpPerp(ccpNormalize(points[end - 2] - here));
    }
    CCPoint toNext = ccpNormalize(points[i + 1] - here);
    CCPoint toPrevious = ccpNormalize(points[i - 1] - here);
    // Unit vectors can round to a dot product just outside [-1, 1].
    float cosine = std::min(1.f, std::max(-1.f, ccpDot(toNext, toPrevious)));
    float angle = acosf(cosine);
    if (angle < kSharpCornerAngle)
    {
        return ccpPerp(ccpNormalize(ccpMidpoint(toNext, toPrevious)));
    }
    if (angle < kStraightRunAngle)
    {
        return ccpNormalize(ccpMidpoint(toNext, toPrevious));
    }
    return ccpPerp(ccpNormalize(points[i + 1] - points[i - 1]));
}

// Keeps each quad of the strip from folding over itself: the two edges joining a pair
// of vertices to the next pair must cross inside, else the next pair is swapped.
void untwistPairs(ccVertex2F* vertices, unsigned int first, unsigned int end)
{
    for (unsigned int i = first; i + 1 < end; ++i)
    {
        ccVertex2F p1 = vertices[i * 2];
        ccVertex2F p2 = vertices[i * 2 + 1];
        ccVertex2F p3 = vertices[i * 2 + 2];
        ccVertex2F p4 = vertices[i * 2 + 3];
        float s = 0.f;
        bool crosses = ccVertexLineIntersect(p1.x, p1.y, p4.x, p4.y, p2.x, p2.y, p3.x, p3.y, &s);
        if (!crosses || s < 0.f || s > 1.f)
        {
            vertices[i * 2 + 2] = p4;
            vertices[i * 2 + 3] = p3;
        }
    }
}

} // namespace

void ccVertexLineToPolygon(CCPoint* points, float stroke, ccVertex2F* vertices,
                           unsigned int offset, unsigned int nuPoints)
{
    unsigned int end = offset + nuPoints;
    if (end <= 1)
    {
        return;
    }
    float halfStroke = stroke / 2.f;
    for (unsigned int i = offset; i < end; ++i)
    {
        CCPoint widening = strokeDirection(points, i, end) * halfStroke;
        vertices[i * 2] = toVertex(points[i] + widening);
        vertices[i * 2 + 1] = toVertex(points[i] - widening);
    }
    untwistPairs(vertices, offset == 0 ? 0 : offset - 1, end);
}

bool ccVertexLineIntersect(float Ax, float Ay, float Bx, float By,
                           float Cx, float Cy, float Dx, float Dy, float* T)
{
    if ((Ax == Bx && Ay == By) || (Cx == Dx && Cy == Dy))
    {
        return false;
    }
    float length = sqrtf((Bx - Ax) * (Bx - Ax) + (By - Ay) * (By - Ay));
    float cosine = (Bx - Ax) / length;
    float sine = (By - Ay) / length;

    // In the frame where A is the origin and AB runs along the x axis.
    float rotatedCx = (Cx - Ax) * cosine + (Cy - Ay) * sine;
    float rotatedCy = (Cy - Ay) * cosine - (Cx - Ax) * sine;
    float rotatedDx = (Dx - Ax) * cosine + (Dy - Ay) * sine;
    float rotatedDy = (Dy - Ay) * cosine - (Dx - Ax) * sine;
    if (rotatedCy == rotatedDy)
    {
        return false;
    }
    float crossingX = rotatedDx + (rotatedCx - rotatedDx) * rotatedDy / (rotatedDy - rotatedCy);
    *T = crossingX / length;
    return true;
}

NS_CC_END
