/*
 * Decodes a UTF-8 caption, fits it to a width and blends its FreeType glyphs onto a Canvas. The
 * caption method turns the text into code points, measures them with advanceOf at falling sizes,
 * finds left edge and baseline, then hands over to draw. The one FT_Face holds the current pixel
 * size and glyph slot as shared state, so measuring and drawing set the size before loading
 * glyphs, and two threads must not use one Lettering at once.
 */
#include "Lettering.h"

#include "Canvas.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <stdexcept>

namespace resgen {

namespace {

// The floor for shrinking: a caption still too wide at this size is drawn past its maxWidth.
const int kSmallestSize = 8;
const int kOutline = 2;
// Ink darker than this luminance (0 to 255) is drawn without the outline.
const double kDarkInk = 64.0;
const Rgba kOutlineColour = {20, 14, 8, 230};

// UTF-8 to code points; a broken sequence becomes U+FFFD rather than stopping the build.
std::u32string codePoints(const std::string& text)
{
    std::u32string out;
    for (size_t i = 0; i < text.size();)
    {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        // A byte that cannot start a sequence, or a sequence cut off by the end of the text, costs
        // one byte, so decoding resumes at the next.
        if (length == 0 || i + length > text.size())
        {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        char32_t point = length == 1 ? lead : lead & (0xFF >> (length + 1));
        // The mask keeps the lead byte's payload bits: for three bytes 0xFF >> 4 is 0x0F, so 0xE4
        // gives 4, and each following byte adds six bits.
        for (int k = 1; k < length; ++k)
        {
            point = (point << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        }
        out.push_back(point);
        i += length;
    }
    return out;
}

// A glyph's coverage at (x, y) of the canvas, in `colour`.
void blit(Canvas& canvas, const FT_Bitmap& bitmap, int x, int y, Rgba colour)
{
    for (unsigned row = 0; row < bitmap.rows; ++row)
    {
        for (unsigned column = 0; column < bitmap.width; ++column)
        {
            const unsigned coverage = bitmap.buffer[row * bitmap.pitch + column];
            if (coverage != 0)
            {
                Rgba ink = colour;
                // Coverage scales the ink's own alpha: half coverage (128) of outline alpha 230
                // gives 115.
                ink.a = static_cast<uint8_t>(colour.a * coverage / 255);
                canvas.blend(x + static_cast<int>(column), y + static_cast<int>(row), ink);
            }
        }
    }
}

} // namespace

struct Lettering::Face
{
    FT_Library library = nullptr;
    FT_Face face = nullptr;
};

Lettering& Lettering::shared()
{
    // Built on the first call; if the constructor throws, the next call tries again.
    static Lettering lettering(SAMPLE_TEXT_FONT);
    return lettering;
}

Lettering::Lettering(const std::string& fontPath)
    : m_face(new Face)
{
    if (FT_Init_FreeType(&m_face->library) != 0 || FT_New_Face(m_face->library, fontPath.c_str(), 0, &m_face->face) != 0)
    {
        // The destructor does not run for an object whose constructor throws, so the library and
        // m_face are released here.
        if (m_face->library != nullptr)
        {
            FT_Done_FreeType(m_face->library);
        }
        delete m_face;
        throw std::runtime_error("cannot open the caption font " + fontPath);
    }
}

Lettering::~Lettering()
{
    FT_Done_Face(m_face->face);
    FT_Done_FreeType(m_face->library);
    delete m_face;
}

int Lettering::advanceOf(const std::u32string& text, int pixelSize) const
{
    FT_Set_Pixel_Sizes(m_face->face, 0, static_cast<FT_UInt>(pixelSize));
    long width = 0;
    for (char32_t point : text)
    {
        if (FT_Load_Char(m_face->face, point, FT_LOAD_DEFAULT) == 0)
        {
            // Advances are in 1/64 pixel, hence the shift. Each is cut to whole pixels just as
            // draw moves its pen, so the measured and drawn widths agree; a character that fails
            // to load adds nothing in either.
            width += m_face->face->glyph->advance.x >> 6;
        }
    }
    return static_cast<int>(width);
}

void Lettering::draw(Canvas& canvas, const std::u32string& text, int left, int baseline, int pixelSize,
                     Rgba colour) const
{
    FT_Set_Pixel_Sizes(m_face->face, 0, static_cast<FT_UInt>(pixelSize));
    int penX = left;
    for (char32_t point : text)
    {
        if (FT_Load_Char(m_face->face, point, FT_LOAD_RENDER) != 0)
        {
            continue;
        }
        const FT_GlyphSlot glyph = m_face->face->glyph;
        const int x = penX + glyph->bitmap_left;
        const int y = baseline - glyph->bitmap_top;
        // The outline first, as the glyph shifted around its place, then the glyph itself.
        const int outline = isDark(colour) ? 0 : kOutline;
        // With an outline of 2 the limit is 5, so (2, 1) is stamped and the corner (2, 2), at 8,
        // is not, which rounds the outline. For dark ink the loops run once, at (0, 0), which is
        // skipped.
        for (int dy = -outline; dy <= outline; ++dy)
        {
            for (int dx = -outline; dx <= outline; ++dx)
            {
                if ((dx != 0 || dy != 0) && dx * dx + dy * dy <= outline * outline + 1)
                {
                    blit(canvas, glyph->bitmap, x + dx, y + dy, kOutlineColour);
                }
            }
        }
        blit(canvas, glyph->bitmap, x, y, colour);
        penX += static_cast<int>(glyph->advance.x >> 6);
    }
}

bool Lettering::isDark(Rgba colour)
{
    const double luminance = 0.2126 * colour.r + 0.7152 * colour.g + 0.0722 * colour.b;
    return luminance < kDarkInk;
}

void Lettering::caption(Canvas& canvas, const std::string& text, double centreX, double centreY, int pixelSize,
                        int maxWidth, Rgba colour) const
{
    const std::u32string points = codePoints(text);
    int size = pixelSize;
    while (size > kSmallestSize && advanceOf(points, size) > maxWidth)
    {
        --size;
    }
    const int left = static_cast<int>(centreX - advanceOf(points, size) / 2.0);
    // The font's ascender and descender around the centre line keep Chinese and Latin
    // captions at the same height.
    FT_Set_Pixel_Sizes(m_face->face, 0, static_cast<FT_UInt>(size));
    const FT_Size_Metrics& metrics = m_face->face->size->metrics;
    const int ascender = static_cast<int>(metrics.ascender >> 6);
    const int descender = static_cast<int>(metrics.descender >> 6);
    // The descender is negative: with ascender 20, descender -6 and centreY 50 the baseline is 57,
    // and the line spans 37 to 63, evenly around 50.
    const int baseline = static_cast<int>(centreY + (ascender + descender) / 2.0);
    draw(canvas, points, left, baseline, size, colour);
}

} // namespace resgen
