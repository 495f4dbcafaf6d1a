/*
 * Lays a label's text out again in its font and width and finds the numbers and 【】 terms that a
 * line break falls inside. The label overload only gathers the values for the other one, which
 * picks the font faces and takes the text paragraph by paragraph. Within a paragraph, line starts
 * and word spans are indices into the same string of decoded characters, so a split is a line
 * start strictly between a word's two ends.
 */
#include "LineBreaks.h"

#include <cmath>

#include "label_nodes/CCLabelTTF.h"
#include "platform/linux/CCFontLibrary.h"
#include "platform/linux/CCTextLayout.h"
#include "platform/linux/CCUtf8Text.h"

using namespace engine2d;

namespace screentest {

namespace {

const char32_t kOpeningTerm = 0x3010; // 【
const char32_t kClosingTerm = 0x3011; // 】

struct Span
{
    std::size_t begin;
    std::size_t end;
};

bool isDigit(char32_t code)
{
    return code >= '0' && code <= '9';
}

bool joinsDigits(char32_t code)
{
    return code == ':' || code == '/' || code == '.';
}

// The characters a paragraph draws, as the layout sees them (a tab is a space).
std::u32string drawnCodes(const std::string& paragraph)
{
    std::u32string codes;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(paragraph.data());
    const unsigned char* end = p + paragraph.size();
    while (p < end)
    {
        const char32_t code = CCUtf8Text::next(p, end);
        if (CCUtf8Text::isDrawn(code))
        {
            // lineStarts compares these codes with the glyphs' codes, so a tab kept as it is would
            // not match the layout's space.
            codes += code == '\t' ? U' ' : code;
        }
    }
    return codes;
}

// Numbers and bracketed terms: [begin, end) of each in the drawn characters.
std::vector<Span> wordsOf(const std::u32string& codes)
{
    std::vector<Span> words;
    for (std::size_t i = 0; i < codes.size(); ++i)
    {
        std::size_t end = i;
        if (codes[i] == kOpeningTerm)
        {
            end = codes.find(kClosingTerm, i);
            // An opening bracket with no closing one in the paragraph leaves end at i and makes no
            // word.
            end = end == std::u32string::npos ? i : end + 1;
        }
        else if (isDigit(codes[i]))
        {
            end = i + 1;
            // A joining character counts only with a digit after it: "12:30" is one span from 0 to
            // 5, while in "30." the span stops before the full stop.
            while (end < codes.size()
                   && (isDigit(codes[end]) || (joinsDigits(codes[end]) && end + 1 < codes.size() && isDigit(codes[end + 1]))))
            {
                ++end;
            }
        }
        // One character cannot be split. After a longer word the loop resumes just past it, so
        // digits inside 【】 are not taken again.
        if (end > i + 1)
        {
            words.push_back(Span{i, end});
            i = end - 1;
        }
    }
    return words;
}

// Where each line after the first begins in the drawn characters: a wrapped line drops the
// spaces at its end and the next one those at its start.
std::vector<std::size_t> lineStarts(const CCTextLayout& layout, const std::u32string& codes)
{
    std::vector<std::size_t> starts;
    std::size_t at = 0;
    for (const CCTextLine& line : layout.lines())
    {
        // Characters dropped at a wrap are stepped over by looking for the line's first code: "ab
        // cd" wrapped into "ab" and "cd" has at = 2 after the first line, passes the space and
        // records 3.
        while (!line.glyphs.empty() && at < codes.size() && codes[at] != line.glyphs.front().code)
        {
            ++at;
        }
        if (at > 0)
        {
            starts.push_back(at);
        }
        at += line.glyphs.size();
    }
    return starts;
}

std::string utf8(const std::u32string& codes)
{
    std::string text;
    for (char32_t code : codes)
    {
        if (code < 0x80)
        {
            text += static_cast<char>(code);
        }
        else if (code < 0x800)
        {
            text += static_cast<char>(0xC0 | (code >> 6));
            text += static_cast<char>(0x80 | (code & 0x3F));
        }
        else if (code < 0x10000)
        {
            text += static_cast<char>(0xE0 | (code >> 12));
            text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            text += static_cast<char>(0x80 | (code & 0x3F));
        }
        else
        {
            text += static_cast<char>(0xF0 | (code >> 18));
            text += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            text += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return text;
}

void addSplitWords(const std::string& paragraph, CCTextLayout& layout, int maxWidth, std::vector<std::string>& out)
{
    layout.layout(paragraph.c_str(), maxWidth);
    const std::u32string codes = drawnCodes(paragraph);
    const std::vector<std::size_t> starts = lineStarts(layout, codes);
    for (const Span& word : wordsOf(codes))
    {
        for (std::size_t start : starts)
        {
            // A start equal to begin moves the whole word to the new line, which is no split. A
            // word spread over three lines gives two entries, one for each break.
            if (start > word.begin && start < word.end)
            {
                out.push_back(utf8(codes.substr(word.begin, start - word.begin)) + " / "
                              + utf8(codes.substr(start, word.end - start)));
            }
        }
    }
}

} // namespace

std::vector<std::string> LineBreaks::splitWords(CCLabelTTF* label)
{
    const char* text = label->getString();
    const int width = static_cast<int>(std::lround(label->getDimensions().width));
    if (text == nullptr || width <= 0)
    {
        return {};
    }
    return splitWords(text, label->getFontName(), static_cast<int>(std::lround(label->getFontSize())), width);
}

std::vector<std::string> LineBreaks::splitWords(const std::string& text, const char* fontName, int pixelSize,
                                                int maxWidth)
{
    CCFontLibrary& fonts = CCFontLibrary::shared();
    FT_Face face = fonts.faceNamed(CCFontLibrary::familyFromFontName(fontName));
    CCTextLayout layout;
    // An empty result therefore also comes back when the font cannot be set, not only when no word
    // is split.
    if (!layout.setFont(face != nullptr ? face : fonts.systemFace(), fonts.chineseFace(), pixelSize))
    {
        return {};
    }
    std::vector<std::string> split;
    std::size_t begin = 0;
    for (;;)
    {
        const std::size_t newline = text.find('\n', begin);
        // The last paragraph, or a text without a newline, runs to the end of the string.
        addSplitWords(text.substr(begin, newline == std::string::npos ? std::string::npos : newline - begin), layout,
                      maxWidth, split);
        if (newline == std::string::npos)
        {
            return split;
        }
        begin = newline + 1;
    }
}

} // namespace screentest
