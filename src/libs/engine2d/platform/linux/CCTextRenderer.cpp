/*
 * Draws a text into a premultiplied RGBA bitmap, or only works out how large that bitmap would be.
 * Both public calls begin with the same step, which picks the faces, wraps the text and settles
 * size and padding, so equal input gives equal sizes. Rendering then gathers glyph coverage in a
 * float mask, derives the shadow from that mask when one is asked for, and paints the shadow
 * before the text. Settings arrive in tImageInfo, and on success the results go back in the same
 * structure.
 */
#include "platform/linux/CCTextRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <new>
#include <vector>

#include <ft2build.h>
#include FT_GLYPH_H
#include FT_STROKER_H

#include "platform/linux/CCFontLibrary.h"
#include "platform/linux/CCGlyphCache.h"
#include "platform/linux/CCImageBitmap.h"
#include "platform/linux/CCTextLayout.h"

NS_CC_BEGIN

namespace {

// Values of the two halves of the alignment byte. A vertical value not named here puts the text at
// the bottom, a horizontal one at the left.
const int kVerticalTop = 1;
const int kVerticalCentre = 3;
const int kHorizontalRight = 2;
const int kHorizontalCentre = 3;
const int kBitsPerComponent = 8;
const int kBytesPerPixel = CCImageBitmap::kBytesPerPixel;
const float kMaxComponent = 255.0f;
// Shadows are drawn in black at a third of full strength, whatever opacity was asked.
const float kShadowStrength = 1.0f / 3.0f;
const FT_Fixed kSubpixels = 64;
// A stroke thinner than a pixel still shows as a hairline.
const FT_Fixed kMinStrokeRadius = kSubpixels / 2;
// Drawing takes several buffers of the bitmap's size; a box from a layout file must not
// claim gigabytes. Far more than a texture of the largest size GL offers here holds.
const std::int64_t kMaxTextPixels = static_cast<std::int64_t>(4096) * 4096;

struct GlyphDone
{
    void operator()(FT_Glyph glyph) const { FT_Done_Glyph(glyph); }
};
struct StrokerDone
{
    void operator()(FT_Stroker stroker) const { FT_Stroker_Done(stroker); }
};
typedef std::unique_ptr<FT_GlyphRec_, GlyphDone> GlyphPtr;
typedef std::unique_ptr<FT_StrokerRec_, StrokerDone> StrokerPtr;

// Truncates toward zero; values no bitmap could use are held at the bitmap limit, so a
// wild offset or stroke size fails the size check instead of overflowing.
int truncated(float value)
{
    const float limit = static_cast<float>(CCImageBitmap::kMaxSide) + 1.0f;
    // Without this test a NaN would leave the min and max below as the limit and the whole text
    // would be refused; it counts as zero instead.
    if (std::isnan(value))
    {
        return 0;
    }
    return static_cast<int>(std::max(-limit, std::min(limit, value)));
}

int ceiled(float value)
{
    return truncated(std::ceil(value));
}

// Glyph coverage, 0 to 1 per pixel, rows from the top.
struct CoverageMask
{
    int width;
    int height;
    std::vector<float> cover;

    CoverageMask(int w, int h) : width(w), height(h), cover(static_cast<std::size_t>(w) * h, 0.0f) {}

    float at(int x, int y) const { return cover[static_cast<std::size_t>(y) * width + x]; }

    void add(int x, int y, float value)
    {
        if (x < 0 || y < 0 || x >= width || y >= height)
        {
            return;
        }
        float& cell = cover[static_cast<std::size_t>(y) * width + x];
        // Fills a share of what is still uncovered, so overlapping glyphs build up without passing
        // 1: adding 0.5 to 0.5 gives 0.5 + 0.5 * 0.5 = 0.75.
        cell += value * (1.0f - cell);
    }
};

// Where the text goes in the bitmap. width and height already include padX and padY, while
// topOffset does not.
struct Placement
{
    int topOffset;
    int padX;
    int padY;
    int width;
    int height;
};

// Components run from 0 to 1 and are not premultiplied; paint() multiplies them by the alpha.
struct Paint
{
    float r;
    float g;
    float b;
    float strength;
};

FT_Face fontFor(const char* fontName)
{
    CCFontLibrary& fonts = CCFontLibrary::shared();
    FT_Face face = fonts.faceNamed(CCFontLibrary::familyFromFontName(fontName));
    // A family that is not found falls back to the system face. If that is null too, setFont()
    // refuses it and nothing is drawn.
    return face ? face : fonts.systemFace();
}

int topOffsetFor(int align, int boxHeight, int textHeight)
{
    if (boxHeight <= textHeight)
    {
        return 0;
    }
    // Bits 4 to 7 hold the vertical choice and bits 0 to 3 the horizontal one, so 0x32 is centred
    // vertically and aligned right. In a box 100 high, a text 40 high starts at 30 when centred
    // and at 60 at the bottom.
    const int vertical = (align >> 4) & 0x0F;
    if (vertical == kVerticalTop)
    {
        return 0;
    }
    return vertical == kVerticalCentre ? (boxHeight - textHeight) / 2 : boxHeight - textHeight;
}

bool place(const CCTextLayout& layout, int align, const tImageInfo& info, Placement& out)
{
    // Limited while still unsigned, because a huge value could turn negative as an int. One past
    // the largest side is still too big, so the check below refuses it.
    const int boxWidth = static_cast<int>(std::min<unsigned>(info.width, CCImageBitmap::kMaxSide + 1));
    const int boxHeight = static_cast<int>(std::min<unsigned>(info.height, CCImageBitmap::kMaxSide + 1));
    std::int64_t width = layout.width();
    std::int64_t height = layout.height();
    out.topOffset = topOffsetFor(align, boxHeight, layout.height());
    width = std::max<std::int64_t>(width, boxWidth);
    height = std::max<std::int64_t>(height, boxHeight);
    out.padX = 0;
    out.padY = 0;
    if (info.hasStroke)
    {
        out.padX = out.padY = std::max(0, ceiled(info.strokeSize));
    }
    if (info.hasShadow)
    {
        // Stroke and shadow share the padding and the larger one counts: a stroke of 4 with a
        // shadow 6 pixels across widens the bitmap by 6. It is added once to each dimension, not
        // once for each side.
        out.padX = std::max(out.padX, std::abs(truncated(info.shadowOffset.width)));
        out.padY = std::max(out.padY, std::abs(truncated(info.shadowOffset.height)));
    }
    width += out.padX;
    height += out.padY;
    // The sides are 64-bit so that neither the padding nor the product can overflow. An empty text
    // has the height of one line but no width, so without a box width or padding it is refused
    // here.
    if (width <= 0 || height <= 0 || width > CCImageBitmap::kMaxSide || height > CCImageBitmap::kMaxSide
        || width * height > kMaxTextPixels)
    {
        return false;
    }
    out.width = static_cast<int>(width);
    out.height = static_cast<int>(height);
    return true;
}

void blit(const FT_Bitmap& bitmap, int left, int top, CoverageMask& mask)
{
    for (unsigned row = 0; row < bitmap.rows; ++row)
    {
        // Rows are pitch bytes apart, which may be more than the width. Each byte is one pixel's
        // coverage, as FT_RENDER_MODE_NORMAL produces it.
        const unsigned char* source = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
        for (unsigned column = 0; column < bitmap.width; ++column)
        {
            if (source[column] != 0)
            {
                mask.add(left + static_cast<int>(column), top + static_cast<int>(row), source[column] / kMaxComponent);
            }
        }
    }
}

void blit(const CCGlyphBitmap& bitmap, int left, int top, CoverageMask& mask)
{
    for (int row = 0; row < bitmap.rows; ++row)
    {
        // Cached bitmaps are packed, so a row is exactly width bytes long.
        const unsigned char* source = bitmap.coverage.data() + static_cast<std::size_t>(row) * bitmap.width;
        for (int column = 0; column < bitmap.width; ++column)
        {
            if (source[column] != 0)
            {
                mask.add(left + column, top + row, source[column] / kMaxComponent);
            }
        }
    }
}

void drawGlyph(const CCTextGlyph& glyph, int penX, int baseline, FT_Stroker stroker, CoverageMask& mask)
{
    // Plain glyphs come rendered from the shared cache; stroked ones are built anew for each
    // occurrence. In both cases top counts upwards from the baseline while mask rows count
    // downwards, hence the subtraction: baseline 20 and top 15 start at row 5.
    if (!stroker)
    {
        const CCGlyphBitmap& bitmap = CCGlyphCache::shared().bitmap(glyph.face, glyph.index);
        blit(bitmap, penX + bitmap.left, baseline - bitmap.top, mask);
        return;
    }
    FT_Glyph loaded = nullptr;
    if (FT_Load_Glyph(glyph.face, glyph.index, kGlyphLoadFlags) != 0
        || FT_Get_Glyph(glyph.face->glyph, &loaded) != 0)
    {
        return;
    }
    // Stroking and rendering replace the glyph they are given, destroying the old one.
    FT_Glyph image = loaded;
    const bool drawn = (!stroker || FT_Glyph_Stroke(&image, stroker, 1) == 0)
                    && FT_Glyph_To_Bitmap(&image, FT_RENDER_MODE_NORMAL, nullptr, 1) == 0;
    // Ownership is taken only now because a successful step has replaced image and freed its
    // predecessor. If a step failed, image still points at the glyph that is left, so exactly one
    // is freed either way.
    const GlyphPtr owned(image);
    if (drawn)
    {
        const FT_BitmapGlyph bitmap = reinterpret_cast<FT_BitmapGlyph>(image);
        blit(bitmap->bitmap, penX + bitmap->left, baseline - bitmap->top, mask);
    }
}

int lineOffset(int horizontal, int room, int lineWidth)
{
    if (horizontal == kHorizontalRight)
    {
        return room - lineWidth;
    }
    return horizontal == kHorizontalCentre ? (room - lineWidth) / 2 : 0;
}

void drawText(const CCTextLayout& layout, int horizontal, int left, int top, int width, FT_Stroker stroker,
              CoverageMask& mask)
{
    int baseline = top + layout.ascender();
    for (const CCTextLine& line : layout.lines())
    {
        // The pen counts in 1/64 pixel and keeps its fraction between glyphs: after advances of
        // 640 and 600 it stands at 1240, and the next glyph is drawn at pixel 19. The room is at
        // least as wide as the widest line, so the offset is not negative.
        FT_Pos pen = static_cast<FT_Pos>(left + lineOffset(horizontal, width, line.width)) * kSubpixels;
        for (const CCTextGlyph& glyph : line.glyphs)
        {
            drawGlyph(glyph, static_cast<int>(pen / kSubpixels), baseline, stroker, mask);
            pen += glyph.advance;
        }
        baseline += layout.lineHeight();
    }
}

// One pass of a box blur along rows or along columns, keeping a running sum.
void blurAlong(const CoverageMask& source, CoverageMask& target, bool alongRows, int radius)
{
    const int lines = alongRows ? source.height : source.width;
    const int length = alongRows ? source.width : source.height;
    const float weight = 1.0f / static_cast<float>(2 * radius + 1);
    for (int line = 0; line < lines; ++line)
    {
        auto value = [&](int i) {
            // Cells beyond the mask count as empty, so the blur fades out at the borders.
            return i < 0 || i >= length ? 0.0f : (alongRows ? source.at(i, line) : source.at(line, i));
        };
        float sum = 0.0f;
        for (int i = -radius; i <= radius; ++i)
        {
            sum += value(i);
        }
        for (int i = 0; i < length; ++i)
        {
            const std::size_t cell = alongRows ? static_cast<std::size_t>(line) * source.width + i
                                               : static_cast<std::size_t>(i) * source.width + line;
            target.cover[cell] = sum * weight;
            // Slides the window by one cell. With radius 1, going from cell 4 to cell 5 adds cell
            // 6 and drops cell 3.
            sum += value(i + radius + 1) - value(i - radius);
        }
    }
}

// Moves the mask by (dx, dy) pixels and spreads it over a square of the blur radius.
CoverageMask shadowOf(const CoverageMask& mask, int dx, int dy, int radius)
{
    CoverageMask moved(mask.width, mask.height);
    for (int y = 0; y < mask.height; ++y)
    {
        for (int x = 0; x < mask.width; ++x)
        {
            // Whatever is moved past an edge is dropped by add().
            moved.add(x + dx, y + dy, mask.at(x, y));
        }
    }
    if (radius <= 0)
    {
        return moved;
    }
    // Averaging along rows and then along columns equals averaging over the square. Each pass
    // needs a separate target, because the running sum still reads source cells behind the one
    // being written.
    CoverageMask rows(mask.width, mask.height);
    blurAlong(moved, rows, true, radius);
    blurAlong(rows, moved, false, radius);
    return moved;
}

// Rounds half away from zero, as lround does for these values, without its call: exact in
// double for any float from 0 to 255.
unsigned char roundedComponent(float value)
{
    return static_cast<unsigned char>(static_cast<int>(static_cast<double>(value) + 0.5));
}

// Source-over in premultiplied RGBA.
void paint(const CoverageMask& mask, const Paint& colour, unsigned char* pixels)
{
    for (std::size_t i = 0; i < mask.cover.size(); ++i)
    {
        const float alpha = mask.cover[i] * colour.strength;
        // Also skips the slightly negative sums that rounding in the blur can leave.
        if (alpha <= 0.0f)
        {
            continue;
        }
        unsigned char* pixel = pixels + i * kBytesPerPixel;
        const float source[kBytesPerPixel] = { colour.r * alpha, colour.g * alpha, colour.b * alpha, alpha };
        for (int c = 0; c < kBytesPerPixel; ++c)
        {
            // A full-strength shadow over an empty pixel stores alpha 85; ink with coverage 0.5 on
            // top then gives 127.5 + 85 * 0.5 = 170.
            const float value = source[c] * kMaxComponent + pixel[c] * (1.0f - alpha);
            pixel[c] = roundedComponent(std::max(0.0f, std::min(kMaxComponent, value)));
        }
    }
}

float unit(float component)
{
    return std::isnan(component) ? 0.0f : std::max(0.0f, std::min(1.0f, component));
}

StrokerPtr strokerFor(const tImageInfo& info)
{
    FT_Stroker stroker = nullptr;
    // With a null stroker drawGlyph() draws plain filled glyphs. That is the case for text without
    // a stroke and when FreeType cannot make a stroker.
    if (!info.hasStroke || FT_Stroker_New(CCFontLibrary::shared().library(), &stroker) != 0)
    {
        return StrokerPtr();
    }
    // The radius is half the stroke size in 1/64 pixel: a size of 3 gives 3 * 64 / 2 = 96, which
    // is one and a half pixels to either side of the outline.
    const FT_Fixed radius =
        std::max<FT_Fixed>(kMinStrokeRadius, static_cast<FT_Fixed>(ceiled(info.strokeSize * kSubpixels / 2)));
    FT_Stroker_Set(stroker, radius, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
    return StrokerPtr(stroker);
}


bool laidOut(const char* text, CCImage::ETextAlign align, const char* fontName, int size, const tImageInfo& info,
             CCTextLayout& layout, Placement& placement)
{
    if (!text || !layout.setFont(fontFor(fontName), CCFontLibrary::shared().chineseFace(), size))
    {
        return false;
    }
    // The text wraps at the box width without the padding, which place() adds afterwards. A width
    // of 0 leaves the lines unbounded.
    layout.layout(text, static_cast<int>(std::min<unsigned>(info.width, CCImageBitmap::kMaxSide + 1)));
    return place(layout, align, info, placement);
}

} // namespace

bool CCTextRenderer::measure(const char* text, CCImage::ETextAlign align, const char* fontName, int size,
                             tImageInfo& info)
{
    CCTextLayout layout;
    Placement placement;
    if (!laidOut(text, align, fontName, size, info, layout, placement))
    {
        return false;
    }
    // The box size is overwritten with the bitmap size, padding included. Set the box again before
    // passing the same structure to render(), or the padding is added twice.
    info.width = static_cast<unsigned int>(placement.width);
    info.height = static_cast<unsigned int>(placement.height);
    return true;
}

bool CCTextRenderer::render(const char* text, CCImage::ETextAlign align, const char* fontName, int size,
                            tImageInfo& info)
{
    CCTextLayout layout;
    Placement placement;
    if (!laidOut(text, align, fontName, size, info, layout, placement))
    {
        return false;
    }
    // The trailing () zeroes the buffer, so pixels nobody paints stay transparent. nothrow makes a
    // failed allocation a null pointer, reported as false.
    std::unique_ptr<unsigned char[]> pixels(
        new (std::nothrow) unsigned char[static_cast<std::size_t>(placement.width) * placement.height * kBytesPerPixel]());
    if (!pixels)
    {
        return false;
    }

    // The shadow falls into the padding: the text keeps clear of the side it points to.
    const bool shadowLeft = info.hasShadow && info.shadowOffset.width < 0;
    // A positive shadow height points up, while rows count down. A height of 3 therefore moves the
    // shadow by -3 rows, and the text starts padY lower to leave it room.
    const bool shadowUp = info.hasShadow && info.shadowOffset.height > 0;
    const int left = shadowLeft ? placement.padX : 0;
    const int top = shadowUp ? placement.topOffset + placement.padY : placement.topOffset;

    CoverageMask mask(placement.width, placement.height);
    // The temporary stroker lives until the end of this statement, so it outlasts the drawing.
    drawText(layout, align & 0x0F, left, top, placement.width - placement.padX, strokerFor(info).get(), mask);
    if (info.hasShadow)
    {
        const CoverageMask shadow = shadowOf(mask, truncated(std::round(info.shadowOffset.width)),
                                             -truncated(std::round(info.shadowOffset.height)),
                                             std::max(0, ceiled(info.shadowBlur)));
        paint(shadow, Paint{ 0.0f, 0.0f, 0.0f, kShadowStrength }, pixels.get());
    }
    // A stroked text is painted in the stroke colour alone; the tint colour is then not used.
    const Paint ink = info.hasStroke
                        ? Paint{ unit(info.strokeColorR), unit(info.strokeColorG), unit(info.strokeColorB), 1.0f }
                        : Paint{ unit(info.tintColorR), unit(info.tintColorG), unit(info.tintColorB), 1.0f };
    paint(mask, ink, pixels.get());

    // The caller now owns the buffer, which came from new[] and must be freed with delete[]. A
    // pointer already in data is overwritten, not freed.
    info.data = pixels.release();
    info.width = static_cast<unsigned int>(placement.width);
    info.height = static_cast<unsigned int>(placement.height);
    info.bitsPerComponent = kBitsPerComponent;
    info.hasAlpha = true;
    info.isPremultipliedAlpha = true;
    return true;
}

NS_CC_END
