/*
 * Tests how form text is decoded into three kinds of fields: plain values, arrays written as
 * name[], and maps written as pairs of name[][id] and name[][num]. A table runs one parameterised
 * test per form and compares all three kinds, so a value landing in the wrong kind fails too.
 * Further tests cover the size limits and the reading of numbers.
 */
#include "FormFields.h"

#include <gtest/gtest.h>

namespace {

using Plain = std::map<std::string, std::string>;
using Arrays = std::map<std::string, std::vector<std::string>>;
using Maps = std::map<std::string, std::map<std::string, std::string>>;

struct FormCase
{
    // Becomes part of the test's name, so it has to be unique in the table and made of characters
    // that GoogleTest accepts there.
    const char* name;
    std::string text;
    Plain plain;
    Arrays arrays;
    Maps maps;
};

// The text is split before escapes are decoded: a%26b stays one value, "a&b". Brackets may be
// escaped as well and still mark an array or map. In a map the id comes first and the following
// num is its value, so id=7 and num=3 give {"7": "3"}, while the reverse order leaves no entry.
const FormCase kFormCases[] = {
    {"AllThreeKinds", "a=1&b=2&c[]=x&c[]=y&d[][id]=7&d[][num]=3&", {{"a", "1"}, {"b", "2"}}, {{"c", {"x", "y"}}},
     {{"d", {{"7", "3"}}}}},
    {"PercentEncoded", "name=%E5%90%8D%20x&k%5B%5D=a%26b&m%5B%5D%5Bid%5D=g%3D1&m%5B%5D%5Bnum%5D=2",
     {{"name", "\xE5\x90\x8D x"}}, {{"k", {"a&b"}}}, {{"m", {{"g=1", "2"}}}}},
    {"PlusStaysPlus", "receipt=ab+c/d==", {{"receipt", "ab+c/d=="}}, {}, {}},
    {"BrokenEscapesStayAsSent", "a=%G1&b=%4&c=%", {{"a", "%G1"}, {"b", "%4"}, {"c", "%"}}, {}, {}},
    {"EmptyValues", "a=&b&c[]=&d[][id]=&d[][num]=", {{"a", ""}, {"b", ""}}, {{"c", {""}}}, {{"d", {{"", ""}}}}},
    {"BareQuestionMarkGivesNothing", "", {}, {}, {}},
    {"EmptyPairsAreSkipped", "&&a=1&&", {{"a", "1"}}, {}, {}},
    {"FirstValueOfARepeatedNameStays", "a=1&a=2", {{"a", "1"}}, {}, {}},
    {"MapValueWithoutKeyIsDropped", "d[][num]=3&d[][id]=7", {}, {}, {}},
    {"MapEntriesPairInOrder", "d[][id]=g2&d[][num]=3&d[][id]=g10&d[][num]=1",
     {}, {}, {{"d", {{"g10", "1"}, {"g2", "3"}}}}},
};

class FormDecodingTable : public ::testing::TestWithParam<FormCase>
{
};

TEST_P(FormDecodingTable, DecodesEveryKind)
{
    const FormCase& c = GetParam();
    standin::FormFields fields;
    ASSERT_TRUE(fields.decode(c.text));
    EXPECT_EQ(c.plain, fields.plain());
    EXPECT_EQ(c.arrays, fields.arrays());
    EXPECT_EQ(c.maps, fields.maps());
}

INSTANTIATE_TEST_SUITE_P(Forms, FormDecodingTable, ::testing::ValuesIn(kFormCases),
                         [](const ::testing::TestParamInfo<FormCase>& info) { return std::string(info.param.name); });

TEST(FormDecodingLimits, TooManyPairsAreRefusedWhole)
{
    std::string text;
    // The loop includes the limit itself and so writes one pair too many. The names all differ, so
    // no pair can drop out as a repeat.
    for (size_t i = 0; i <= standin::FormFields::kMaxPairs; ++i)
    {
        text += "a" + std::to_string(i) + "=1&";
    }
    standin::FormFields fields;
    EXPECT_FALSE(fields.decode(text));
    EXPECT_TRUE(fields.plain().empty());
}

TEST(FormDecodingLimits, OverlongNameIsRefused)
{
    standin::FormFields fields;
    EXPECT_FALSE(fields.decode(std::string(standin::FormFields::kMaxNameLength + 1, 'n') + "=1"));
    EXPECT_TRUE(fields.decode(std::string(standin::FormFields::kMaxNameLength, 'n') + "=1"));
}

TEST(FormDecodingNumbers, OnlyWholeDecimalsAreNumbers)
{
    standin::FormFields fields;
    // The last value does not fit a 32-bit int and must be refused, not cut down; "1x" shows that
    // digits followed by other characters do not count.
    ASSERT_TRUE(fields.decode("a=12&b=-3&c=1x&d=&e=99999999999"));
    int value = 0;
    EXPECT_TRUE(fields.number("a", value));
    EXPECT_EQ(12, value);
    EXPECT_TRUE(fields.number("b", value));
    EXPECT_EQ(-3, value);
    EXPECT_FALSE(fields.number("c", value));
    EXPECT_FALSE(fields.number("d", value));
    EXPECT_FALSE(fields.number("e", value));
    EXPECT_FALSE(fields.number("missing", value));
}

} // namespace
