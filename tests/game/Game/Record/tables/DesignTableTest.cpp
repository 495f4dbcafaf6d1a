/*
 * Checks the binary table readers on files built record by record, first with tests shared by
 * twelve tables, then with tests of single fields. A row of kReaders supplies what the shared
 * tests can't know: how to make a table, write a record and read its mark back from an untyped
 * row. Bytes go from a DesignTableWriter into a resource file, through ReadS into rows, and come
 * out through GetItem. Where a test creates its LogCapture decides which log lines it checks.
 */
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DesignDataFixture.h"
#include "Game/Record/tables/cAltar.h"
#include "Game/Record/tables/cArmor.h"
#include "Game/Record/tables/cConsumables.h"
#include "Game/Record/tables/cFate.h"
#include "Game/Record/tables/cHero.h"
#include "Game/Record/tables/cHorse.h"
#include "Game/Record/tables/cLevel.h"
#include "Game/Record/tables/cLordExp.h"
#include "Game/Record/tables/cOrnament.h"
#include "Game/Record/tables/cPartSkill.h"
#include "Game/Record/tables/cSkill.h"
#include "Game/Record/tables/cWeapon.h"
#include "LogCapture.h"

using resgen::DesignTableWriter;

namespace {

// One of the twelve readers: how to make it, and a record of it with an id and a mark (a
// field of the row that tells two rows of one id apart; the star where the table has one).
struct Reader
{
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    const char* file;
    int kind;
    // Whether ReadS fills a star index; where it doesn't, GetSNum is expected to be 0.
    bool starred;
    std::function<std::unique_ptr<cData>()> make;
    std::function<std::string(int id, int mark)> record;
    // Gets the untyped row from GetItem and must cast it to the row type of this reader's table;
    // the compiler can't catch a wrong pairing.
    std::function<int(const void* row)> markOf;
};

// googletest finds this through the argument's namespace, so it has to stay beside Reader;
// otherwise a failure would print the struct as raw bytes.
void PrintTo(const Reader& reader, std::ostream* os)
{
    *os << reader.name;
}

// Each call of the returned function makes a fresh table. It is destroyed through a cData pointer,
// so cData needs a virtual destructor.
template <class Table>
std::function<std::unique_ptr<cData>()> maker()
{
    return [] { return std::unique_ptr<cData>(new Table()); };
}

std::string heroRecord(int id, int mark)
{
    resgen::HeroRow row;
    row.id = id;
    row.star = mark;
    return DesignTableWriter().hero(row).bytes();
}

std::string skillRecord(int id, int mark)
{
    resgen::SkillRow row;
    row.id = id;
    row.star = mark;
    return DesignTableWriter().skill(row).bytes();
}

std::string equipRecord(int id, int mark)
{
    resgen::EquipRow row;
    row.id = id;
    row.star = mark;
    return DesignTableWriter().equip(row).bytes();
}

// This table has a grade in place of a star, and its star index is expected to sort by it.
std::string consumableRecord(int id, int mark)
{
    resgen::ConsumableRow row;
    row.id = id;
    row.grade = mark;
    return DesignTableWriter().consumable(row).bytes();
}

std::string partSkillRecord(int id, int mark)
{
    resgen::PartSkillRow row;
    row.id = id;
    row.needed = mark;
    return DesignTableWriter().partSkill(row).bytes();
}

// Two ids keep the list short of seven, so the record ends with a terminator and the test of cut
// records covers that too.
std::string fateRecord(int id, int mark)
{
    resgen::FateRow row;
    row.id = id;
    row.bonus = mark;
    row.conditionIds = {1, 2};
    return DesignTableWriter().fate(row).bytes();
}

std::string levelExpRecord(int id, int mark)
{
    return DesignTableWriter().levelExp(resgen::LevelExpRow{id, mark}).bytes();
}

// A chapter and one stage whose experience is the mark.
std::string chapterRecord(int id, int mark)
{
    // The stage's id is one above its chapter's, 102 for chapter 101, so a search for 101 can
    // match only the chapter.
    resgen::StageRow stage;
    stage.id = id + 1;
    stage.number = 1;
    stage.exp = mark;
    stage.dropIds = {6000};
    return DesignTableWriter().chapter(id).stage(stage).bytes();
}

// The four equipment tables share a record and a row type, as do Altar and LordExp. The order
// isn't that of the kinds (Consumables, 6, follows Fate, 9), and no test relies on position.
// Level's mark is read with at(0), which throws for a chapter without stages.
const Reader kReaders[] = {
    {"Hero", "hero.bin", 0, true, maker<cHero>(), heroRecord,
     [](const void* row) { return static_cast<const cHeroItem*>(row)->star; }},
    {"Skill", "skill.bin", 1, true, maker<cSkill>(), skillRecord,
     [](const void* row) { return static_cast<const cSkillItem*>(row)->star; }},
    {"Weapon", "weapon.bin", 2, true, maker<cWeapon>(), equipRecord,
     [](const void* row) { return static_cast<const cEquipItem*>(row)->star; }},
    {"Armor", "armor.bin", 3, true, maker<cArmor>(), equipRecord,
     [](const void* row) { return static_cast<const cEquipItem*>(row)->star; }},
    {"Horse", "horse.bin", 4, true, maker<cHorse>(), equipRecord,
     [](const void* row) { return static_cast<const cEquipItem*>(row)->star; }},
    {"Ornament", "ornament.bin", 5, true, maker<cOrnament>(), equipRecord,
     [](const void* row) { return static_cast<const cEquipItem*>(row)->star; }},
    {"Level", "level.bin", 7, false, maker<cLevel>(), chapterRecord,
     [](const void* row) { return static_cast<const cLevelItem*>(row)->stages.at(0).exp; }},
    {"PartSkill", "partskill.bin", 8, false, maker<cPartSkill>(), partSkillRecord,
     [](const void* row) { return static_cast<const cPartSkillItem*>(row)->needed; }},
    {"Fate", "fate.bin", 9, false, maker<cFate>(), fateRecord,
     [](const void* row) { return static_cast<const cFateItem*>(row)->bonus; }},
    {"Consumables", "consumables.bin", 6, true, maker<cConsumables>(), consumableRecord,
     [](const void* row) { return static_cast<const cConsumablesItem*>(row)->grade; }},
    {"Altar", "altar.bin", 10, false, maker<cAltar>(), levelExpRecord,
     [](const void* row) { return static_cast<const cLevelExpItem*>(row)->exp; }},
    {"LordExp", "exp.bin", 11, false, maker<cLordExp>(), levelExpRecord,
     [](const void* row) { return static_cast<const cLevelExpItem*>(row)->exp; }},
};

std::string readerName(const ::testing::TestParamInfo<Reader>& info)
{
    return info.param.name;
}

class BinaryTableReader : public DesignDataFixture, public ::testing::WithParamInterface<Reader>
{
protected:
    // Reads the file as the data manager does, through the file lookup.
    std::unique_ptr<cData> readTable(const std::string& bytes)
    {
        writeTable(GetParam().file, bytes);
        std::unique_ptr<cData> table = GetParam().make();
        // ReadS is expected to return 1 even for a missing or unreadable file, so the result
        // doesn't show success; the tests look at the rows and the log for that.
        EXPECT_EQ(1, table->ReadS(resourceName().c_str()));
        return table;
    }

    std::string resourceName() const { return std::string("res/") + GetParam().file; }
    std::string record(int id, int mark) const { return GetParam().record(id, mark); }
    // An absent row gives -1, which can't match the marks 3 to 5 used here. The failed search also
    // logs a line, which a live LogCapture would pick up.
    int markOf(const cData& table, int id) const
    {
        const void* row = table.GetItem(id);
        return row ? GetParam().markOf(row) : -1;
    }
};

TEST_P(BinaryTableReader, ReportsItsKindCode)
{
    EXPECT_EQ(GetParam().kind, GetParam().make()->GetType());
}

// The capture starts before the read, so no lines means that a file of zero bytes isn't taken for
// an unreadable or a cut one.
TEST_P(BinaryTableReader, EmptyFileGivesNoRowsAndAnEmptyStarIndex)
{
    testkit::LogCapture log;
    std::unique_ptr<cData> table = readTable("");
    EXPECT_EQ(0, table->GetItemNum());
    EXPECT_EQ(0, table->GetSNum());
    EXPECT_TRUE(log.lines().empty());
}

// Records joined end to end are a complete file, with no header or row count, so tests can build
// files by adding strings.
TEST_P(BinaryTableReader, WholeRecordsAreRowsFoundById)
{
    std::unique_ptr<cData> table = readTable(record(101, 3) + record(201, 4) + record(301, 5));
    EXPECT_EQ(3, table->GetItemNum());
    EXPECT_EQ(3, markOf(*table, 101));
    EXPECT_EQ(4, markOf(*table, 201));
    EXPECT_EQ(5, markOf(*table, 301));
}

// The repeated row is kept and counted, but a search for 101 gives mark 3, not 5.
TEST_P(BinaryTableReader, RepeatedIdGivesTheEarlierRow)
{
    std::unique_ptr<cData> table = readTable(record(101, 3) + record(201, 4) + record(101, 5));
    EXPECT_EQ(3, table->GetItemNum());
    EXPECT_EQ(3, markOf(*table, 101));
}

TEST_P(BinaryTableReader, StarIndexListsHighestStarFirstForStarredTablesOnly)
{
    std::unique_ptr<cData> table = readTable(record(101, 3) + record(201, 5) + record(301, 4));
    if (!GetParam().starred)
    {
        EXPECT_EQ(0, table->GetSNum());
        return;
    }
    // The index holds ids in the order of stars 5, 4, 3, which is neither file order nor id order.
    // Asserting the count first keeps GetSItem from being called past the end.
    ASSERT_EQ(3, table->GetSNum());
    EXPECT_EQ(201, table->GetSItem(0));
    EXPECT_EQ(301, table->GetSItem(1));
    EXPECT_EQ(101, table->GetSItem(2));
}

TEST_P(BinaryTableReader, MissingIdLogsNoRowAndGivesNull)
{
    std::unique_ptr<cData> table = readTable(record(101, 3));
    // Created after the read, so that it holds only what the lookup logs.
    testkit::LogCapture log;
    EXPECT_EQ(nullptr, table->GetItem(999));
    EXPECT_EQ(std::vector<std::string>{"Engine2d: cData: no row 999 in " + resourceName()}, log.lines());
}

TEST_P(BinaryTableReader, MissingFileLogsAndGivesAnEmptyTable)
{
    testkit::LogCapture log;
    std::unique_ptr<cData> table = GetParam().make();
    EXPECT_EQ(1, table->ReadS(resourceName().c_str()));
    EXPECT_EQ(0, table->GetItemNum());
    EXPECT_EQ(std::vector<std::string>{"Engine2d: cData: cannot read " + resourceName() + ", the table is empty"},
              log.lines());
}

TEST_P(BinaryTableReader, UnreadableFileLogsAndGivesAnEmptyTable)
{
    // A directory under the table's name is found by the file lookup but can't be read as a file.
    // That is why this log line has the resolved path, where the one for a missing file has the
    // path as asked for.
    resources.makeDir(resourceName());
    testkit::LogCapture log;
    std::unique_ptr<cData> table = GetParam().make();
    EXPECT_EQ(1, table->ReadS(resourceName().c_str()));
    EXPECT_EQ(0, table->GetItemNum());
    EXPECT_EQ(std::vector<std::string>{"Engine2d: cData: cannot read " + resources.pathOf(resourceName()) +
                                       ", the table is empty"},
              log.lines());
}

// A file that ends inside its second record, at every length from one byte short of the
// whole record down to a single byte: the first row stays, the cut one is dropped. A
// campaign record is a chapter followed by a stage; its chapter alone is a whole record.
TEST_P(BinaryTableReader, RecordCutShortAtTheEndIsDroppedWithALogLine)
{
    // A campaign's chapter is whole from 5 bytes on. With kept = 3 nothing of it stays and the cut
    // is at first.size(). With 5 the file ends between two records and no line is logged. With 8
    // the chapter stays, its stage is dropped and the cut is at first.size() + 5.
    const size_t chapterRecordSize = 5;
    const bool campaign = GetParam().kind == 7;
    const std::string first = record(101, 3);
    const std::string second = record(201, 4);
    for (size_t kept = 1; kept < second.size(); ++kept)
    {
        SCOPED_TRACE("bytes of the cut record: " + std::to_string(kept));
        testkit::LogCapture log;
        std::unique_ptr<cData> table = readTable(first + second.substr(0, kept));
        EXPECT_EQ(3, markOf(*table, 101));
        const bool chapterWhole = campaign && kept >= chapterRecordSize;
        std::vector<std::string> expected;
        if (!campaign || kept != chapterRecordSize)
        {
            const size_t cutAt = first.size() + (chapterWhole ? chapterRecordSize : 0);
            expected.push_back("Engine2d: cData: " + resources.pathOf(resourceName()) + " ends inside the record at byte " +
                               std::to_string(cutAt) + ", the record is dropped");
        }
        EXPECT_EQ(expected, log.lines());
        EXPECT_EQ(chapterWhole ? 2 : 1, table->GetItemNum());
        EXPECT_EQ(GetParam().starred ? 1 : 0, table->GetSNum());
        if (chapterWhole)
        {
            // Checked on the row itself, because markOf would throw on a chapter without stages.
            EXPECT_TRUE(static_cast<const cLevelItem*>(table->GetItem(201))->stages.empty());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Tables, BinaryTableReader, ::testing::ValuesIn(kReaders), readerName);

class BinaryTableFields : public DesignDataFixture
{
protected:
    // Returns the concrete table and ignores the result of ReadS; if a record didn't load, GetItem
    // gives null and the caller's ASSERT stops the test.
    template <class Table>
    std::unique_ptr<Table> read(const char* file, const std::string& bytes)
    {
        writeTable(file, bytes);
        std::unique_ptr<Table> table(new Table());
        table->ReadS((std::string("res/") + file).c_str());
        return table;
    }
};

// The values all differ, so swapped fields show. A lost sign fails on -3 or -400, and a dropped or
// reordered byte on 0x12345678. Floats are compared exactly, since storing and reading them should
// change no bit.
TEST_F(BinaryTableFields, HeroRowHoldsEveryFieldAtItsWidthAndSign)
{
    resgen::HeroRow row;
    row.id = 27;
    row.star = -3;
    row.country = 2;
    row.life = -400;
    row.power = 50;
    row.attack = 120;
    row.defence = 0x12345678;
    row.lifeGrowth = 20.5f;
    row.powerGrowth = -2.25f;
    row.attackGrowth = 4.125f;
    row.defenceGrowth = 1e-3f;
    row.skillId = 1027;
    row.linkedId = 3;
    const auto table = read<cHero>("hero.bin", DesignTableWriter().hero(row).bytes());
    const cHeroItem* hero = static_cast<const cHeroItem*>(table->GetItem(27));
    ASSERT_NE(nullptr, hero);
    EXPECT_EQ(-3, hero->star);
    EXPECT_EQ(2, hero->country);
    EXPECT_EQ(-400, hero->life);
    EXPECT_EQ(50, hero->power);
    EXPECT_EQ(120, hero->attack);
    EXPECT_EQ(0x12345678, hero->defence);
    EXPECT_EQ(20.5f, hero->lifeGrowth);
    EXPECT_EQ(-2.25f, hero->powerGrowth);
    EXPECT_EQ(4.125f, hero->attackGrowth);
    EXPECT_EQ(1e-3f, hero->defenceGrowth);
    EXPECT_EQ(1027, hero->skillId);
    EXPECT_EQ(3, hero->linkedId);
}

// The braces fill each row struct in the order of its members. Reserved fields get values of their
// own, such as -7 and 5, so that a reader which skips or shifts one is caught.
TEST_F(BinaryTableFields, SkillEquipPropAndFragmentRowsHoldTheirFields)
{
    const auto skills = read<cSkill>("skill.bin", DesignTableWriter().skill({1003, 4, 7003, 12.5f, 1.5f, 80.0f}).bytes());
    const cSkillItem* skill = static_cast<const cSkillItem*>(skills->GetItem(1003));
    ASSERT_NE(nullptr, skill);
    EXPECT_EQ(4, skill->star);
    EXPECT_EQ(7003, skill->type);
    EXPECT_EQ(12.5f, skill->baseValue);
    EXPECT_EQ(1.5f, skill->growth);
    EXPECT_EQ(80.0f, skill->feedExp);

    const auto armour = read<cArmor>("armor.bin", DesignTableWriter().equip({3001, 2, 40.5f, -7, 4.25f, 250}).bytes());
    const cEquipItem* equip = static_cast<const cEquipItem*>(armour->GetItem(3001));
    ASSERT_NE(nullptr, equip);
    EXPECT_EQ(2, equip->star);
    EXPECT_EQ(40.5f, equip->baseValue);
    EXPECT_EQ(-7, equip->reserved);
    EXPECT_EQ(4.25f, equip->growth);
    EXPECT_EQ(250, equip->sellPrice);

    const auto props =
        read<cConsumables>("consumables.bin", DesignTableWriter().consumable({6005, 7, -1, 150, 8, 9}).bytes());
    const cConsumablesItem* prop = static_cast<const cConsumablesItem*>(props->GetItem(6005));
    ASSERT_NE(nullptr, prop);
    EXPECT_EQ(7, prop->grade);
    EXPECT_EQ(-1, prop->reserved);
    EXPECT_EQ(150, prop->effect);
    EXPECT_EQ(8, prop->reserved2);
    EXPECT_EQ(9, prop->reserved3);

    const auto fragments = read<cPartSkill>("partskill.bin", DesignTableWriter().partSkill({9012, 5, 2, 1005, 3}).bytes());
    const cPartSkillItem* fragment = static_cast<const cPartSkillItem*>(fragments->GetItem(9012));
    ASSERT_NE(nullptr, fragment);
    EXPECT_EQ(5, fragment->reserved);
    EXPECT_EQ(2, fragment->needed);
    EXPECT_EQ(1005, fragment->skillId);
    EXPECT_EQ(3, fragment->icon);
}

// A search for 1 must give the record written as {1, 20}. The file holds that number once, and the
// row shows it as both id and level.
TEST_F(BinaryTableFields, LevelExpRowsAreKeyedByLevelWithTheIdACopyOfIt)
{
    const auto altar = read<cAltar>("altar.bin", DesignTableWriter().levelExp({0, 10}).levelExp({1, 20}).bytes());
    const cLevelExpItem* level = static_cast<const cLevelExpItem*>(altar->GetItem(1));
    ASSERT_NE(nullptr, level);
    EXPECT_EQ(1, level->id);
    EXPECT_EQ(1, level->level);
    EXPECT_EQ(20, level->exp);
}

// A record has 18 bytes before its ids, then 4 for each id and 4 for a closing -1: 18 + 7 * 4 = 46
// with a full list, which has no -1, 18 + 2 * 4 + 4 = 30 and 18 + 4 = 22. The full record comes
// first, so a reader that looked for a terminator after seven ids would eat into the next one and
// lose its row.
TEST_F(BinaryTableFields, FateConditionListsOfSevenTwoAndNoIds)
{
    resgen::FateRow seven;
    seven.id = 5;
    seven.heroId = 18;
    seven.reserved = 4;
    seven.conditionKind = 0;
    seven.bonusStat = 1;
    seven.bonus = 25;
    seven.conditionIds = {1, 2, 3, 4, 5, 6, 12};
    resgen::FateRow two;
    two.id = 1;
    two.heroId = 1;
    two.conditionKind = 1;
    two.bonusStat = 2;
    two.bonus = 10;
    two.conditionIds = {2001, 2002};
    resgen::FateRow none;
    none.id = 4;
    none.heroId = 12;
    none.conditionKind = 2;
    none.bonusStat = 3;
    none.bonus = 5;
    const DesignTableWriter file = DesignTableWriter().fate(seven).fate(two).fate(none);
    // Seven ids run straight into the next record; two ids and none end with -1.
    ASSERT_EQ(46u + 30u + 22u, file.bytes().size());
    const auto fates = read<cFate>("fate.bin", file.bytes());
    ASSERT_EQ(3, fates->GetItemNum());

    const cFateItem* full = static_cast<const cFateItem*>(fates->GetItem(5));
    ASSERT_NE(nullptr, full);
    EXPECT_EQ(18, full->heroId);
    EXPECT_EQ(4, full->reserved);
    EXPECT_EQ(1, full->bonusStat);
    EXPECT_EQ(25, full->bonus);
    EXPECT_EQ(7, full->conditionCount);
    EXPECT_EQ(std::vector<int32_t>({1, 2, 3, 4, 5, 6, 12}), std::vector<int32_t>(full->conditionIds, full->conditionIds + 7));

    const cFateItem* pair = static_cast<const cFateItem*>(fates->GetItem(1));
    ASSERT_NE(nullptr, pair);
    EXPECT_EQ(1, pair->conditionKind);
    EXPECT_EQ(2, pair->conditionCount);
    EXPECT_EQ(2001, pair->conditionIds[0]);
    EXPECT_EQ(2002, pair->conditionIds[1]);

    const cFateItem* empty = static_cast<const cFateItem*>(fates->GetItem(4));
    ASSERT_NE(nullptr, empty);
    EXPECT_EQ(12, empty->heroId);
    EXPECT_EQ(2, empty->conditionKind);
    EXPECT_EQ(3, empty->bonusStat);
    EXPECT_EQ(0, empty->conditionCount);
}

// The whole record is 18 + 3 * 4 + 4 = 34 bytes, and 26 are kept. The cut falls between two ids,
// so no number is torn; the list just stops without a terminator. The row must go, not stay with
// two conditions.
TEST_F(BinaryTableFields, FateCutInsideItsConditionListIsDropped)
{
    resgen::FateRow row;
    row.id = 2;
    row.conditionIds = {1, 2, 3};
    const std::string whole = DesignTableWriter().fate(row).bytes();
    testkit::LogCapture log;
    // The record's head and two ids, without the third id and the terminator.
    const auto fates = read<cFate>("fate.bin", whole.substr(0, 18 + 8));
    EXPECT_EQ(0, fates->GetItemNum());
    EXPECT_EQ(1u, log.lines().size());
}

} // namespace
