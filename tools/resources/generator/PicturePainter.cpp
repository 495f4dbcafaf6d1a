/*
 * Paints the generator's pictures on a Canvas and returns them encoded as strings. Colours come
 * from a name through PngWriter::colourFor, from the caller or from the constants below, and are
 * darkened under light figures and texts or lightened for bars and bursts. A second hash of the
 * name picks the emblem figure, so one seed gives one figure across different pictures. Drawing
 * order matters throughout, since later shapes cover earlier ones: ground first, then figure and
 * caption, with frames placed where they must overlap. Captions go through the shared Lettering,
 * so the first one drawn opens the font.
 */
#include "PicturePainter.h"

#include "Canvas.h"
#include "Lettering.h"

#include <algorithm>
#include <utility>
#include <cmath>

namespace resgen {

namespace {

// Pairs named Top and Bottom are factors for Canvas::shade, giving the two ends of a vertical
// gradient.
const double kBackdropTop = 1.1;
const double kBackdropBottom = 0.45;
const Rgba kStripe = {255, 255, 255, 28};
const int kStripePeriod = 24;
const int kStripeWidth = 6;
const double kEmblemTop = 1.25;
const double kEmblemBottom = 0.55;
const Rgba kEmblemFrame = {40, 30, 20, 255};
const Rgba kFigure = {255, 246, 224, 235};
// Figure radii are shares of the picture's shorter side, except in card, which uses its height.
const double kFigureShare = 0.34;
const double kStarInnerShare = 0.45;
const double kPortraitFigureY = 0.4;
const double kPortraitFigureShare = 0.3;
const double kCardFigureY = 0.33;
const double kCardPictureFigureShare = 0.22;
const double kNamePlateShare = 0.3;
const Rgba kNamePlate = {16, 12, 8, 170};
const Rgba kName = {255, 236, 170, 255};
const double kNameShare = 0.8;
const double kCardFigureShare = 0.36;
const double kCardNameShare = 0.4;
const Rgba kPlateBorder = {235, 220, 180, 255};
const double kPlateTop = 0.55;
const double kPlateBottom = 0.3;
const uint8_t kPlateAlpha = 225;
const Rgba kPaper = {240, 228, 198, 255};
const double kPaperBorder = 0.7;
const double kBarWhiteShare = 0.35;
const double kBarTop = 1.25;
const double kBarBottom = 0.7;
const Rgba kBarGloss = {255, 255, 255, 90};
const Rgba kBarOutline = {30, 20, 12, 255};
const Rgba kTitleBanner = {120, 24, 20, 255};
const Rgba kTitleGold = {255, 210, 90, 255};
const double kTitleNameShare = 0.42;
const double kShineWidthShare = 0.3;
const int kShinePeak = 110;
const double kShineFadeShare = 0.25;
const double kCaptionShare = 0.5;
const double kRingInnerShare = 0.8;
// Must stay even: light and dark pieces alternate, and an odd count would put two light ones side
// by side where the ring closes.
const int kRingPieces = 12;
const double kRingLight = 1.3;
const double kRingDark = 0.6;
const uint8_t kRingAlpha = 200;
const double kPi = 3.14159265358979323846;
const Rgba kStarRim = {110, 60, 10, 255};
const Rgba kStarGold = {255, 200, 40, 255};
const double kStarInner = 0.42;
const double kStarRimShare = 0.12;
const Rgba kBoxGround = {245, 236, 210, 255};
const Rgba kBoxBorder = {70, 45, 20, 255};
const Rgba kTickedGround = {205, 238, 190, 255};
const Rgba kTick = {30, 150, 40, 255};
const double kTickThickness = 0.07;
// The strike over an old price: red and thin enough to leave the digits readable.
const Rgba kStrike = {210, 30, 30, 255};
const double kStrikeThickness = 2.5;
const double kBurstLift = 0.3;
const uint8_t kBurstRayAlpha = 200;
const uint8_t kBurstInnerAlpha = 230;
const int kBurstRays = 12;
const double kBurstRayInner = 0.45;
const double kBurstInnerShare = 0.55;
const double kBurstCoreShare = 0.2;
const Rgba kBurstCore = {255, 255, 240, 255};
// Starting share for the growth in bursts; the first frame is already one step above it.
const double kBurstFirstShare = 0.3;
// Corner counts of the emblem figures: 0 a circle, negative a star of that many points.
const int kFigureCorners[] = {0, 3, 4, 5, 6, -5, -4, -6, 8};

Rgba darkEnough(Rgba colour)
{
    // Light name colours would leave the figure and white titles without contrast.
    const int brightness = (colour.r * 3 + colour.g * 6 + colour.b) / 10;
    // The weights sum to ten, so brightness stays within 0 to 255. For (255, 200, 100) it is (765
    // + 1200 + 100) / 10 = 206, and the colour is shaded by 150 / 206, about 0.73.
    const int kBrightest = 150;
    return brightness > kBrightest ? Canvas::shade(colour, static_cast<double>(kBrightest) / brightness) : colour;
}

// Undoes the sRGB curve, giving linear light from 0 to 1: channel 128 becomes about 0.216, not
// 0.5. Luminance has to be summed from linear values.
double linearChannel(uint8_t channel)
{
    const double share = channel / 255.0;
    return share <= 0.03928 ? share / 12.92 : std::pow((share + 0.055) / 1.055, 2.4);
}

// Relative luminance, the measure texts are judged against.
double luminance(Rgba colour)
{
    return 0.2126 * linearChannel(colour.r) + 0.7152 * linearChannel(colour.g) + 0.0722 * linearChannel(colour.b);
}

// The weighted brightness of darkEnough lets a bright green pass for a mid grey; white
// figures over the whole of a picture need its luminance held down.
Rgba darkByLuminance(Rgba colour)
{
    const double kMostLuminance = 0.16;
    const double kStep = 0.95;
    Rgba out = darkEnough(colour);
    // Green (0, 220, 0) has brightness 132 and passes darkEnough, yet its luminance is about 0.51.
    // At the limit of 0.16, white reaches a contrast of 1.05 / 0.21 = 5 to 1 by the WCAG formula.
    while (luminance(out) > kMostLuminance)
    {
        out = Canvas::shade(out, kStep);
    }
    return out;
}

// A fill has to stand out from the dark track it runs along, whatever the name's colour.
Rgba towardWhite(Rgba colour, double share)
{
    // Moves a channel the given share of its way to 255: 100 at 0.35 becomes 154, and 0 becomes
    // 89. A share from 0 to 1 cannot overflow, and the result is opaque whatever alpha came in.
    const auto lift = [share](uint8_t channel) { return static_cast<uint8_t>(channel + (255 - channel) * share); };
    return Rgba{lift(colour.r), lift(colour.g), lift(colour.b), 255};
}

// Packs the colour of the name with a suffix into 24 bits. The suffix keeps the choice of figure
// apart from the picture's own colour, so pictures of like colour can still differ in figure.
uint32_t hashOf(const std::string& name)
{
    const Rgba colour = PngWriter::colourFor(name + "#figure");
    return (static_cast<uint32_t>(colour.r) << 16) | (static_cast<uint32_t>(colour.g) << 8) | colour.b;
}

int figureOf(const std::string& seed)
{
    // A packed colour of (1, 2, 3) is 66051, which leaves 0 when divided by the nine entries and
    // so picks the circle. Changing the table's length or order changes the figures of existing
    // names. Callers pass the absolute value as the corner count and use the sign to choose a
    // star.
    return kFigureCorners[hashOf(seed) % (sizeof(kFigureCorners) / sizeof(kFigureCorners[0]))];
}

} // namespace

std::string PicturePainter::flat(const std::string& name, int width, int height, int alpha)
{
    Rgba colour = PngWriter::colourFor(name);
    // Clamped before the cast, because 300 would otherwise wrap to 44.
    colour.a = static_cast<uint8_t>(std::min(std::max(alpha, 0), 255));
    return PngWriter::flat(static_cast<uint32_t>(width), static_cast<uint32_t>(height), colour);
}

std::string PicturePainter::backdrop(const std::string& name, int width, int height)
{
    return backdropIn(darkEnough(PngWriter::colourFor(name)), width, height);
}

std::string PicturePainter::backdropIn(Rgba colour, int width, int height)
{
    Canvas canvas(width, height, colour);
    canvas.verticalGradient(Canvas::shade(colour, kBackdropTop), Canvas::shade(colour, kBackdropBottom));
    canvas.stripes(kStripe, kStripePeriod, kStripeWidth);
    return canvas.png();
}

// The name picks only the figure here and the colour is the caller's, so one name painted in
// several colours keeps its figure.
std::string PicturePainter::emblemIn(Rgba colour, const std::string& name, int width, int height,
                                     const std::string& caption)
{
    Canvas canvas(width, height, colour);
    canvas.verticalGradient(Canvas::shade(colour, kEmblemTop), Canvas::shade(colour, kEmblemBottom));
    const int side = std::min(width, height);
    // A side of 64 gives a border of 4 and a corner radius of 10; below 16 the border stays at one
    // pixel.
    const int border = std::max(1, side / 16);
    canvas.roundedFrame(0, 0, width, height, side / 6, border, kEmblemFrame);
    const int corners = kFigureCorners[hashOf(name) % (sizeof(kFigureCorners) / sizeof(kFigureCorners[0]))];
    canvas.figure(width / 2.0, height / 2.0, side * kFigureShare, std::abs(corners), corners < 0 ? kStarInnerShare : 0,
                  kFigure);
    if (!caption.empty())
    {
        // Drawn over the figure, at half the picture's height, and kept between the two borders.
        Lettering::shared().caption(canvas, caption, width / 2.0, height / 2.0, static_cast<int>(height * kCaptionShare),
                                    width - 2 * border, kName);
    }
    return canvas.png();
}

std::string PicturePainter::emblem(const std::string& name, int width, int height, const std::string& caption)
{
    return emblemIn(darkEnough(PngWriter::colourFor(name)), name, width, height, caption);
}

std::string PicturePainter::cardPicture(const std::string& caption, int width, int height)
{
    // Seeded as the hero's head is, so the card and the head a wheel or list shows carry one
    // figure; the figure keeps to the upper half, clear of the white values the card writes below.
    const std::string seed = "hero " + caption;
    // The stricter darkening applies because white values are written on the card. The ground can
    // therefore be darker than that of the head, which uses darkEnough, while the figure stays the
    // same.
    const Rgba colour = darkByLuminance(PngWriter::colourFor(seed));
    Canvas canvas(width, height, colour);
    canvas.verticalGradient(Canvas::shade(colour, kEmblemTop), Canvas::shade(colour, kEmblemBottom));
    const int side = std::min(width, height);
    canvas.roundedFrame(0, 0, width, height, side / 6, std::max(1, side / 16), kEmblemFrame);
    const int corners = figureOf(seed);
    // On a 100 by 150 card the figure is centred at 49.5 with radius 22, so it ends at 71.5, above
    // the middle at 75.
    canvas.figure(width / 2.0, height * kCardFigureY, side * kCardPictureFigureShare, std::abs(corners),
                  corners < 0 ? kStarInnerShare : 0, kFigure);
    return canvas.png();
}

std::string PicturePainter::card(const std::string& caption, int width, int height)
{
    const Rgba colour = darkEnough(PngWriter::colourFor("hero " + caption));
    Canvas canvas(width, height, colour);
    canvas.verticalGradient(Canvas::shade(colour, kEmblemTop), Canvas::shade(colour, kEmblemBottom));
    canvas.stripes(kStripe, kStripePeriod, kStripeWidth);
    const int corners = figureOf("hero " + caption);
    // The figure sits in the square at the left end, whose side is the card's height.
    canvas.figure(height / 2.0, height / 2.0, height * kCardFigureShare, std::abs(corners),
                  corners < 0 ? kStarInnerShare : 0, kFigure);
    // The name is centred in what remains right of the square. On a 300 by 60 card that is x = 180
    // with at most 180 pixels, leaving 30 free on either side. A card needs a width above twice
    // its height to have room for the name.
    Lettering::shared().caption(canvas, caption, (width + height) / 2.0, height / 2.0,
                                static_cast<int>(height * kCardNameShare), width - 2 * height, kName);
    const int border = std::max(2, height / 30);
    canvas.roundedFrame(0, 0, width, height, height / 8, border, kPlateBorder);
    // Uses the frame's own radius, so the cut corners follow the border; a change to one has to be
    // made to both.
    canvas.keepRounded(height / 8);
    return canvas.png();
}

std::string PicturePainter::plate(const std::string& name, int width, int height, const std::string& caption)
{
    return plateOf(name, width, height, caption, kPlateAlpha);
}

std::string PicturePainter::solidPlate(const std::string& name, int width, int height, const std::string& caption)
{
    return plateOf(name, width, height, caption, 255);
}

std::string PicturePainter::plateOf(const std::string& name, int width, int height, const std::string& caption,
                                    uint8_t alpha)
{
    const Rgba colour = darkEnough(PngWriter::colourFor(name));
    Canvas canvas(width, height, colour);
    Rgba top = Canvas::shade(colour, kPlateTop);
    Rgba bottom = Canvas::shade(colour, kPlateBottom);
    // Set on both ends after shading, so the plate is equally translucent from top to bottom.
    top.a = alpha;
    bottom.a = alpha;
    canvas.verticalGradient(top, bottom);
    const int side = std::min(width, height);
    // The radius is a quarter of the shorter side, held between 2 and 16: side 40 gives 10, side
    // 100 gives 16. The limits keep large plates from getting very round corners.
    const int radius = std::max(2, std::min(side / 4, 16));
    canvas.roundedFrame(0, 0, width, height, radius, std::max(1, std::min(side / 16, 3)), kPlateBorder);
    canvas.keepRounded(radius);
    if (!caption.empty())
    {
        // Leaves one corner radius free on either side, so a wide caption stays clear of the
        // rounded ends.
        Lettering::shared().caption(canvas, caption, width / 2.0, height / 2.0, static_cast<int>(height * kCaptionShare),
                                    width - 2 * radius, kName);
    }
    return canvas.png();
}

std::string PicturePainter::paper(const std::string& name, int width, int height)
{
    // One tone: a gradient this pale bands into stripes once the game loads it at four bits a
    // channel.
    Canvas canvas(width, height, kPaper);
    const int side = std::min(width, height);
    const int radius = std::max(2, std::min(side / 4, 16));
    // The name shows only in the border's colour; the sheet itself is the same for all names.
    const Rgba border = Canvas::shade(darkEnough(PngWriter::colourFor(name)), kPaperBorder);
    canvas.roundedFrame(0, 0, width, height, radius, std::max(1, std::min(side / 16, 4)), border);
    canvas.keepRounded(radius);
    return canvas.png();
}

std::string PicturePainter::bar(const std::string& name, int width, int height)
{
    // Passed on without darkEnough, since barIn lightens the colour instead.
    return barIn(PngWriter::colourFor(name), width, height);
}

std::string PicturePainter::barIn(Rgba chosen, int width, int height)
{
    const Rgba colour = towardWhite(chosen, kBarWhiteShare);
    Canvas canvas(width, height, colour);
    canvas.verticalGradient(Canvas::shade(colour, kBarTop), Canvas::shade(colour, kBarBottom));
    // Half the height as radius makes the ends semicircles. A bar 20 high has radius 10 and rim 2,
    // and its gloss starts at x = 10, y = 2 and is 5 high. The lower limits of 1 keep sizes
    // positive for bars shorter than they are high.
    const int radius = std::max(1, height / 2);
    const int rim = std::max(1, height / 10);
    canvas.roundedRect(radius, rim, std::max(1, width - 2 * radius), std::max(1, height / 4), 0, kBarGloss);
    canvas.roundedFrame(0, 0, width, height, radius, rim, kBarOutline);
    canvas.keepRounded(radius);
    return canvas.png();
}

std::string PicturePainter::glyph(const std::string& caption, int width, int height)
{
    return glyphIn(kTitleGold, caption, width, height);
}

std::string PicturePainter::glyphIn(Rgba ink, const std::string& caption, int width, int height)
{
    Canvas canvas(width, height, Rgba{0, 0, 0, 0});
    // Starts at the full height as pixel size and relies on caption to shrink the text to the
    // width.
    Lettering::shared().caption(canvas, caption, width / 2.0, height / 2.0, height, width, ink);
    return canvas.png();
}

std::string PicturePainter::pointer(int width, int height)
{
    Canvas canvas(width, height, Rgba{0, 0, 0, 0});
    const double middle = width / 2.0;
    const double stroke = std::max(2.0, width / 4.0);
    const double rim = std::max(1.0, stroke / 3.0);
    // For 24 by 48 the stroke is 6, the rim 2 and the tip 45; the head is 14.4 long, so its arms
    // start at y = 30.6.
    const double tip = height - 1.0 - rim;
    const double headLength = std::min(static_cast<double>(height) / 3.0, width * 0.6);
    const double headTop = tip - headLength;
    // Half the thickness of the wider, dark pass: 5 in that example, so the arms start at x = 5
    // and x = 19 and the 10 pixel stroke just stays inside the picture.
    const double side = stroke / 2.0 + rim;
    // The dark pass has to come first; the narrower gold one then covers its middle and leaves the
    // rim showing along the sides.
    for (const auto& pass : {std::make_pair(stroke + 2.0 * rim, kBarOutline), std::make_pair(stroke, kTitleGold)})
    {
        canvas.line(middle, side, middle, tip - pass.first / 2.0, pass.first, pass.second);
        canvas.line(side, headTop, middle, tip - pass.first / 2.0, pass.first, pass.second);
        canvas.line(width - side, headTop, middle, tip - pass.first / 2.0, pass.first, pass.second);
    }
    return canvas.png();
}

std::string PicturePainter::digits(const std::string& caption, int width, int height)
{
    Canvas canvas(width, height, Rgba{0, 0, 0, 0});
    // Equal cells let a reader of the picture find a character by its index alone. Ten digits in
    // 200 pixels get 20 each, and index 3 is centred at 70. An empty caption would divide by zero,
    // so it takes the full width and draws nothing.
    const double cell = caption.empty() ? width : static_cast<double>(width) / static_cast<double>(caption.size());
    for (size_t i = 0; i < caption.size(); ++i)
    {
        // Takes one byte per cell, so captions must be ASCII; a byte of a longer UTF-8 sequence
        // would come out as U+FFFD.
        Lettering::shared().caption(canvas, caption.substr(i, 1), cell * (static_cast<double>(i) + 0.5), height / 2.0,
                                    height, static_cast<int>(cell), kTitleGold);
    }
    return canvas.png();
}

std::string PicturePainter::ring(const std::string& name, int width, int height)
{
    const Rgba colour = PngWriter::colourFor(name);
    Canvas canvas(width, height, Rgba{0, 0, 0, 0});
    const double centreX = width / 2.0;
    const double centreY = height / 2.0;
    const double outer = std::min(width, height) / 2.0;
    const double inner = outer * kRingInnerShare;
    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            // Measured from the pixel's centre, hence the half, so the ring is symmetric about the
            // middle of the picture.
            const double dx = x + 0.5 - centreX;
            const double dy = y + 0.5 - centreY;
            const double reach = std::sqrt(dx * dx + dy * dy);
            if (reach > outer || reach < inner)
            {
                continue;
            }
            // Maps the angle from -pi to pi onto 0 to 1. Straight right is 0.5, which is piece 6
            // and light. An angle of exactly pi gives piece 12, light like piece 0, which it
            // borders.
            const double turn = (std::atan2(dy, dx) + kPi) / (2 * kPi);
            const bool light = static_cast<int>(turn * kRingPieces) % 2 == 0;
            Rgba ink = light ? Canvas::shade(colour, kRingLight) : Canvas::shade(colour, kRingDark);
            ink.a = kRingAlpha;
            canvas.blend(x, y, ink);
        }
    }
    return canvas.png();
}

std::string PicturePainter::portrait(const std::string& caption, int width, int height)
{
    const Rgba colour = darkEnough(PngWriter::colourFor("hero " + caption));
    Canvas canvas(width, height, colour);
    canvas.verticalGradient(Canvas::shade(colour, kEmblemTop), Canvas::shade(colour, kEmblemBottom));
    canvas.stripes(kStripe, kStripePeriod, kStripeWidth);
    const int side = std::min(width, height);
    const int border = std::max(2, side / 20);
    const int corners = figureOf("hero " + caption);
    canvas.figure(width / 2.0, height * kPortraitFigureY, side * kPortraitFigureShare, std::abs(corners),
                  corners < 0 ? kStarInnerShare : 0, kFigure);
    // At 100 by 100 the border is 5 and the plate 30 high, from y = 65 to 95, with the name
    // centred at 80 in size 24 and at most 80 wide.
    const int plateHeight = static_cast<int>(height * kNamePlateShare);
    canvas.roundedRect(border, height - border - plateHeight, width - 2 * border, plateHeight, 0, kNamePlate);
    Lettering::shared().caption(canvas, caption, width / 2.0, height - border - plateHeight / 2.0,
                                static_cast<int>(plateHeight * kNameShare), width - 4 * border, kName);
    // Drawn last, so the border lies over the plate and figure where they meet.
    canvas.roundedFrame(0, 0, width, height, side / 8, border, kEmblemFrame);
    return canvas.png();
}

std::string PicturePainter::title(const std::string& caption, int width, int height)
{
    Canvas canvas(width, height, kTitleBanner);
    canvas.verticalGradient(Canvas::shade(kTitleBanner, 1.4), Canvas::shade(kTitleBanner, 0.6));
    canvas.stripes(kStripe, kStripePeriod, kStripeWidth);
    const int border = std::max(3, height / 24);
    const int radius = height / 5;
    canvas.roundedFrame(0, 0, width, height, radius, border, kTitleGold);
    // A thin second line, two borders in from the edge, with a smaller radius to suit the smaller
    // frame.
    canvas.roundedFrame(2 * border, 2 * border, width - 4 * border, height - 4 * border, radius / 2, 1, kTitleGold);
    // Keeps four borders free on either side, which clears both gold lines: at height 72 the
    // border is 3, so a 300 wide title leaves 276 for the text.
    Lettering::shared().caption(canvas, caption, width / 2.0, height / 2.0, static_cast<int>(height * kTitleNameShare),
                                width - 8 * border, kTitleGold);
    canvas.keepRounded(radius);
    return canvas.png();
}

std::string PicturePainter::shine(int width, int height, const std::vector<Frame>& frames)
{
    Canvas canvas(width, height, Rgba{255, 255, 255, 0});
    for (size_t i = 0; i < frames.size(); ++i)
    {
        const Frame& frame = frames[i];
        // The band's middle runs from before the frame's left edge to past its right one.
        const double band = frame.width * kShineWidthShare;
        // A single frame shows the band halfway; it also must not divide by zero.
        const double progress = frames.size() > 1 ? static_cast<double>(i) / (frames.size() - 1) : 0.5;
        // For a 100 by 40 frame the band is 30 and its middle runs from -30 to 170, while x + y
        // runs only from 0 to 138. The first and last of several frames are therefore empty, and a
        // looped animation does not jump.
        const double middle = -band + progress * (frame.width + frame.height + 2 * band);
        const double fade = std::max(1.0, frame.height * kShineFadeShare);
        for (int y = 0; y < frame.height; ++y)
        {
            for (int x = 0; x < frame.width; ++x)
            {
                // Pixels with equal x + y are equally far from the middle, which makes the band a
                // diagonal.
                const double distance = std::abs(x + y - middle) / band;
                // Fading out at the frame's edges keeps the light off the corners of what it
                // lies on, which are rounded.
                const double edge = std::min({1.0, std::min(x, frame.width - 1 - x) / fade,
                                              std::min(y, frame.height - 1 - y) / fade});
                if (distance < 1)
                {
                    // Falls off as a parabola: 110 in the middle, 82 halfway out and 0 at the
                    // band's rim. The check above keeps the value from going negative before the
                    // cast to an unsigned byte.
                    const uint8_t alpha = static_cast<uint8_t>(kShinePeak * (1 - distance * distance) * edge);
                    canvas.blend(frame.x + x, frame.y + y, Rgba{255, 255, 240, alpha});
                }
            }
        }
    }
    return canvas.png();
}

std::string PicturePainter::frame(const std::string& name, int width, int height)
{
    Canvas canvas(width, height, Rgba{0, 0, 0, 0});
    const int side = std::min(width, height);
    // Only the border is painted, so whatever lies beneath shows through the middle.
    canvas.roundedFrame(0, 0, width, height, side / 6, std::max(3, side / 12), darkEnough(PngWriter::colourFor(name)));
    return canvas.png();
}

std::string PicturePainter::star(int width, int height, int clearBelow)
{
    Canvas canvas(width, height, Rgba{0, 0, 0, 0});
    // Leaves the lowest clearBelow rows empty and centres the star in the rest, so clearBelow must
    // be less than the height. A 40 by 50 picture with 10 clear gives a radius of 20.
    const int starHeight = height - clearBelow;
    const double radius = std::min(width, starHeight) / 2.0;
    const int points = 5;
    canvas.figure(width / 2.0, starHeight / 2.0, radius, points, kStarInner, kStarRim);
    // The same star 12 percent smaller, 17.6 against 20, leaves the darker one visible as a rim.
    canvas.figure(width / 2.0, starHeight / 2.0, radius * (1 - kStarRimShare), points, kStarInner, kStarGold);
    return canvas.png();
}

std::string PicturePainter::tickBox(int width, int height, bool ticked)
{
    const int side = std::min(width, height);
    Canvas canvas(width, height, Rgba{0, 0, 0, 0});
    canvas.roundedRect(0, 0, width, height, side / 8, ticked ? kTickedGround : kBoxGround);
    canvas.roundedFrame(0, 0, width, height, side / 8, std::max(2, side / 12), kBoxBorder);
    if (ticked)
    {
        // The box is also stretched into wide option buttons whose texts fill the middle: the
        // ground tells the choice, and the tick keeps to the top right corner, above any text.
        const double thickness = side * kTickThickness;
        // Ends are shares of width and height, so the tick keeps its corner in any proportion,
        // while the thickness follows the shorter side. At 100 by 100 it runs (66, 8), (73, 14),
        // (86, 3).
        canvas.line(width * 0.66, height * 0.08, width * 0.73, height * 0.14, thickness, kTick);
        canvas.line(width * 0.73, height * 0.14, width * 0.86, height * 0.03, thickness, kTick);
    }
    return canvas.png();
}

std::string PicturePainter::strike(int width, int height, int lineFromTop)
{
    Canvas canvas(width, height, Rgba{0, 0, 0, 0});
    // The position is in pixels from the top, not a share of the height, so the caller has to know
    // where the price's digits lie.
    canvas.line(0, lineFromTop, width, lineFromTop, kStrikeThickness, kStrike);
    return canvas.png();
}

namespace {

// Rays, a lighter star inside them and a white core, all fading to the clear ground.
void drawBurst(Canvas& canvas, const std::string& name, double centreX, double centreY, double radius)
{
    const Rgba colour = towardWhite(PngWriter::colourFor(name), kBurstLift);
    Rgba rays = colour;
    rays.a = kBurstRayAlpha;
    // Painted from the largest to the smallest, as each shape would hide the ones inside it if
    // drawn later.
    canvas.figure(centreX, centreY, radius, kBurstRays, kBurstRayInner, rays);
    // Lifted a second time to be lighter than the rays: a channel of 100 becomes 146 for the rays
    // and 178 here.
    Rgba inner = towardWhite(colour, kBurstLift);
    inner.a = kBurstInnerAlpha;
    canvas.figure(centreX, centreY, radius * kBurstInnerShare, kBurstRays, kBurstRayInner, inner);
    canvas.figure(centreX, centreY, radius * kBurstCoreShare, 0, 0, kBurstCore);
}

} // namespace

std::string PicturePainter::burst(const std::string& name, int width, int height)
{
    Canvas canvas(width, height, Rgba{0, 0, 0, 0});
    drawBurst(canvas, name, width / 2.0, height / 2.0, std::min(width, height) / 2.0);
    return canvas.png();
}

std::string PicturePainter::bursts(const std::string& name, int width, int height, const std::vector<Frame>& frames)
{
    Canvas canvas(width, height, Rgba{0, 0, 0, 0});
    for (size_t i = 0; i < frames.size(); ++i)
    {
        const Frame& frame = frames[i];
        // Four frames give growths of 0.25 to 1 and radii of 0.475, 0.65, 0.825 and 1 times half
        // the frame's shorter side, so the last burst fills its frame. With no frames the loop
        // does not run and the picture stays clear.
        const double growth = static_cast<double>(i + 1) / static_cast<double>(frames.size());
        const double radius = std::min(frame.width, frame.height) / 2.0 * (kBurstFirstShare + (1 - kBurstFirstShare) * growth);
        drawBurst(canvas, name, frame.x + frame.width / 2.0, frame.y + frame.height / 2.0, radius);
    }
    return canvas.png();
}

std::string PicturePainter::sparkle(int side)
{
    Canvas canvas(side, side, Rgba{255, 255, 255, 0});
    const double centre = side / 2.0;
    // Discs run from the largest to the smallest, and their translucent layers add up towards the
    // centre, which gives a soft glow. At side 32 there are 16 discs, with alpha from 40 for the
    // outermost to 96 for the innermost; a side below 2 draws none.
    for (int ring = side / 2; ring > 0; --ring)
    {
        const double share = 1.0 - static_cast<double>(ring) / (side / 2.0);
        canvas.figure(centre, centre, ring, 0, 0, Rgba{255, 255, 255, static_cast<uint8_t>(40 + 60 * share)});
    }
    return canvas.png();
}

} // namespace resgen
