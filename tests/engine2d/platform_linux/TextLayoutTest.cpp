/*
 * Lays out UTF-8 text with CCTextLayout and compares the characters of each resulting line. One
 * group of cases passes no wrapping width and looks at decoding: malformed bytes, control
 * characters and line breaks. The others give a width counted in ideographs and look at where
 * lines break around brackets, punctuation and lone characters. Both helpers rebuild the lines
 * from glyph codes, so positions and shapes are not compared.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/linux/CCFontLibrary.h"
#include "platform/linux/CCTextLayout.h"

using namespace engine2d;

namespace {

const int kPixelSize = 16;
// U+FFFD, the Unicode replacement character.
const char32_t kBad = 0xFFFD;

// Label text from a server reply, byte for byte, and the characters each line draws.
struct DrawnTextCase
{
    const char* name;
    std::string bytes;
    std::vector<std::u32string> lines;
};

// GoogleTest finds this by its name and parameter types, and prints the case name where it would
// otherwise dump the fields.
void PrintTo(const DrawnTextCase& c, std::ostream* os)
{
    *os << c.name;
}

class TextLayoutDrawn : public ::testing::TestWithParam<DrawnTextCase>
{
protected:
    std::vector<std::u32string> drawnLines(const std::string& bytes)
    {
        CCTextLayout layout;
        FT_Face face = CCFontLibrary::shared().systemFace();
        // EXPECT rather than ASSERT, because an ASSERT macro returns without a value and cannot be
        // used in a function that has a result.
        EXPECT_TRUE(layout.setFont(face, nullptr, kPixelSize));
        // A width of 0 means no wrapping, so only line breaks in the text start a new line.
        layout.layout(bytes.c_str(), 0);
        std::vector<std::u32string> lines;
        for (const CCTextLine& line : layout.lines())
        {
            std::u32string codes;
            for (const CCTextGlyph& glyph : line.glyphs)
            {
                codes += glyph.code;
            }
            lines.push_back(codes);
        }
        return lines;
    }
};

// Each byte that fits no valid sequence gives one replacement, and decoding goes on at the next
// byte: E4 followed by A draws a replacement and then the A. Controls are dropped without a trace,
// even well-formed two-byte ones such as C2 85.
TEST_P(TextLayoutDrawn, ShowsMalformedBytesAsReplacementsAndDropsControls)
{
    EXPECT_EQ(GetParam().lines, drawnLines(GetParam().bytes));
}

// Some literals are split, as in "\x80" "A", because a hex escape takes in every hex digit that
// follows and would swallow the A.
INSTANTIATE_TEST_SUITE_P(
    Bytes, TextLayoutDrawn,
    ::testing::Values(
        DrawnTextCase{"Ascii", "Ab", {U"Ab"}},
        DrawnTextCase{"TwoThreeAndFourByteCharacters", "\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80", {U"\u00E9\u4E2D\U0001F600"}},
        DrawnTextCase{"StrayContinuationByte", "\x80" "A", {{kBad, U'A'}}},
        DrawnTextCase{"ByteThatStartsNothing", "\xFF" "A", {{kBad, U'A'}}},
        DrawnTextCase{"SequenceCutShortByTheEnd", "A\xE4\xB8", {{U'A', kBad, kBad}}},
        DrawnTextCase{"SequenceCutShortByAnAsciiByte", "\xE4" "A", {{kBad, U'A'}}},
        DrawnTextCase{"OverlongSlash", "\xC0\xAF", {{kBad, kBad}}},
        DrawnTextCase{"OverlongNul", "\xC0\x80" "A", {{kBad, kBad, U'A'}}},
        DrawnTextCase{"OverlongThreeByteForm", "\xE0\x80\xAF", {{kBad, kBad, kBad}}},
        DrawnTextCase{"Surrogate", "\xED\xA0\x80", {{kBad, kBad, kBad}}},
        DrawnTextCase{"PastTheLastCodePoint", "\xF4\x90\x80\x80", {{kBad, kBad, kBad, kBad}}},
        DrawnTextCase{"C0ControlsAndDelete", "a\x01\x1B[31mb\x7F", {U"a[31mb"}},
        DrawnTextCase{"C1Controls", "\xC2\x85x\xC2\x9B" "1m", {U"x1m"}},
        DrawnTextCase{"TabIsASpace", "a\tb", {U"a b"}},
        DrawnTextCase{"LineBreaksSplitLines", "a\nb\r\nc", {U"a", U"b", U"c"}}),
    [](const ::testing::TestParamInfo<DrawnTextCase>& info) { return std::string(info.param.name); });

std::vector<std::u32string> wrappedLines(const char* text, int maxWidth)
{
    CCTextLayout layout;
    FT_Face face = CCFontLibrary::shared().chineseFace();
    // The Chinese face serves as both fonts, so the widths in these tests can be counted as
    // kPixelSize for each ideograph.
    EXPECT_TRUE(layout.setFont(face, face, kPixelSize));
    layout.layout(text, maxWidth);
    std::vector<std::u32string> lines;
    for (const CCTextLine& line : layout.lines())
    {
        std::u32string codes;
        for (const CCTextGlyph& glyph : line.glyphs)
        {
            codes += glyph.code;
        }
        lines.push_back(codes);
    }
    return lines;
}

// A guide's line names the button to press in 【】: the name moves to the next line whole,
// where a break between ideographs would leave "【闯关" on one line and "】" on the next.
TEST(TextLayoutWrap, KeepsATermInBracketsOnOneLine)
{
    // 16 * 17 / 2 is 136 pixels, room for eight characters. The first five and "【闯关" would just
    // fit in 128, so only the rule about brackets makes the line end after five.
    const int eightAndAHalfIdeographs = kPixelSize * 17 / 2;
    const std::vector<std::u32string> lines = wrappedLines("点击下方的【闯关】，开始", eightAndAHalfIdeographs);
    ASSERT_EQ(2u, lines.size());
    EXPECT_EQ(U"点击下方的", lines[0]);
    EXPECT_EQ(U"【闯关】，开始", lines[1]);
}

struct PunctuationWrapCase
{
    const char* name;
    const char* text;
    std::vector<std::u32string> lines;
};

class TextLayoutPunctuation : public ::testing::TestWithParam<PunctuationWrapCase>
{
};

// A Chinese line never begins with a mark that closes a phrase, nor ends with one that opens
// the next: the character next to the mark moves to the next line with it. A paragraph's last
// line never holds a lone character.
TEST_P(TextLayoutPunctuation, KeepsAMarkWithItsNeighbour)
{
    // The width holds four ideographs. In "一二三四，五六" the comma would be fifth and open the second
    // line, so 四 goes down with it and the first line keeps three.
    EXPECT_EQ(GetParam().lines, wrappedLines(GetParam().text, kPixelSize * 4));
}

// The last three cases mark the limits of the lone character rule: a closing mark does not count
// as company, a paragraph that fits on one line stays whole, and two characters left over are
// enough.
INSTANTIATE_TEST_SUITE_P(
    Marks, TextLayoutPunctuation,
    ::testing::Values(PunctuationWrapCase{"Comma", "一二三四，五六", {U"一二三", U"四，五六"}},
                      PunctuationWrapCase{"FullStop", "一二三四。五六", {U"一二三", U"四。五六"}},
                      PunctuationWrapCase{"ClosingParenthesis", "一二三四）五六", {U"一二三", U"四）五六"}},
                      PunctuationWrapCase{"OpeningParenthesis", "一二三（四）", {U"一二三", U"（四）"}},
                      PunctuationWrapCase{"BreakAfterAComma", "一二，三四五", {U"一二，三", U"四五"}},
                      PunctuationWrapCase{"LoneLastCharacter", "一二三四五", {U"一二三", U"四五"}},
                      PunctuationWrapCase{"LoneLastCharacterWithItsMark", "一二三四五。", {U"一二三", U"四五。"}},
                      PunctuationWrapCase{"LoneCharacterOfAShortLine", "一二三", {U"一二三"}},
                      PunctuationWrapCase{"TwoCharactersLeftAlone", "一二三四五六", {U"一二三四", U"五六"}}),
    [](const ::testing::TestParamInfo<PunctuationWrapCase>& info) { return std::string(info.param.name); });

TEST(TextLayoutWrap, BreaksATermWiderThanTheLineByCharacter)
{
    // The term is six characters wide and the line holds three, so moving it to a fresh line would
    // not make it fit. The rule about brackets gives way and each line is filled.
    const std::vector<std::u32string> lines = wrappedLines("【一二三四】", kPixelSize * 3);
    ASSERT_EQ(2u, lines.size());
    EXPECT_EQ(U"【一二", lines[0]);
    EXPECT_EQ(U"三四】", lines[1]);
}

} // namespace
