/*
 * Draws a picture pixel by pixel into m_pixels, stored row by row from the top, and hands it to
 * PngWriter for a PNG file's bytes. Stripes, rectangles, frames, figures and lines test pixels one
 * at a time and send the hits through blend, which clips to the picture and mixes by the colour's
 * alpha. The gradient and keepRounded overwrite pixels instead, so the gradient belongs before the
 * shapes and the rounding after them.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>

namespace resgen {

namespace {

const double kPi = 3.14159265358979323846;
const int kOpaque = 255;

// Rounds and then clamps to 0..255, because a bare cast of a value out of range would not be
// defined: shading 200 by 1.35 gives 270, stored as 255.
uint8_t channel(double value)
{
    return static_cast<uint8_t>(std::min(255.0, std::max(0.0, std::round(value))));
}

uint8_t mix(uint8_t from, uint8_t to, double share)
{
    return channel(from + (to - from) * share);
}

// Inside a rounded rectangle: the corners are quarter circles of `radius`.
bool insideRounded(int px, int py, int x, int y, int width, int height, int radius)
{
    if (px < x || py < y || px >= x + width || py >= y + height)
    {
        return false;
    }
    // The nearest corner centre, or the pixel itself when it lies between the centres, so straight
    // edges pass with distance 0. For width 48 and radius 12 the centres run from 12 to 35: pixel
    // (0, 12) gives 144 <= 144 and is inside, pixel (0, 0) gives 288 and is outside.
    const int cx = std::min(std::max(px, x + radius), x + width - 1 - radius);
    const int cy = std::min(std::max(py, y + radius), y + height - 1 - radius);
    const int dx = px - cx;
    const int dy = py - cy;
    return dx * dx + dy * dy <= radius * radius;
}

// Inside a polygon, by the even-odd rule.
bool insidePolygon(double px, double py, const std::vector<double>& xs, const std::vector<double>& ys)
{
    bool inside = false;
    for (size_t i = 0, j = xs.size() - 1; i < xs.size(); j = i++)
    {
        // An edge counts when its ends lie on different sides of the row, which also keeps level
        // edges away from the division by their zero height.
        if ((ys[i] > py) != (ys[j] > py) && px < (xs[j] - xs[i]) * (py - ys[i]) / (ys[j] - ys[i]) + xs[i])
        {
            inside = !inside;
        }
    }
    return inside;
}

} // namespace

Rgba Canvas::shade(Rgba colour, double factor)
{
    Rgba out = colour;
    out.r = channel(colour.r * factor);
    out.g = channel(colour.g * factor);
    out.b = channel(colour.b * factor);
    return out;
}

// Negative sizes give an empty store; the drawing loops then run no turns.
Canvas::Canvas(int width, int height, Rgba fill)
    : m_width(width)
    , m_height(height)
    , m_pixels(static_cast<size_t>(std::max(width, 0)) * std::max(height, 0), fill)
{
}

Rgba Canvas::at(int x, int y) const
{
    return m_pixels[static_cast<size_t>(y) * m_width + x];
}

void Canvas::blend(int x, int y, Rgba colour)
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
    {
        return;
    }
    Rgba& pixel = m_pixels[static_cast<size_t>(y) * m_width + x];
    // Alpha 51 gives a share of 0.2: red 100 under red 200 becomes 120, and a pixel alpha of 155
    // rises to 175. An opaque pixel stays opaque.
    const double share = colour.a / static_cast<double>(kOpaque);
    pixel.r = mix(pixel.r, colour.r, share);
    pixel.g = mix(pixel.g, colour.g, share);
    pixel.b = mix(pixel.b, colour.b, share);
    pixel.a = channel(pixel.a + (kOpaque - pixel.a) * share);
}

void Canvas::verticalGradient(Rgba top, Rgba bottom)
{
    for (int y = 0; y < m_height; ++y)
    {
        // Dividing by the height less one makes the last row exactly `bottom`; a single row takes
        // `top` instead of dividing by zero.
        const double share = m_height > 1 ? y / static_cast<double>(m_height - 1) : 0;
        Rgba row;
        row.r = mix(top.r, bottom.r, share);
        row.g = mix(top.g, bottom.g, share);
        row.b = mix(top.b, bottom.b, share);
        row.a = mix(top.a, bottom.a, share);
        std::fill(m_pixels.begin() + static_cast<long>(y) * m_width, m_pixels.begin() + static_cast<long>(y + 1) * m_width,
                  row);
    }
}

void Canvas::stripes(Rgba colour, int period, int thickness)
{
    for (int y = 0; y < m_height; ++y)
    {
        for (int x = 0; x < m_width; ++x)
        {
            // The sum x + y is constant along a diagonal. With period 8 and thickness 3 the sums
            // 0, 1, 2, 8, 9, 10 are painted; period must not be 0.
            if ((x + y) % period < thickness)
            {
                blend(x, y, colour);
            }
        }
    }
}

void Canvas::roundedRect(int x, int y, int width, int height, int radius, Rgba colour)
{
    for (int py = y; py < y + height; ++py)
    {
        for (int px = x; px < x + width; ++px)
        {
            if (insideRounded(px, py, x, y, width, height, radius))
            {
                blend(px, py, colour);
            }
        }
    }
}

void Canvas::roundedFrame(int x, int y, int width, int height, int radius, int thickness, Rgba colour)
{
    // The inner outline shares the outer one's corner centres, so the band keeps its width round
    // the corners: radius 12 and thickness 3 leave 9. A band too thick to leave an inside fills
    // the whole shape.
    const int innerRadius = std::max(radius - thickness, 0);
    for (int py = y; py < y + height; ++py)
    {
        for (int px = x; px < x + width; ++px)
        {
            if (insideRounded(px, py, x, y, width, height, radius)
                && !insideRounded(px, py, x + thickness, y + thickness, width - 2 * thickness, height - 2 * thickness,
                                  innerRadius))
            {
                blend(px, py, colour);
            }
        }
    }
}

void Canvas::figure(double centreX, double centreY, double radius, int sides, double inner, Rgba colour)
{
    std::vector<double> xs;
    std::vector<double> ys;
    // A star alternates outer and inner corners, so five points make ten corners, 36 degrees
    // apart.
    const int corners = inner > 0 ? sides * 2 : sides;
    for (int i = 0; i < corners; ++i)
    {
        const double reach = inner > 0 && i % 2 == 1 ? radius * inner : radius;
        // The y axis points down, so minus a quarter turn puts the first corner at the top.
        const double angle = -kPi / 2 + 2 * kPi * i / corners;
        xs.push_back(centreX + reach * std::cos(angle));
        ys.push_back(centreY + reach * std::sin(angle));
    }
    for (int y = static_cast<int>(centreY - radius); y <= static_cast<int>(centreY + radius) + 1; ++y)
    {
        for (int x = static_cast<int>(centreX - radius); x <= static_cast<int>(centreX + radius) + 1; ++x)
        {
            const double dx = x + 0.5 - centreX;
            const double dy = y + 0.5 - centreY;
            // Fewer than three sides cannot enclose anything, so they draw the circle; pixels are
            // tested at their centres.
            const bool inside = sides < 3 ? dx * dx + dy * dy <= radius * radius
                                          : insidePolygon(x + 0.5, y + 0.5, xs, ys);
            if (inside)
            {
                blend(x, y, colour);
            }
        }
    }
}

void Canvas::line(double fromX, double fromY, double toX, double toY, double thickness, Rgba colour)
{
    const double half = thickness / 2;
    const double dx = toX - fromX;
    const double dy = toY - fromY;
    // The floor keeps a stroke of no length from dividing by zero; it becomes a dot.
    const double lengthSquared = std::max(dx * dx + dy * dy, 1e-9);
    const int left = static_cast<int>(std::floor(std::min(fromX, toX) - half));
    const int right = static_cast<int>(std::ceil(std::max(fromX, toX) + half));
    const int top = static_cast<int>(std::floor(std::min(fromY, toY) - half));
    const int bottom = static_cast<int>(std::ceil(std::max(fromY, toY) + half));
    for (int y = top; y <= bottom; ++y)
    {
        for (int x = left; x <= right; ++x)
        {
            const double px = x + 0.5;
            const double py = y + 0.5;
            // Where along the stroke the nearest point lies, held to its two ends, which is what
            // rounds them.
            const double along = std::min(1.0, std::max(0.0, ((px - fromX) * dx + (py - fromY) * dy) / lengthSquared));
            const double ax = fromX + along * dx - px;
            const double ay = fromY + along * dy - py;
            if (ax * ax + ay * ay <= half * half)
            {
                blend(x, y, colour);
            }
        }
    }
}

void Canvas::keepRounded(int radius)
{
    for (int y = 0; y < m_height; ++y)
    {
        for (int x = 0; x < m_width; ++x)
        {
            if (!insideRounded(x, y, 0, 0, m_width, m_height, radius))
            {
                // Written directly, since blending a colour of alpha 0 would change nothing.
                m_pixels[static_cast<size_t>(y) * m_width + x] = Rgba{0, 0, 0, 0};
            }
        }
    }
}

std::string Canvas::png() const
{
    return PngWriter::image(static_cast<uint32_t>(m_width), static_cast<uint32_t>(m_height), m_pixels);
}

} // namespace resgen
