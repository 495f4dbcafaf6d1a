/*
 * Covers the UTF-8 helpers: counting and decoding characters, converting to 16-bit units, and
 * trimming vectors of such units. Malformed and truncated input gets the most attention, since no
 * helper may read past the terminator. Conversion tests go through toUtf16, which also checks the
 * terminator and the reported count.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "support/ccUTF8.h"

using namespace engine2d;

namespace {

typedef std::vector<unsigned short> Units;

// Converts and returns the units, terminator excluded, checking the reported count.
Units toUtf16(const char* text, int limit = -1)
{
    // The array form of unique_ptr frees the converter's buffer with delete[].
    int count = -1;
    std::unique_ptr<unsigned short[]> units(cc_utf8_to_utf16(text, limit, &count));
    EXPECT_EQ(0, units[count]);
    return Units(units.get(), units.get() + count);
}

// The limit is in bytes, and a negative one means reading up to the terminator.
struct LengthCase
{
    const char* text;
    int limit;
    long length;
};

TEST(UTF8Test, StrlenTable)
{
    // Four bytes but three characters. The literal is split because "\xA9b" would read the b as
    // another hex digit.
    const char* const accented = "a\xC3\xA9" "b";
    // Limit 2 cuts the accented letter in half, and it is not counted, giving 1. Limit 10 still
    // stops at the terminator. Without a limit, each stray 0x80 counts as one character, and so
    // does a sequence cut short by the terminator.
    const LengthCase cases[] = {
        {accented, -1, 3},
        {accented, -5, 3},
        {accented, 2, 1},
        {accented, 4, 3},
        {accented, 10, 3},
        {accented, 0, 0},
        {"", 5, 0},
        {"\xF0\x9F\x98\x80", -1, 1},
        {"\x80\x80", -1, 2},
        {"a\xC3", -1, 2},
        {"\xE4\xB8", -1, 1},
        {"a\xC3", 10, 2},
    };
    for (const LengthCase& c : cases)
    {
        EXPECT_EQ(c.length, cc_utf8_strlen(c.text, c.limit)) << "limit " << c.limit;
    }
    EXPECT_EQ(0, cc_utf8_strlen(nullptr, -1));
}

TEST(UTF8Test, GetChar)
{
    EXPECT_EQ(0x61, cc_utf8_get_char("a"));
    EXPECT_EQ(0xE9, cc_utf8_get_char("\xC3\xA9"));
    EXPECT_EQ(0x4E2D, cc_utf8_get_char("\xE4\xB8\xAD"));
    EXPECT_EQ(0x1F600, cc_utf8_get_char("\xF0\x9F\x98\x80"));
    // The lead byte promises a continuation byte, and a letter is not one.
    EXPECT_EQ(-1, cc_utf8_get_char("\xC3" "a"));
    EXPECT_EQ(-1, cc_utf8_get_char("\xFF"));
}

TEST(UTF8Test, ToUtf16)
{
    EXPECT_EQ((Units{0x61, 0xE9, 0x62}), toUtf16("a\xC3\xA9" "b"));
    EXPECT_EQ((Units{0xF600}), toUtf16("\xF0\x9F\x98\x80"));
    // A byte that cannot start a character becomes a single 0xFFFF unit.
    EXPECT_EQ((Units{0xFFFF}), toUtf16("\x80"));
    EXPECT_EQ((Units{0x61}), toUtf16("a\xC3\xA9" "b", 2));
    EXPECT_EQ(Units{}, toUtf16(""));
    std::unique_ptr<unsigned short[]> withoutCount(cc_utf8_to_utf16("xy"));
    EXPECT_EQ(2, cc_wcslen(withoutCount.get()));
}

TEST(UTF8Test, TruncatedSequencesStopAtTheTerminator)
{
    EXPECT_EQ((Units{0x61, 0xFFFF}), toUtf16("a\xC3"));
    // Three bytes of a four-byte sequence yield one 0xFFFF, not one for each byte.
    EXPECT_EQ((Units{0xFFFF}), toUtf16("\xF0\x9F\x98"));
    EXPECT_EQ((Units{0x62, 0xFFFF}), toUtf16("b\xFC\x80"));
}

TEST(UTF8Test, WhiteSpace)
{
    for (unsigned short ch : {0x09, 0x0D, 0x20, 0x85, 0xA0, 0x1680, 0x2000, 0x200A, 0x2028, 0x2029,
                              0x202F, 0x205F, 0x3000})
    {
        EXPECT_TRUE(isspace_unicode(ch)) << std::hex << ch;
    }
    // Mostly direct neighbours of the accepted ranges: 0x08 and 0x0E around the control
    // characters, 0x200B after 0x200A, 0x3001 after 0x3000.
    for (unsigned short ch : {0x08, 0x0E, 0x41, 0x200B, 0x3001, 0xFEFF})
    {
        EXPECT_FALSE(isspace_unicode(ch)) << std::hex << ch;
    }
}

TEST(UTF8Test, TrimAndFind)
{
    Units trailing{'a', ' ', 0x3000, '\t'};
    // Only the end is trimmed, and mixed kinds of space go together.
    cc_utf8_trim_ws(&trailing);
    EXPECT_EQ(Units{'a'}, trailing);

    Units inner{'a', ' ', 'b'};
    cc_utf8_trim_ws(&inner);
    EXPECT_EQ((Units{'a', ' ', 'b'}), inner);

    Units blank{' ', ' '};
    cc_utf8_trim_ws(&blank);
    EXPECT_TRUE(blank.empty());

    Units cut{'a', 'b', 'c'};
    // An index equal to the size, or a negative one, changes nothing; a valid index removes that
    // unit and everything after it.
    cc_utf8_trim_from(&cut, 3);
    cc_utf8_trim_from(&cut, -1);
    EXPECT_EQ(3u, cut.size());
    cc_utf8_trim_from(&cut, 1);
    EXPECT_EQ(Units{'a'}, cut);

    // Gives the index of the last unit that differs, or -1 when there is none.
    EXPECT_EQ(0, cc_utf8_find_last_not_char(Units{'a', ' ', ' '}, ' '));
    EXPECT_EQ(-1, cc_utf8_find_last_not_char(Units{' '}, ' '));
    EXPECT_EQ(-1, cc_utf8_find_last_not_char(Units{}, ' '));
}

TEST(UTF8Test, Utf16StringToVector)
{
    const unsigned short text[] = {0x4E2D, 0x61, 0};
    EXPECT_EQ((Units{0x4E2D, 0x61}), cc_utf16_vec_from_utf16_str(text));
    EXPECT_EQ(2, cc_wcslen(text));
}

} // namespace
