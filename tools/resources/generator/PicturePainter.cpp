#include "PicturePainter.h"

#include "Canvas.h"

#include <algorithm>
#include <cmath>

namespace resgen {

namespace {

const double kBackdropTop = 1.1;
const double kBackdropBottom = 0.45;
const Rgba kStripe = {255, 255, 255, 28};
const int kStripePeriod = 24;
const int kStripeWidth = 6;
const double kEmblemTop = 1.25;
const double kEmblemBottom = 0.55;
const Rgba kEmblemFrame = {40, 30, 20, 255};
const Rgba kFigure = {255, 246, 224, 235};
const double kFigureShare = 0.34;
const double kStarInnerShare = 0.45;
// Corner counts of the emblem figures: 0 a circle, negative a star of that many points.
const int kFigureCorners[] = {0, 3, 4, 5, 6, -5, -4, -6, 8};

Rgba darkEnough(Rgba colour)
{
    // Light name colours would leave the figure and white titles without contrast.
    const int brightness = (colour.r * 3 + colour.g * 6 + colour.b) / 10;
    const int kBrightest = 150;
    return brightness > kBrightest ? Canvas::shade(colour, static_cast<double>(kBrightest) / brightness) : colour;
}

uint32_t hashOf(const std::string& name)
{
    const Rgba colour = PngWriter::colourFor(name + "#figure");
    return (static_cast<uint32_t>(colour.r) << 16) | (static_cast<uint32_t>(colour.g) << 8) | colour.b;
}

} // namespace

std::string PicturePainter::flat(const std::string& name, int width, int height, int alpha)
{
    Rgba colour = PngWriter::colourFor(name);
    colour.a = static_cast<uint8_t>(std::min(std::max(alpha, 0), 255));
    return PngWriter::flat(static_cast<uint32_t>(width), static_cast<uint32_t>(height), colour);
}

std::string PicturePainter::backdrop(const std::string& name, int width, int height)
{
    const Rgba colour = darkEnough(PngWriter::colourFor(name));
    Canvas canvas(width, height, colour);
    canvas.verticalGradient(Canvas::shade(colour, kBackdropTop), Canvas::shade(colour, kBackdropBottom));
    canvas.stripes(kStripe, kStripePeriod, kStripeWidth);
    return canvas.png();
}

std::string PicturePainter::emblem(const std::string& name, int width, int height)
{
    const Rgba colour = darkEnough(PngWriter::colourFor(name));
    Canvas canvas(width, height, colour);
    canvas.verticalGradient(Canvas::shade(colour, kEmblemTop), Canvas::shade(colour, kEmblemBottom));
    const int side = std::min(width, height);
    const int border = std::max(1, side / 16);
    canvas.roundedFrame(0, 0, width, height, side / 6, border, kEmblemFrame);
    const int corners = kFigureCorners[hashOf(name) % (sizeof(kFigureCorners) / sizeof(kFigureCorners[0]))];
    canvas.figure(width / 2.0, height / 2.0, side * kFigureShare, std::abs(corners), corners < 0 ? kStarInnerShare : 0,
                  kFigure);
    return canvas.png();
}

std::string PicturePainter::frame(const std::string& name, int width, int height)
{
    Canvas canvas(width, height, Rgba{0, 0, 0, 0});
    const int side = std::min(width, height);
    canvas.roundedFrame(0, 0, width, height, side / 6, std::max(3, side / 12), darkEnough(PngWriter::colourFor(name)));
    return canvas.png();
}

std::string PicturePainter::sparkle(int side)
{
    Canvas canvas(side, side, Rgba{255, 255, 255, 0});
    const double centre = side / 2.0;
    for (int ring = side / 2; ring > 0; --ring)
    {
        const double share = 1.0 - static_cast<double>(ring) / (side / 2.0);
        canvas.figure(centre, centre, ring, 0, 0, Rgba{255, 255, 255, static_cast<uint8_t>(40 + 60 * share)});
    }
    return canvas.png();
}

} // namespace resgen
