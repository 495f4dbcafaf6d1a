#ifndef TOOLS_RESOURCES_GENERATOR_CANVAS_H
#define TOOLS_RESOURCES_GENERATOR_CANVAS_H

#include "PngWriter.h"

#include <string>
#include <vector>

namespace resgen {

// An RGBA picture the maker draws into: gradients, stripes, frames and simple figures,
// each blended over what lies beneath, so that sample pictures tell things apart.
class Canvas
{
public:
    Canvas(int width, int height, Rgba fill);

    int width() const { return m_width; }
    int height() const { return m_height; }
    Rgba at(int x, int y) const;

    // From `top` at the first row to `bottom` at the last.
    void verticalGradient(Rgba top, Rgba bottom);
    // Diagonal stripes `period` pixels apart, `thickness` wide.
    void stripes(Rgba colour, int period, int thickness);
    // A rectangle with corners rounded by `radius`, filled.
    void roundedRect(int x, int y, int width, int height, int radius, Rgba colour);
    // A band `thickness` wide along the inside of a rounded rectangle.
    void roundedFrame(int x, int y, int width, int height, int radius, int thickness, Rgba colour);
    // A regular figure of `sides` corners (0: a circle), centred, with a first corner up;
    // `inner` > 0 makes a star whose inner corners lie at that share of the radius.
    void figure(double centreX, double centreY, double radius, int sides, double inner, Rgba colour);

    // A straight stroke `thickness` wide from one point to another, with round ends.
    void line(double fromX, double fromY, double toX, double toY, double thickness, Rgba colour);

    // Makes every pixel outside the picture's own rounded outline transparent.
    void keepRounded(int radius);

    // One pixel blended over what lies beneath; outside the picture nothing happens.
    void blend(int x, int y, Rgba colour);

    std::string png() const;
    // `colour` with every channel scaled by `factor` (below 1 darker, above lighter).
    static Rgba shade(Rgba colour, double factor);

private:
    int m_width;
    int m_height;
    std::vector<Rgba> m_pixels;
};

} // namespace resgen

#endif
