/*
 * Checks how StringManager loads a binary table of keyed texts and answers lookups from it. The
 * tests build the bytes with StringTableWriter, write them to one resource path and call Read,
 * which gives 1 for a loaded table and 0 for a refused one. A good read replaces the whole table;
 * a missing or damaged file logs one line and leaves the table in use as it was. A lookup that
 * finds nothing hands back the key.
 */
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "Common/StringManager.h"
#include "GameShellFixture.h"
#include "LogCapture.h"
#include "StringTableWriter.h"

using resgen::StringTableWriter;

namespace {

const char kTable[] = "res/CH_string.res";

class StringManagerTest : public GameShellFixture
{
protected:
    StringManager* strings() { return StringManager::GetSingletonPtr(); }

    // Writes to the same path on every call, so a second call in a test overwrites the first file
    // before reading it again.
    int readTable(const std::string& bytes)
    {
        resources.writeFile(kTable, bytes);
        return strings()->Read(kTable);
    }

    // Read is given the relative name, but the log line is expected to hold the full path that the
    // resources resolve it to.
    std::string damagedLine() const
    {
        return "Engine2d: StringManager: damaged string table " + resources.pathOf(kTable) + ", the table in use is kept";
    }
};

TEST_F(StringManagerTest, LookupBeforeAnyReadGivesTheKeyItself)
{
    const char* key = "A160";
    // On char pointers EXPECT_EQ compares addresses, so this demands the very pointer passed in
    // and not merely an equal text.
    EXPECT_EQ(key, strings()->GetString(key));
}

TEST_F(StringManagerTest, ReadTableAnswersEveryKeyAndMissingKeysWithThemselves)
{
    StringTableWriter table;
    table.add("A160", "确定").add("AA_9000", "网络连接失败").add("NPC_8001", "Bandit chief");
    ASSERT_EQ(1, readTable(table.bytes()));

    EXPECT_STREQ("确定", strings()->GetString("A160"));
    EXPECT_STREQ("网络连接失败", strings()->GetString("AA_9000"));
    EXPECT_STREQ("Bandit chief", strings()->GetString("NPC_8001"));
    const char* missing = "A161";
    EXPECT_EQ(missing, strings()->GetString(missing));
    // A16 is a prefix of the stored A160, so a lookup that compared only the length of the asked
    // key would wrongly find an entry.
    EXPECT_STREQ("A16", strings()->GetString("A16"));
}

TEST_F(StringManagerTest, DuplicatedKeyAnswersWithTheFirstEntry)
{
    ASSERT_EQ(1, readTable(StringTableWriter().add("A1", "first").add("A2", "other").add("A1", "second").bytes()));
    EXPECT_STREQ("first", strings()->GetString("A1"));
}

TEST_F(StringManagerTest, KeysCompareUpToTheirFirstZeroByte)
{
    // The length 4 is given because a plain literal would stop at the zero byte. The stored key is
    // A, 1, zero, x; it compares equal to A1 and, as the first such entry, wins over the later
    // plain one.
    ASSERT_EQ(1, readTable(StringTableWriter().add(std::string("A1\0x", 4), "cut key").add("A1", "later").bytes()));
    EXPECT_STREQ("cut key", strings()->GetString("A1"));
}

TEST_F(StringManagerTest, SecondReadReplacesTheWholeTable)
{
    ASSERT_EQ(1, readTable(StringTableWriter().add("A1", "old").add("A2", "gone").bytes()));
    ASSERT_EQ(1, readTable(StringTableWriter().add("A1", "new").bytes()));
    EXPECT_STREQ("new", strings()->GetString("A1"));
    EXPECT_STREQ("A2", strings()->GetString("A2"));
}

TEST_F(StringManagerTest, EmptyTableLoadsAndAnswersKeys)
{
    ASSERT_EQ(1, readTable(StringTableWriter().add("A1", "old").bytes()));
    // A table with no entries is valid and drops the old texts, whereas the file of no bytes among
    // the damaged cases is refused.
    ASSERT_EQ(1, readTable(StringTableWriter().bytes()));
    EXPECT_STREQ("A1", strings()->GetString("A1"));
}

TEST_F(StringManagerTest, MissingFileLogsAndKeepsTheTable)
{
    ASSERT_EQ(1, readTable(StringTableWriter().add("A1", "kept").bytes()));
    testkit::LogCapture log;
    EXPECT_EQ(0, strings()->Read("res/absent.res"));
    ASSERT_EQ(1u, log.lines().size());
    // Finding the text at index 0 means that the line starts with it; what follows is left
    // unchecked.
    EXPECT_EQ(0u, log.lines()[0].find("Engine2d: StringManager: cannot read the string table ")) << log.lines()[0];
    EXPECT_STREQ("kept", strings()->GetString("A1"));
}

// A malformed file and its label. The label becomes part of the test name, so it may hold only
// letters, digits and underscores.
struct DamagedCase
{
    const char* name;
    std::string bytes;
};

// Parameters print as their case name.
void PrintTo(const DamagedCase& c, std::ostream* os)
{
    *os << c.name;
}

std::string entry(const std::string& key, const std::string& text)
{
    return StringTableWriter::field(key) + StringTableWriter::field(text);
}

// The count is written as given and never checked against the entries, which lets a case claim 3
// entries and supply 2.
std::string withCount(int32_t count, const std::string& entries)
{
    return StringTableWriter::int32(count) + entries;
}

// Each case breaks one part of the layout: the count, a key length, a text length, or the bytes
// that a length promises. CutKey, for example, announces 10 bytes and supplies 2. Many cases carry
// a readable A9 with the text "new", so a reader that stored entries before noticing the damage
// would be caught.
const DamagedCase kDamagedCases[] = {
    {"Empty", ""},
    {"CutCount", std::string("\x01\x00", 2)},
    {"NegativeCount", withCount(-1, entry("A9", "new"))},
    {"CountBeyondTheFile", withCount(3, entry("A9", "new") + entry("A8", "new"))},
    {"HugeCount", withCount(0x7fffffff, entry("A9", "new"))},
    {"KeyLengthZero", withCount(2, entry("A9", "new") + StringTableWriter::int32(0) + StringTableWriter::field("x"))},
    {"KeyLengthNegative", withCount(1, StringTableWriter::int32(-2) + "A9" + StringTableWriter::field("new"))},
    {"TextLengthZero", withCount(1, StringTableWriter::field("A9") + StringTableWriter::int32(0) + "new")},
    {"TextLengthNegative", withCount(1, StringTableWriter::field("A9") + StringTableWriter::int32(-1) + "new")},
    {"CutKey", withCount(1, StringTableWriter::int32(10) + "A9")},
    {"CutText", withCount(1, StringTableWriter::field("A9") + StringTableWriter::int32(10) + "new")},
    {"CutTextLength", withCount(1, StringTableWriter::field("A9") + std::string("\x03\x00", 2))},
};

class StringManagerDamagedTable : public StringManagerTest, public ::testing::WithParamInterface<DamagedCase>
{
};

TEST_P(StringManagerDamagedTable, LogsOnceAndKeepsTheTableInUse)
{
    // A9 starts as "old" because the damaged files offer "new" for it; finding "old" afterwards
    // shows that no entry slipped in.
    ASSERT_EQ(1, readTable(StringTableWriter().add("A1", "kept").add("A9", "old").bytes()));
    // Capturing starts after the good read, so the single expected line can come only from the
    // damaged one.
    testkit::LogCapture log;

    EXPECT_EQ(0, readTable(GetParam().bytes));

    EXPECT_EQ(std::vector<std::string>{damagedLine()}, log.lines());
    EXPECT_STREQ("kept", strings()->GetString("A1"));
    EXPECT_STREQ("old", strings()->GetString("A9"));
}

INSTANTIATE_TEST_SUITE_P(Files, StringManagerDamagedTable, ::testing::ValuesIn(kDamagedCases),
                         [](const ::testing::TestParamInfo<DamagedCase>& info) { return std::string(info.param.name); });

} // namespace
