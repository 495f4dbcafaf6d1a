#include "platform/linux/CCTextLayout.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/linux/CCGlyphCache.h"
#include "platform/linux/CCUtf8Text.h"

NS_CC_BEGIN

namespace {

const FT_Pos kSubpixels = 64;

FT_Pos ceilToPixels(FT_Pos subpixels)
{
    return (subpixels + kSubpixels - 1) / kSubpixels;
}

bool isSpace(char32_t code)
{
    return code == ' ' || code == '\t';
}

// Scripts written without spaces: a line may break before or after any of these.
bool isIdeograph(char32_t code)
{
    return (code >= 0x2E80 && code <= 0x9FFF) || (code >= 0xAC00 && code <= 0xD7AF)
        || (code >= 0xF900 && code <= 0xFAFF) || (code >= 0xFE30 && code <= 0xFE4F)
        || (code >= 0xFF00 && code <= 0xFFEF) || (code >= 0x20000 && code <= 0x3FFFF);
}

const char32_t kOpeningTerm = 0x3010; // 【
const char32_t kClosingTerm = 0x3011; // 】

// Marks that close a phrase stay with the character before them and marks that open one
// with the character after: a line that begins with "，" or ends with "（" reads as broken.
bool isClosingMark(char32_t code)
{
    static const std::u32string kClosing = U"，。、！？；：）」』】〕》〉…％,.!?;:)]}%\u201D\u2019";
    return kClosing.find(code) != std::u32string::npos;
}

bool isOpeningMark(char32_t code)
{
    static const std::u32string kOpening = U"（「『【〔《〈([{\u201C\u2018";
    return kOpening.find(code) != std::u32string::npos;
}

bool breaksBefore(const std::vector<CCTextGlyph>& glyphs, std::size_t i)
{
    const char32_t previous = glyphs[i - 1].code;
    const char32_t current = glyphs[i].code;
    if (isSpace(current) || isClosingMark(current) || isOpeningMark(previous))
    {
        return false;
    }
    return isSpace(previous) || isIdeograph(previous) || isIdeograph(current);
}

// A term in 【】 (a button's or a place's name the text points to) reads as one word: for
// each glyph, whether a break before it would split such a term.
std::vector<bool> withinTerms(const std::vector<CCTextGlyph>& glyphs)
{
    std::vector<bool> within(glyphs.size(), false);
    std::size_t open = glyphs.size();
    for (std::size_t i = 0; i < glyphs.size(); ++i)
    {
        if (glyphs[i].code == kOpeningTerm)
        {
            open = i;
        }
        else if (glyphs[i].code == kClosingTerm && open < i)
        {
            std::fill(within.begin() + static_cast<long>(open) + 1, within.begin() + static_cast<long>(i) + 1, true);
            open = glyphs.size();
        }
    }
    return within;
}

// Whether the glyphs from `from` on hold a single character, with any marks closing after it.
bool isLoneCharacter(const std::vector<CCTextGlyph>& glyphs, std::size_t from)
{
    std::size_t characters = 0;
    for (std::size_t i = from; i < glyphs.size(); ++i)
    {
        if (!isClosingMark(glyphs[i].code) && !isSpace(glyphs[i].code))
        {
            ++characters;
        }
    }
    return characters == 1;
}

// A paragraph's last line holding one character reads as a word cut in two ("战" / "斗"): the
// character before it moves down too, while the line it leaves keeps at least two.
std::size_t keepLastLineCompany(const std::vector<CCTextGlyph>& glyphs, const std::vector<bool>& withinTerm,
                                std::size_t start, std::size_t lineEnd)
{
    const std::size_t earlier = lineEnd - 1;
    if (isLoneCharacter(glyphs, lineEnd) && earlier >= start + 2 && breaksBefore(glyphs, earlier)
        && !withinTerm[earlier])
    {
        return earlier;
    }
    return lineEnd;
}

} // namespace

bool CCTextLayout::setFont(FT_Face face, FT_Face fallback, int pixelSize)
{
    if (!face || pixelSize <= 0 || FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0)
    {
        return false;
    }
    m_face = face;
    m_fallback = fallback != face && fallback && FT_Set_Pixel_Sizes(fallback, 0, static_cast<FT_UInt>(pixelSize)) == 0
                   ? fallback
                   : nullptr;
    const FT_Size_Metrics& metrics = face->size->metrics;
    m_ascender = static_cast<int>(ceilToPixels(metrics.ascender));
    m_lineHeight = static_cast<int>(ceilToPixels(std::max(metrics.height, metrics.ascender - metrics.descender)));
    return true;
}

int CCTextLayout::width() const
{
    int widest = 0;
    for (const CCTextLine& line : m_lines)
    {
        widest = std::max(widest, line.width);
    }
    return widest;
}

void CCTextLayout::layout(const char* text, int maxWidth)
{
    m_lines.clear();
    const char* end = text + strlen(text);
    const char* paragraph = text;
    for (;;)
    {
        const char* newline = std::find(paragraph, end, '\n');
        wrap(shape(paragraph, newline), maxWidth > 0 ? static_cast<FT_Pos>(maxWidth) * kSubpixels : 0);
        if (newline == end)
        {
            break;
        }
        paragraph = newline + 1;
    }
}

CCTextGlyph CCTextLayout::glyphFor(char32_t code) const
{
    CCTextGlyph glyph = { m_face, FT_Get_Char_Index(m_face, code), 0, code };
    if (glyph.index == 0 && m_fallback)
    {
        const FT_UInt fallbackIndex = FT_Get_Char_Index(m_fallback, code);
        if (fallbackIndex != 0)
        {
            glyph.face = m_fallback;
            glyph.index = fallbackIndex;
        }
    }
    glyph.advance = CCGlyphCache::shared().advance(glyph.face, glyph.index);
    return glyph;
}

std::vector<CCTextGlyph> CCTextLayout::shape(const char* begin, const char* end) const
{
    std::vector<CCTextGlyph> glyphs;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(begin);
    const unsigned char* stop = reinterpret_cast<const unsigned char*>(end);
    while (p < stop)
    {
        const char32_t code = CCUtf8Text::next(p, stop);
        if (CCUtf8Text::isDrawn(code))
        {
            glyphs.push_back(glyphFor(isSpace(code) ? ' ' : code));
        }
    }
    return glyphs;
}

void CCTextLayout::wrap(const std::vector<CCTextGlyph>& paragraph, FT_Pos maxWidth)
{
    const std::vector<bool> withinTerm = withinTerms(paragraph);
    std::size_t start = 0;
    do
    {
        FT_Pos width = 0;
        std::size_t end = start;
        std::size_t lastBreak = start;
        bool overflow = false;
        for (; end < paragraph.size(); ++end)
        {
            if (end > start && breaksBefore(paragraph, end) && !withinTerm[end])
            {
                lastBreak = end;
            }
            // Spaces may hang past the edge: they are trimmed from a wrapped line.
            overflow = maxWidth > 0 && end > start && width + paragraph[end].advance > maxWidth
                    && !isSpace(paragraph[end].code);
            if (overflow)
            {
                break;
            }
            width += paragraph[end].advance;
        }
        if (overflow && lastBreak > start)
        {
            end = keepLastLineCompany(paragraph, withinTerm, start, lastBreak);
        }
        addLine(paragraph.begin() + start, paragraph.begin() + end, overflow);
        start = end;
        while (overflow && start < paragraph.size() && isSpace(paragraph[start].code))
        {
            ++start;
        }
    } while (start < paragraph.size());
}

void CCTextLayout::addLine(std::vector<CCTextGlyph>::const_iterator begin,
                           std::vector<CCTextGlyph>::const_iterator end, bool trimSpaces)
{
    while (trimSpaces && end != begin && isSpace((end - 1)->code))
    {
        --end;
    }
    CCTextLine line;
    line.glyphs.assign(begin, end);
    FT_Pos width = 0;
    for (const CCTextGlyph& glyph : line.glyphs)
    {
        width += glyph.advance;
    }
    line.width = static_cast<int>(ceilToPixels(width));
    m_lines.push_back(line);
}

NS_CC_END
