/*
 * Pins down how the settings store turns other stored values into an int, with out-of-range values
 * held at the nearest end. One table gives reals that are set through the store and read back both
 * from memory and from a flushed file. The other gives XML elements placed in a hand-written file,
 * which reach texts the store would not write itself. Each case has its own temporary directory,
 * so no stored value passes from one to another.
 */
#include <climits>
#include <limits>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "TempDir.h"
#include "platform/linux/CCUserDefaultStore.h"

using namespace engine2d;

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInfinity = std::numeric_limits<double>::infinity();

// Every real has one integer reading: truncation toward zero inside the range, the
// nearest end of the range outside it, and 0 for NaN.
struct RealCase
{
    const char* name;
    double real;
    int integer;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// type. Failures then show the case's name instead of its raw bytes.
void PrintTo(const RealCase& c, std::ostream* os)
{
    *os << c.name;
}

// A double holds every int exactly, so the rows can sit right on the ends of the range and one
// step past them: 2147483647 is kept, and 2147483648 comes back as 2147483647.
const RealCase kRealCases[] = {
    {"Positive", 2.75, 2},
    {"Negative", -2.75, -2},
    {"LargestInt", 2147483647.0, INT_MAX},
    {"SmallestInt", -2147483648.0, INT_MIN},
    {"JustAboveTheRange", 2147483648.0, INT_MAX},
    {"JustBelowTheRange", -2147483649.0, INT_MIN},
    {"Huge", 1e300, INT_MAX},
    {"HugeNegative", -1e300, INT_MIN},
    {"Infinity", kInfinity, INT_MAX},
    {"NegativeInfinity", -kInfinity, INT_MIN},
    {"NaN", kNaN, 0},
    {"NegativeNaN", -kNaN, 0},
};

class RealReadAsInteger : public ::testing::TestWithParam<RealCase>
{
protected:
    std::string storePath() const { return dir.pathOf(CCUserDefaultStore::kFileName); }

    testkit::TempDir dir;
};

TEST_P(RealReadAsInteger, SetInMemory)
{
    CCUserDefaultStore store(storePath());
    store.setDouble("real", GetParam().real);
    // The fallback of -1 is not expected by any row, so a value that was lost cannot pass as a
    // converted one.
    EXPECT_EQ(GetParam().integer, store.getInteger("real", -1));
}

// The text a flush writes for the real, and a store file written by hand, read the same.
TEST_P(RealReadAsInteger, ReadFromTheFile)
{
    {
        // The block ends the first store before the second opens the same path, so the second can
        // know the value only from the file.
        CCUserDefaultStore store(storePath());
        store.setDouble("real", GetParam().real);
        ASSERT_TRUE(store.flush());
    }
    CCUserDefaultStore reloaded(storePath());
    EXPECT_EQ(GetParam().integer, reloaded.getInteger("real", -1));
}

INSTANTIATE_TEST_SUITE_P(Reals, RealReadAsInteger, ::testing::ValuesIn(kRealCases),
                         [](const ::testing::TestParamInfo<RealCase>& info) { return std::string(info.param.name); });

// Hand-written files: texts of reals the store never writes, and integer texts past the range.
struct StoredTextCase
{
    const char* name;
    // A whole element with its type tag, since the tag decides which conversion is under test.
    const char* element;
    int integer;
};

void PrintTo(const StoredTextCase& c, std::ostream* os)
{
    *os << c.name;
}

// 4294967297 is 2^32 + 1 and would come out as 1 if its upper bits were cut off, so INT_MAX shows
// that it is held at the limit. The 23-digit integer is too large even for 64 bits, and 1e999 is
// too large for a double. Trailing text after a number is ignored.
const StoredTextCase kStoredTextCases[] = {
    {"RealNan", "<real>nan</real>", 0},
    {"RealMinusNan", "<real>-nan</real>", 0},
    {"RealInf", "<real>inf</real>", INT_MAX},
    {"RealMinusInfinity", "<real>-infinity</real>", INT_MIN},
    {"RealPastDoubleRange", "<real>1e999</real>", INT_MAX},
    {"IntegerPastTheRange", "<integer>99999999999</integer>", INT_MAX},
    {"IntegerBelowTheRange", "<integer>-99999999999</integer>", INT_MIN},
    {"IntegerPastEveryRange", "<integer>99999999999999999999999</integer>", INT_MAX},
    {"StringPastTheRange", "<string>4294967297</string>", INT_MAX},
    {"StringWithTrailingText", "<string>-12abc</string>", -12},
};

class StoredTextReadAsInteger : public ::testing::TestWithParam<StoredTextCase>
{
protected:
    testkit::TempDir dir;
};

TEST_P(StoredTextReadAsInteger, IsHeldInTheRange)
{
    // The element follows its key in the dictionary, as a property list requires. The file is
    // written before the store is built on its path.
    const std::string path = dir.writeFile(CCUserDefaultStore::kFileName,
                                           std::string("<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
                                                       "<key>value</key>")
                                               + GetParam().element + "</dict></plist>");
    CCUserDefaultStore store(path);
    EXPECT_EQ(GetParam().integer, store.getInteger("value", -1));
}

INSTANTIATE_TEST_SUITE_P(
    Files, StoredTextReadAsInteger, ::testing::ValuesIn(kStoredTextCases),
    [](const ::testing::TestParamInfo<StoredTextCase>& info) { return std::string(info.param.name); });

} // namespace
