/*
 * Measures how much of a triangle lies within a pixel rectangle, by cutting it against the four
 * sides in turn and taking the area of what remains. Each cut works on the outline the one before
 * it left, so three corners can grow to as many as seven.
 */
#include "ScreenArea.h"

#include <cmath>
#include <vector>

namespace roadbench {

namespace {

struct Point
{
    float x;
    float y;
};

// One side of the rectangle: which points lie inside it, and where an edge crosses it.
struct Boundary
{
    int axis;
    float limit;
    // True where the inside is at or below the limit; a point exactly on the limit is inside
    // either way.
    bool keepsLess;

    float coordinate(const Point& point) const { return axis == 0 ? point.x : point.y; }

    bool inside(const Point& point) const
    {
        return keepsLess ? coordinate(point) <= limit : coordinate(point) >= limit;
    }

    Point crossing(const Point& from, const Point& to) const
    {
        // The ends lie on opposite sides of the limit, so the divisor is not zero: from x 2 to x
        // 10 with limit 4, t is 0.25.
        const float t = (limit - coordinate(from)) / (coordinate(to) - coordinate(from));
        return {from.x + t * (to.x - from.x), from.y + t * (to.y - from.y)};
    }
};

// Sutherland-Hodgman: the part of a convex polygon on the inner side of one boundary.
std::vector<Point> clipAgainst(const std::vector<Point>& polygon, const Boundary& boundary)
{
    std::vector<Point> kept;
    for (size_t i = 0; i < polygon.size(); ++i)
    {
        const Point& current = polygon[i];
        // For i = 0 this is the last point, so the closing edge is cut too.
        const Point& previous = polygon[(i + polygon.size() - 1) % polygon.size()];
        if (boundary.inside(current))
        {
            if (!boundary.inside(previous))
            {
                // The crossing goes in before the current point to keep the outline in order,
                // which shoelaceArea relies on.
                kept.push_back(boundary.crossing(previous, current));
            }
            kept.push_back(current);
        }
        else if (boundary.inside(previous))
        {
            kept.push_back(boundary.crossing(previous, current));
        }
    }
    return kept;
}

double shoelaceArea(const std::vector<Point>& polygon)
{
    double twiceArea = 0;
    for (size_t i = 0; i < polygon.size(); ++i)
    {
        const Point& a = polygon[i];
        const Point& b = polygon[(i + 1) % polygon.size()];
        twiceArea += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    // The sum's sign follows the winding, so it is dropped: (0,0), (4,0), (0,2) sum to 8, an area
    // of 4.
    return std::fabs(twiceArea) / 2;
}

} // namespace

double ScreenArea::clippedTriangleArea(const float corners[3][2], const PixelRect& visible)
{
    std::vector<Point> polygon;
    for (int i = 0; i < 3; ++i)
    {
        polygon.push_back({corners[i][0], corners[i][1]});
    }
    const Boundary sides[] = {
        {0, visible.left, false}, {0, visible.right, true}, {1, visible.bottom, false}, {1, visible.top, true}};
    for (const Boundary& side : sides)
    {
        polygon = clipAgainst(polygon, side);
        if (polygon.empty())
        {
            return 0;
        }
    }
    return shoelaceArea(polygon);
}

} // namespace roadbench
