// The writers against bytes written out by hand from the file layouts.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "DesignTableWriter.h"
#include "StringTableWriter.h"
#include "XmlTableWriter.h"

using resgen::DesignTableWriter;

namespace {

// Taking ints lets one list mix values above 127, such as 0xe8, with -1 without a narrowing error.
// The cast keeps the low eight bits, so -1 gives 0xff, and appending byte by byte keeps the zeros
// that would end a C string.
std::string bytes(std::initializer_list<int> values)
{
    std::string out;
    for (int value : values)
    {
        out.push_back(static_cast<char>(value));
    }
    return out;
}

TEST(WriterBytes, StringTableEntryIsCountThenKeyAndTextEachAfterItsLength)
{
    // The leading 1 is the entry count; 4 and 8 are the lengths of "A513" and "[A513]%d". Numbers
    // take four bytes, lowest first, and no zero byte ends a string.
    const std::string expected = bytes({1, 0, 0, 0, 4, 0, 0, 0}) + "A513" + bytes({8, 0, 0, 0}) + "[A513]%d";
    EXPECT_EQ(expected, resgen::StringTableWriter().add("A513", "[A513]%d").bytes());
}

TEST(WriterBytes, StringTableCountsMultiByteTextInBytes)
{
    const std::string text = "\xe7\xac\xac"; // one Chinese character, three bytes in UTF-8
    const std::string expected = bytes({1, 0, 0, 0, 2, 0, 0, 0}) + "C1" + bytes({3, 0, 0, 0}) + text;
    EXPECT_EQ(expected, resgen::StringTableWriter().add("C1", text).bytes());
}

TEST(WriterBytes, FateRowWithTwoIdsEndsWithTheTerminator)
{
    resgen::FateRow row;
    row.id = 1;
    row.heroId = 7;
    row.conditionKind = 0;
    row.bonusStat = 2;
    row.bonus = 10;
    row.conditionIds = {2, 300};
    // The fixed part is 18 bytes, so the ids start at offset 18; 300 is 0x12c and becomes 0x2c, 1,
    // 0, 0. Four bytes of 0xff, an id of -1, close a list shorter than seven.
    const std::string expected = bytes({1, 0, 0, 0, 7, 0, 0, 0, 0, 0, 0, 0, 0, 2, 10, 0, 0, 0,
                                        2, 0, 0, 0, 0x2c, 1, 0, 0, -1, -1, -1, -1});
    EXPECT_EQ(expected, DesignTableWriter().fate(row).bytes());
}

TEST(WriterBytes, FateRowWithSevenIdsRunsStraightIntoTheNextRecord)
{
    resgen::FateRow full;
    full.id = 2;
    full.conditionIds = {1, 2, 3, 4, 5, 6, 7};
    resgen::FateRow empty;
    empty.id = 3;
    const std::string written = DesignTableWriter().fate(full).fate(empty).bytes();
    // A full list gives 18 + 7 * 4 = 46 bytes without a terminator, an empty one 18 + 4 = 22.
    ASSERT_EQ(46u + 22u, written.size());
    // Offset 42 holds the seventh id and offset 46 the id of the next row, so this slice spans the
    // border between the two records.
    EXPECT_EQ(bytes({7, 0, 0, 0, 3, 0, 0, 0}), written.substr(42, 8));
    EXPECT_EQ(bytes({-1, -1, -1, -1}), written.substr(46 + 18));
}

TEST(WriterBytes, FateRowWithMoreThanSevenIdsIsRefused)
{
    resgen::FateRow row;
    row.conditionIds.assign(8, 1);
    // An eighth id would lie where the next record is expected to start.
    EXPECT_THROW(DesignTableWriter().fate(row), std::invalid_argument);
}

TEST(WriterBytes, ChapterIsItsIdAndAZeroStageNumber)
{
    EXPECT_EQ(bytes({0x65, 0, 0, 0, 0}), DesignTableWriter().chapter(101).bytes());
}

TEST(WriterBytes, StageWithThreeDropsAndNoSecondIdsEndsBothListsEarly)
{
    resgen::StageRow stage;
    stage.id = 2;
    stage.number = 1;
    stage.exp = 10;
    stage.coin = 100;
    stage.times = 5;
    stage.dropIds = {6000, 2001, 3001};
    stage.recommendedLevel = 3;
    // Id, one-byte number, exp, coin and times fill 17 bytes. Three drops of at most four need a
    // terminator, the empty second list is a terminator alone, and the level follows. 6000 is
    // 0x1770, hence 0x70, 0x17.
    const std::string expected = bytes({2, 0, 0, 0, 1, 10, 0, 0, 0, 100, 0, 0, 0, 5, 0, 0, 0,
                                        0x70, 0x17, 0, 0, 0xd1, 7, 0, 0, 0xb9, 0x0b, 0, 0, -1, -1, -1, -1,
                                        -1, -1, -1, -1, 3, 0, 0, 0});
    EXPECT_EQ(expected, DesignTableWriter().stage(stage).bytes());
}

TEST(WriterBytes, StageWithFullListsHasNoTerminators)
{
    resgen::StageRow stage;
    stage.number = 2;
    stage.dropIds.assign(4, 6000);
    stage.secondIds.assign(8, 1);
    // 17 bytes up to times, 4 * 4 for drops, 8 * 4 for second ids and 4 for the level make 69.
    EXPECT_EQ(69u, DesignTableWriter().stage(stage).bytes().size());
}

TEST(WriterBytes, StageNumberZeroWouldReadAsAChapterAndIsRefused)
{
    // The number keeps its default; a chapter has its zero byte at the same offset, 4.
    resgen::StageRow stage;
    EXPECT_THROW(DesignTableWriter().stage(stage), std::invalid_argument);
}

TEST(WriterBytes, HeroRowPutsEachFieldAtItsOffset)
{
    resgen::HeroRow row;
    row.id = 1;
    row.star = 5;
    row.country = 2;
    row.life = 1000;
    row.lifeGrowth = 1.5f;
    row.skillId = 1001;
    row.linkedId = -1;
    // Little-endian values to look for: 1000 is 0x3e8 at offset 6, 1.5f is 0x3fc00000 at 22, and
    // 1001 is 0x3e9 at 38.
    const std::string written = DesignTableWriter().hero(row).bytes();
    ASSERT_EQ(46u, written.size());
    EXPECT_EQ(bytes({1, 0, 0, 0, 5, 2, 0xe8, 3, 0, 0}), written.substr(0, 10));
    EXPECT_EQ(bytes({0, 0, 0xc0, 0x3f}), written.substr(22, 4));
    EXPECT_EQ(bytes({0xe9, 3, 0, 0, -1, -1, -1, -1}), written.substr(38, 8));
}

struct RecordSize
{
    // Becomes the test name suffix, so it must be unique and hold only letters, digits and
    // underscores.
    const char* table;
    size_t size;
    std::string written;
};

class WriterRecordSize : public ::testing::TestWithParam<RecordSize>
{
};

TEST_P(WriterRecordSize, RecordHasTheFileWidth)
{
    EXPECT_EQ(GetParam().size, GetParam().written.size());
}

// Default rows are enough because only the width is compared.
INSTANTIATE_TEST_SUITE_P(
    Tables, WriterRecordSize,
    ::testing::Values(RecordSize{"skill", 21, DesignTableWriter().skill(resgen::SkillRow()).bytes()},
                      RecordSize{"equip", 21, DesignTableWriter().equip(resgen::EquipRow()).bytes()},
                      RecordSize{"consumables", 18, DesignTableWriter().consumable(resgen::ConsumableRow()).bytes()},
                      RecordSize{"partskill", 17, DesignTableWriter().partSkill(resgen::PartSkillRow()).bytes()},
                      RecordSize{"levelexp", 8, DesignTableWriter().levelExp(resgen::LevelExpRow()).bytes()}),
    [](const ::testing::TestParamInfo<RecordSize>& info) { return std::string(info.param.table); });

TEST(WriterBytes, SkillRowPutsTheTypeAfterTheStarByte)
{
    resgen::SkillRow row;
    row.id = 1000;
    row.star = 3;
    row.type = 7001;
    EXPECT_EQ(bytes({0xe8, 3, 0, 0, 3, 0x59, 0x1b, 0, 0}), DesignTableWriter().skill(row).bytes().substr(0, 9));
}

TEST(WriterBytes, XmlTableNestsChildrenUnderTheLastEntryAndEscapesAttributes)
{
    resgen::XmlTableWriter table("root");
    table.entry("rule", {{"type", "1"}}).child("reward", {{"rank", "1"}, {"coin", "5"}});
    // The second entry goes back to the top level and, having no child, closes itself. Its value
    // holds an ampersand and two quotes, which must come out as entities.
    table.entry("item", {{"img_s", "a&\"b\".png"}});
    const std::string expected = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                 "<root>\n"
                                 "    <rule type=\"1\">\n"
                                 "        <reward rank=\"1\" coin=\"5\"/>\n"
                                 "    </rule>\n"
                                 "    <item img_s=\"a&amp;&quot;b&quot;.png\"/>\n"
                                 "</root>\n";
    EXPECT_EQ(expected, table.bytes());
}

} // namespace
