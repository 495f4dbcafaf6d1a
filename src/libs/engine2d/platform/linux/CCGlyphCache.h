#ifndef ENGINE2D_PLATFORM_LINUX_CCGLYPHCACHE_H
#define ENGINE2D_PLATFORM_LINUX_CCGLYPHCACHE_H

#include <map>
#include <tuple>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "platform/CCPlatformMacros.h"

NS_CC_BEGIN

// A glyph's coverage at its face's current size, unstroked: rows from the top, one byte a
// pixel, placed from the pen at (left, -top).
struct CCGlyphBitmap
{
    int left = 0;
    int top = 0;
    int width = 0;
    int rows = 0;
    std::vector<unsigned char> coverage;
};

// Glyph advances and bitmaps by face, size and glyph: a list of texts draws the same few
// hundred glyphs again and again, and loading, hinting and rasterizing one costs far more
// than looking it up. Faces live as long as the font library, so their addresses are stable.
// Main thread only, as the faces are.
class CCGlyphCache
{
public:
    static CCGlyphCache& shared();

    // The glyph's advance in 1/64 pixel at the face's current size; 0 when it cannot load.
    FT_Pos advance(FT_Face face, FT_UInt index);
    // The glyph's bitmap at the face's current size; empty when it cannot be drawn.
    const CCGlyphBitmap& bitmap(FT_Face face, FT_UInt index);

private:
    typedef std::tuple<FT_Face, FT_UShort, FT_UShort, FT_UInt> Key;

    CCGlyphCache() = default;
    static Key keyOf(FT_Face face, FT_UInt index);
    static CCGlyphBitmap draw(FT_Face face, FT_UInt index);

    std::map<Key, FT_Pos> m_advances;
    std::map<Key, CCGlyphBitmap> m_bitmaps;
};

NS_CC_END

#endif
