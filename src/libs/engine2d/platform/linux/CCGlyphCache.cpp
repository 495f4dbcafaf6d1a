/*
 * Remembers what FreeType gives for a glyph, so that each face, size and glyph is loaded at most
 * once per kind of result. Both lookups build the same key and, on a miss, load the glyph and
 * store the outcome, failures included. The caller sets the face's size first, since the key reads
 * it from there.
 */
#include "platform/linux/CCGlyphCache.h"

#include <cstring>
#include <memory>

#include FT_GLYPH_H

#include "platform/linux/CCTextLayout.h"

NS_CC_BEGIN

namespace {

struct GlyphDone
{
    void operator()(FT_Glyph glyph) const { FT_Done_Glyph(glyph); }
};

} // namespace

CCGlyphCache& CCGlyphCache::shared()
{
    // Never destroyed: the font library's faces it names may be gone at exit.
    static CCGlyphCache* cache = new CCGlyphCache();
    return *cache;
}

CCGlyphCache::Key CCGlyphCache::keyOf(FT_Face face, FT_UInt index)
{
    const FT_Size_Metrics& metrics = face->size->metrics;
    return Key(face, metrics.x_ppem, metrics.y_ppem, index);
}

FT_Pos CCGlyphCache::advance(FT_Face face, FT_UInt index)
{
    const Key key = keyOf(face, index);
    const auto found = m_advances.find(key);
    if (found != m_advances.end())
    {
        return found->second;
    }
    // A failed load is stored as 0 too, so it is not tried again.
    const FT_Pos advance = FT_Load_Glyph(face, index, kGlyphLoadFlags) == 0 ? face->glyph->advance.x : 0;
    m_advances.emplace(key, advance);
    return advance;
}

const CCGlyphBitmap& CCGlyphCache::bitmap(FT_Face face, FT_UInt index)
{
    const Key key = keyOf(face, index);
    auto found = m_bitmaps.find(key);
    if (found == m_bitmaps.end())
    {
        found = m_bitmaps.emplace(key, draw(face, index)).first;
    }
    // The reference outlives later insertions: std::map never moves its nodes, and nothing here
    // erases one.
    return found->second;
}

CCGlyphBitmap CCGlyphCache::draw(FT_Face face, FT_UInt index)
{
    CCGlyphBitmap drawn;
    FT_Glyph loaded = nullptr;
    if (FT_Load_Glyph(face, index, kGlyphLoadFlags) != 0 || FT_Get_Glyph(face->glyph, &loaded) != 0)
    {
        return drawn;
    }
    // Rendering replaces the glyph it is given, destroying the old one.
    FT_Glyph image = loaded;
    const bool rendered = FT_Glyph_To_Bitmap(&image, FT_RENDER_MODE_NORMAL, nullptr, 1) == 0;
    // Ownership is taken after the call because image then holds the new bitmap glyph or, on
    // failure, still the loaded one; either is freed once on every return.
    const std::unique_ptr<FT_GlyphRec_, GlyphDone> owned(image);
    if (!rendered)
    {
        return drawn;
    }
    const FT_BitmapGlyph glyph = reinterpret_cast<FT_BitmapGlyph>(image);
    const FT_Bitmap& bitmap = glyph->bitmap;
    drawn.left = glyph->left;
    drawn.top = glyph->top;
    drawn.width = static_cast<int>(bitmap.width);
    drawn.rows = static_cast<int>(bitmap.rows);
    drawn.coverage.resize(static_cast<size_t>(bitmap.width) * bitmap.rows);
    for (unsigned row = 0; row < bitmap.rows; ++row)
    {
        // Rows are packed as they are copied: with width 5 and pitch 8, row 2 is read at offset 16
        // and written at 10.
        std::memcpy(drawn.coverage.data() + static_cast<size_t>(row) * bitmap.width,
                    bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch, bitmap.width);
    }
    return drawn;
}

NS_CC_END
