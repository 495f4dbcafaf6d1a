#ifndef ENGINE2D_PLATFORM_LINUX_CCTEXTLAYOUT_H
#define ENGINE2D_PLATFORM_LINUX_CCTEXTLAYOUT_H

#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "platform/CCPlatformMacros.h"

NS_CC_BEGIN

// Outlines only, hinted: advances come out in whole pixels, and every glyph can be stroked.
const FT_Int32 kGlyphLoadFlags = FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP;

// One character placed on a line: the face that has it (the chosen one or the Chinese
// fallback) and how far it moves the pen, in 1/64 pixel.
struct CCTextGlyph
{
    FT_Face face;
    FT_UInt index;
    FT_Pos advance;
    char32_t code;
};

struct CCTextLine
{
    std::vector<CCTextGlyph> glyphs;
    // Whole pixels, rounded up.
    int width = 0;
};

// Splits a UTF-8 text into lines: at every newline, and within a bounded width at spaces
// and between ideographs, never inside a term in 【】, breaking a word (or a term) by
// character when it alone is too wide.
class CCTextLayout
{
public:
    // Sizes both faces to pixelSize; false when the chosen face cannot take that size.
    bool setFont(FT_Face face, FT_Face fallback, int pixelSize);

    // maxWidth in pixels; 0 or less lays every paragraph out on one line.
    void layout(const char* text, int maxWidth);

    const std::vector<CCTextLine>& lines() const { return m_lines; }
    int lineHeight() const { return m_lineHeight; }
    int ascender() const { return m_ascender; }
    int width() const;
    int height() const { return static_cast<int>(m_lines.size()) * m_lineHeight; }

private:
    CCTextGlyph glyphFor(char32_t code) const;
    std::vector<CCTextGlyph> shape(const char* begin, const char* end) const;
    void wrap(const std::vector<CCTextGlyph>& paragraph, FT_Pos maxWidth);
    void addLine(std::vector<CCTextGlyph>::const_iterator begin, std::vector<CCTextGlyph>::const_iterator end,
                 bool trimSpaces);

    FT_Face m_face = nullptr;
    FT_Face m_fallback = nullptr;
    int m_lineHeight = 0;
    int m_ascender = 0;
    std::vector<CCTextLine> m_lines;
};

NS_CC_END

#endif
