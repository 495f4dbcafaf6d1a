/*
 * Checks CheckedFormat, which fills printf-like text from a list of typed arguments and refuses a
 * format that does not fit them. A table of cases runs through one parameterised test, which
 * compares both the returned flag and the text left behind. Separate tests cover Text, which falls
 * back to the raw format and logs a line on a mismatch, and the option that lets surplus arguments
 * pass.
 */
#include "Common/CheckedFormat.h"

#include "LogCapture.h"

#include <gtest/gtest.h>

namespace {

struct CheckedCase
{
    // Becomes part of the test's name through checkedCaseName, so it must be unique in the table
    // and hold no spaces or punctuation.
    const char* name;
    std::string format;
    std::vector<FormatArgument> arguments;
    bool matches;
    std::string expected;
};

std::string checkedCaseName(const ::testing::TestParamInfo<CheckedCase>& info)
{
    return info.param.name;
}

class CheckedFormatApply : public ::testing::TestWithParam<CheckedCase>
{
};

TEST_P(CheckedFormatApply, FillsOnlyMatchingConversions)
{
    // A refused format must empty the text as well as return false; starting from an empty string
    // would hide an Apply that left its output untouched.
    std::string text = "stale";
    EXPECT_EQ(GetParam().matches, CheckedFormat::Apply(GetParam().format, GetParam().arguments, text));
    EXPECT_EQ(GetParam().expected, text);
}

// The width counts the sign, so %04d with -7 gives -007, and it pads without cutting, so %2s
// leaves abcdef whole. A refusal covers the whole format: %s%n with Ann leaves an empty text, not
// Ann.
INSTANTIATE_TEST_SUITE_P(
    Conversions, CheckedFormatApply,
    ::testing::Values(
        CheckedCase{"NoConversions", "plain 100%%", {}, true, "plain 100%"},
        CheckedCase{"TextAndNumbers", "%s has %d gold and %i gems", {"Ann", 12, -3}, true, "Ann has 12 gold and -3 gems"},
        CheckedCase{"Width", "[%4d][%5s]", {7, "ab"}, true, "[   7][   ab]"},
        CheckedCase{"LeftAligned", "[%-4d][%-5s]", {7, "ab"}, true, "[7   ][ab   ]"},
        CheckedCase{"ZeroPadded", "%05d|%04d", {42, -7}, true, "00042|-007"},
        CheckedCase{"SignAndSpace", "%+d|% d|%+d", {5, 5, -5}, true, "+5| 5|-5"},
        CheckedCase{"LeftWinsOverZero", "[%-04d]", {3}, true, "[3   ]"},
        CheckedCase{"WideBodyIsNotCut", "%2s", {"abcdef"}, true, "abcdef"},
        CheckedCase{"LongLongNumber", "%d", {9000000000LL}, true, "9000000000"},
        CheckedCase{"TooFewArguments", "%s and %s", {"Ann"}, false, ""},
        CheckedCase{"TooManyArguments", "%s", {"Ann", "Bob"}, false, ""},
        CheckedCase{"ArgumentsWithoutConversions", "plain", {1}, false, ""},
        CheckedCase{"WriteConversion", "%s%n", {"Ann", 1}, false, ""},
        CheckedCase{"PointerConversion", "%p", {1}, false, ""},
        CheckedCase{"TextGivenANumber", "%s", {5}, false, ""},
        CheckedCase{"NumberGivenAText", "%d", {"5"}, false, ""},
        CheckedCase{"Precision", "%.3d", {5}, false, ""},
        CheckedCase{"LengthModifier", "%ld", {5}, false, ""},
        CheckedCase{"StarWidth", "%*d", {5, 5}, false, ""},
        CheckedCase{"ZeroFlagOnText", "%05s", {"ab"}, false, ""},
        CheckedCase{"WidthBeyondLimit", "%256d", {1}, false, ""},
        CheckedCase{"HugeWidthDoesNotOverflow", "%99999999999999999999d", {1}, false, ""},
        CheckedCase{"TrailingPercent", "%s %", {"Ann"}, false, ""},
        CheckedCase{"TrailingFlags", "%-0", {}, false, ""}),
    checkedCaseName);

TEST(CheckedFormatText, MismatchShowsTheRawFormatAndLogsIt)
{
    testkit::LogCapture log;
    EXPECT_EQ("%s got %d", CheckedFormat::Text("%s got %d", {3, "Ann"}));
    EXPECT_TRUE(log.contains("Engine2d: text format does not match its arguments, shown raw: %s got %d"));
}

TEST(CheckedFormatText, MatchLogsNothing)
{
    testkit::LogCapture log;
    EXPECT_EQ("Ann got 3", CheckedFormat::Text("%s got %d", {"Ann", 3}));
    EXPECT_TRUE(log.lines().empty());
}

TEST(CheckedFormatApplyUnused, SurplusArgumentsAllowedOnRequest)
{
    std::string text;
    // The surplus 4 is dropped here, while the default mode refuses a surplus, as the case
    // TooManyArguments shows.
    EXPECT_TRUE(CheckedFormat::Apply("%s!", {"Ann", 4}, text, CheckedFormat::Unused::Allowed));
    EXPECT_EQ("Ann!", text);
}

} // namespace
