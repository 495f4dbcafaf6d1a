#ifndef BENCH_ROAD_SCREENAREA_H
#define BENCH_ROAD_SCREENAREA_H

namespace roadbench {

// A rectangle of the screen in window pixels, bottom-left origin as GL's.
struct PixelRect
{
    float left;
    float bottom;
    float right;
    float top;
};

// The pixels a triangle covers inside a rectangle: what the rasteriser fills for it.
class ScreenArea
{
public:
    static double clippedTriangleArea(const float corners[3][2], const PixelRect& visible);
};

} // namespace roadbench

#endif
