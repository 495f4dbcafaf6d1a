/*
 * Checks the handbook, a per-account list of heroes, skills and equipment, each marked unknown,
 * seen or owned. The account is read from the user defaults and names the book file, so a test
 * sets the account and writes any file before it asks for the instance. The book then comes from
 * that file, or from the design tables when the file is absent or damaged. Marks go in through
 * check_by_id() or check_self() and reach the file on a save, on an account change or at the end
 * of the run. The tests compare lists in order and files byte by byte, with expected files put
 * together by hand.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Game/Record/Defence.h"
#include "Game/Record/Ghost.h"
#include "Game/Record/Horse.h"
#include "Game/Record/Ornament.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/Record/Skill.h"
#include "Game/Record/Weapon.h"
#include "Game/Record/lists/handbook_book_file.h"
#include "Game/Record/lists/handbook_record.h"
#include "LogCapture.h"
#include "Game/Record/PlayerRecordFixture.h"
#include "support/user_default/CCUserDefault.h"

namespace {

using Entries = std::vector<std::pair<int, int>>;

// Writes the low byte first whatever the host's own byte order is. The bits are copied to an
// unsigned value so that the shifts are well defined for negative input too: -1 gives four bytes
// of 0xff.
std::string le32(int32_t value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    std::string out;
    for (int i = 0; i < 4; ++i)
    {
        out.push_back(static_cast<char>((bits >> (8 * i)) & 0xff));
    }
    return out;
}

// A book file written by hand: heroes, skills, equipment.
std::string bookBytes(const Entries& heroes, const Entries& skills, const Entries& equipment)
{
    // Each section is a count followed by that many pairs of id and state, four bytes per number.
    // An empty book is thus 12 bytes, and one entry in each section makes 3 * (4 + 8) = 36.
    std::string out;
    for (const Entries* section : {&heroes, &skills, &equipment})
    {
        out += le32(static_cast<int32_t>(section->size()));
        for (const auto& entry : *section)
        {
            out += le32(entry.first) + le32(entry.second);
        }
    }
    return out;
}

// Keeps the book's own order, so a comparison with the result checks the sorting and appending as
// well as the states.
Entries entriesOf(handbook_record& book, hb_select_t group)
{
    Entries out;
    for (const handbook_item* item : book.get_vec_by_select_type(group))
    {
        out.emplace_back(item->get_id(), item->get_state());
    }
    return out;
}

// Plain int copies of the states, which fit the int pairs of Entries and keep the expected tables
// short.
const int O = hb_state_owned;
const int S = hb_state_seen;
const int U = hb_state_unknown;

} // namespace

// Design rows:
//   heroes 2 (star 5), 1 (3), hidden 6 (3), 8 (6);
//   skills 1001 (3), retired 1052 and 1053 (3), hidden 1058 (4), 1070 (6);
//   weapons 2001 (5), 2002 (6); armour 3001 (2); horses 4001 (3), hidden 4005 (3);
//   ornaments 5001 (6), 5002 (0), 5003 (7).
class HandbookRecordTest : public RecordFixture
{
protected:
    void SetUp() override
    {
        RecordFixture::SetUp();
        for (const auto& row : std::vector<std::pair<int, int>>{{2, 5}, {1, 3}, {6, 3}, {8, 6}})
        {
            resgen::HeroRow hero;
            hero.id = row.first;
            hero.star = row.second;
            // The local row hides the fixture's method of the same name, so the call has to be
            // qualified.
            RecordFixture::hero(hero);
        }
        for (const auto& row : std::vector<std::pair<int, int>>{{1001, 3}, {1052, 3}, {1053, 3}, {1058, 4}, {1070, 6}})
        {
            skill({row.first, row.second, 7000, 10, 1, 0});
        }
        for (const auto& row : std::vector<std::pair<int, int>>{
                 {2001, 5}, {2002, 6}, {3001, 2}, {4001, 3}, {4005, 3}, {5001, 6}, {5002, 0}, {5003, 7}})
        {
            equip({row.first, row.second, 10.0f, 0, 1.0f, 0});
        }
        loadRecords();
    }

    // The value stored under "bin" is the account the book takes its file name from. Tests call
    // this before instance() or create(), because that is where the book is chosen.
    void useAccount(const std::string& account)
    {
        engine2d::CCUserDefault::sharedUserDefault()->setStringForKey("bin", account);
    }

    // Uses the account as the file name unchanged, so it fits names that need no escaping, such as
    // "ana".
    void writeBook(const std::string& account, const std::string& bytes)
    {
        writable.writeFile(account + ".bin", bytes);
    }

    // Ends this run as the program does and starts the next one with the same tables.
    void restartProgram()
    {
        // Ending the run is what saves the book. load() then brings the design tables back for the
        // next handbook.
        restart();
        load();
    }

    // The heroes a fresh book lists: 6 is left out as hidden and 8 for its star of 6.
    static const Entries& confHeroes()
    {
        static const Entries heroes = {{2, U}, {1, U}};
        return heroes;
    }
};

// Skill 1001 is the one left once the retired, hidden and six-star rows are taken out. Equipment
// is grouped by kind, and within the ornaments the higher star comes first: 5003 with star 7
// stands before 5001 with star 6, although its row was added later.
TEST_F(HandbookRecordTest, WithoutAFileTheBookListsTheDesignTablesUnknown)
{
    useAccount("ana@example.com");
    handbook_record* book = handbook_record::instance();

    EXPECT_EQ(confHeroes(), entriesOf(*book, hb_select_hero));
    EXPECT_EQ((Entries{{1001, U}}), entriesOf(*book, hb_select_skill));
    // Weapons and armour to star 5, horses off the hidden list, ornaments of any star but 0.
    EXPECT_EQ((Entries{{2001, U}, {3001, U}, {4001, U}, {5003, U}, {5001, U}}), entriesOf(*book, hb_select_equipment));
}

TEST_F(HandbookRecordTest, TheBookIsSavedAtExitAndReadBackUnderItsAccount)
{
    useAccount("ana@example.com");
    handbook_record::instance()->check_by_id(1, hb_state_owned);
    handbook_record::instance()->check_by_id(2001, hb_state_seen);
    // Nothing has called a save so far, so the file read below must come from the end of the run.
    restartProgram();

    // The file holds unknown entries too, not just the marked ones.
    EXPECT_EQ(bookBytes({{2, U}, {1, O}}, {{1001, U}}, {{2001, S}, {3001, U}, {4001, U}, {5003, U}, {5001, U}}),
              writable.readFile("ana@example.com.bin"));
    useAccount("ana@example.com");
    handbook_record* book = handbook_record::instance();
    EXPECT_EQ((Entries{{2, U}, {1, O}}), entriesOf(*book, hb_select_hero));
    EXPECT_EQ(S, book->get_vec_by_select_type(hb_select_equipment)[0]->get_state());
}

// The file wins over the tables: hidden hero 6, six-star hero 8 and ornament 5002 of star 0 stay,
// and table entries it lacks, such as hero 1, are not added. Skills 1052 and 1053 are dropped
// whatever their state, so the next save writes a shorter skill section.
TEST_F(HandbookRecordTest, AFileIsTakenAsItStandsButTheRetiredSkillsAreDropped)
{
    useAccount("ana");
    writeBook("ana", bookBytes({{6, S}, {8, O}}, {{1052, O}, {1001, S}, {1053, U}}, {{5002, U}}));
    handbook_record* book = handbook_record::instance();

    EXPECT_EQ((Entries{{6, S}, {8, O}}), entriesOf(*book, hb_select_hero));
    EXPECT_EQ((Entries{{1001, S}}), entriesOf(*book, hb_select_skill));
    EXPECT_EQ((Entries{{5002, U}}), entriesOf(*book, hb_select_equipment));
    ASSERT_EQ(1, book->save_file());
    EXPECT_EQ(bookBytes({{6, S}, {8, O}}, {{1001, S}}, {{5002, U}}), writable.readFile("ana.bin"));
}

TEST_F(HandbookRecordTest, SavingInTheBackgroundWritesTheBookAtOnce)
{
    // With no book in memory there is nothing to save, and the call must not create one, which
    // would leave a ".bin" file behind.
    handbook_record::save_instance();
    EXPECT_FALSE(writable.exists(".bin"));

    useAccount("ana");
    handbook_record::instance()->check_by_id(2, hb_state_owned);
    handbook_record::save_instance();

    // The file is read while the book still exists, so the save did not wait for destory() or the
    // end of the run.
    EXPECT_EQ(bookBytes({{2, O}, {1, U}}, {{1001, U}}, {{2001, U}, {3001, U}, {4001, U}, {5003, U}, {5001, U}}),
              writable.readFile("ana.bin"));
}

TEST_F(HandbookRecordTest, WithNoAccountStoredTheFileIsNamedDotBin)
{
    handbook_record::instance();
    // Destroying the book also writes it, even though nothing was marked.
    handbook_record::destory();
    EXPECT_TRUE(writable.exists(".bin"));
}

// One call of check_by_id(). The file starts with the heroes in "before", skill 1001 seen and
// horse 4001 unknown; the last three fields are the complete lists expected afterwards.
struct CheckCase
{
    const char* name;
    Entries before;
    int id;
    int state;
    Entries heroes;
    Entries skills;
    Entries equipment;
};

class HandbookCheckByIdTest : public HandbookRecordTest, public ::testing::WithParamInterface<CheckCase>
{
};

TEST_P(HandbookCheckByIdTest, MarksOrAppendsTheEntry)
{
    const CheckCase& check = GetParam();
    useAccount("ana");
    writeBook("ana", bookBytes(check.before, {{1001, S}}, {{4001, U}}));
    handbook_record* book = handbook_record::instance();

    // The result is 1 in all the cases, also when the id is passed over, so it does not tell
    // whether the book changed.
    EXPECT_EQ(1, book->check_by_id(check.id, static_cast<handbook_state_t>(check.state)));

    EXPECT_EQ(check.heroes, entriesOf(*book, hb_select_hero));
    EXPECT_EQ(check.skills, entriesOf(*book, hb_select_skill));
    EXPECT_EQ(check.equipment, entriesOf(*book, hb_select_equipment));
}

// A state can rise but not fall: marking an owned hero as seen leaves it owned. An id already
// listed is marked even if hidden, as hero 6 shows. An id not yet listed is appended at the end of
// its section unless it is a hidden hero or horse, a six-star hero or weapon, or no handbook id;
// hidden skill 1058 is appended all the same.
INSTANTIATE_TEST_SUITE_P(
    Cases, HandbookCheckByIdTest,
    ::testing::Values(CheckCase{"HiddenHeroIsNotAppended", {{1, U}}, 6, O, {{1, U}}, {{1001, S}}, {{4001, U}}},
                      CheckCase{"HiddenHeroAlreadyListedIsMarked", {{6, U}}, 6, S, {{6, S}}, {{1001, S}}, {{4001, U}}},
                      CheckCase{"HiddenSkillIsAppended", {}, 1058, S, {}, {{1001, S}, {1058, S}}, {{4001, U}}},
                      CheckCase{"HiddenHorseIsNotAppended", {}, 4005, O, {}, {{1001, S}}, {{4001, U}}},
                      CheckCase{"UnknownBecomesSeen", {{1, U}}, 1, S, {{1, S}}, {{1001, S}}, {{4001, U}}},
                      CheckCase{"UnknownBecomesOwned", {}, 4001, O, {}, {{1001, S}}, {{4001, O}}},
                      CheckCase{"SeenBecomesOwned", {}, 1001, O, {}, {{1001, O}}, {{4001, U}}},
                      CheckCase{"OwnedStaysOwned", {{1, O}}, 1, S, {{1, O}}, {{1001, S}}, {{4001, U}}},
                      CheckCase{"NewHeroIsAppendedAtTheEnd", {{1, U}}, 2, S, {{1, U}, {2, S}}, {{1001, S}}, {{4001, U}}},
                      CheckCase{"NewArmourGoesToEquipment", {}, 3001, O, {}, {{1001, S}}, {{4001, U}, {3001, O}}},
                      CheckCase{"StarSixHeroIsPassedOver", {}, 8, O, {}, {{1001, S}}, {{4001, U}}},
                      CheckCase{"StarSixWeaponIsPassedOver", {}, 2002, O, {}, {{1001, S}}, {{4001, U}}},
                      CheckCase{"IdZeroIsPassedOver", {}, 0, S, {}, {{1001, S}}, {{4001, U}}},
                      CheckCase{"NpcIdIsPassedOver", {}, 8001, S, {}, {{1001, S}}, {{4001, U}}}),
    [](const ::testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

// The id is still passed over without harm to the caller, but it leaves a log line that names it.
TEST_F(HandbookRecordTest, AnIdOutsideTheBookIsLoggedAndPassedOver)
{
    useAccount("ana");
    testkit::LogCapture log;
    handbook_record::instance()->check_by_id(8001, hb_state_seen);
    EXPECT_TRUE(log.contains("Engine2d: handbook: id 8001 is no handbook entry and is passed over"));
}

// A broken file and the reason expected between the brackets of the log line.
struct DamagedBook
{
    const char* name;
    std::string bytes;
    const char* reason;
};

class HandbookDamagedFileTest : public HandbookRecordTest, public ::testing::WithParamInterface<DamagedBook>
{
};

// One bad value discards the whole book: no section keeps what was readable, and all three come
// from the design tables. The 5 pieces of equipment are the ones a book without a file lists.
TEST_P(HandbookDamagedFileTest, FallsBackToTheDesignTablesWithALogLine)
{
    useAccount("ana");
    writeBook("ana", GetParam().bytes);
    testkit::LogCapture log;
    handbook_record* book = handbook_record::instance();

    EXPECT_EQ(confHeroes(), entriesOf(*book, hb_select_hero));
    EXPECT_EQ((Entries{{1001, U}}), entriesOf(*book, hb_select_skill));
    EXPECT_EQ(5u, book->get_vec_by_select_type(hb_select_equipment).size());
    EXPECT_TRUE(log.contains("Engine2d: handbook: the book " + writable.path() + "/ana.bin is damaged (" +
                             GetParam().reason + "); it starts again from the design tables"))
        << (log.lines().empty() ? std::string("no log line") : log.lines().back());
}

// A valid book of 36 bytes with one entry in each section; the last section starts at byte 24. The
// cases below cut it or add to it.
const std::string kWholeBook = bookBytes({{1, O}}, {{1001, S}}, {{2001, U}});

// Cutting 3 bytes leaves the last count whole but 5 bytes for a pair of 8, so the count is blamed;
// cutting at 24 removes that count itself. The huge count is followed by 8 bytes, room for a
// single pair. The last case is a valid empty book plus kMaxBytes zeros, so it is over the limit
// by 12 bytes and the size is reported, not the trailing bytes.
INSTANTIATE_TEST_SUITE_P(
    Cases, HandbookDamagedFileTest,
    ::testing::Values(
        DamagedBook{"Empty", "", "a section count is cut off"},
        DamagedBook{"CutInTheLastPair", kWholeBook.substr(0, kWholeBook.size() - 3),
                    "a section count of 1 does not fit the file"},
        DamagedBook{"CutBeforeTheLastCount", kWholeBook.substr(0, 24), "a section count is cut off"},
        DamagedBook{"HugeCount", le32(0x7fffffff) + le32(1) + le32(O),
                    "a section count of 2147483647 does not fit the file"},
        DamagedBook{"NegativeCount", le32(-1) + le32(0) + le32(0), "a section count of -1 does not fit the file"},
        DamagedBook{"IdZero", bookBytes({{0, O}}, {}, {}), "id 0 is outside 1-5999"},
        DamagedBook{"Id6000", bookBytes({}, {}, {{6000, U}}), "id 6000 is outside 1-5999"},
        DamagedBook{"State3", bookBytes({}, {{1001, 3}}, {}), "state 3 of id 1001 is not a state"},
        DamagedBook{"StateNegative", bookBytes({{1, -1}}, {}, {}), "state -1 of id 1 is not a state"},
        DamagedBook{"BytesAfterTheBook", kWholeBook + "x", "1 bytes follow the last section"},
        DamagedBook{"LargerThanAnyBook", bookBytes({}, {}, {}) + std::string(handbook_book_file::kMaxBytes, '\0'),
                    "the file is larger than any book"}),
    [](const ::testing::TestParamInfo<DamagedBook>& info) { return std::string(info.param.name); });

// After the fallback the book works as usual: the mark is put on the list from the tables, and the
// save at the end of the run overwrites the damaged file, which then loads with hero 1 owned.
TEST_F(HandbookRecordTest, ADamagedBookIsReplacedAtTheNextSave)
{
    useAccount("ana");
    writeBook("ana", bookBytes({{0, O}}, {}, {}));
    handbook_record::instance()->check_by_id(1, hb_state_owned);
    restartProgram();

    useAccount("ana");
    EXPECT_EQ((Entries{{2, U}, {1, O}}), entriesOf(*handbook_record::instance(), hb_select_hero));
}

TEST_F(HandbookRecordTest, ALoginUnderAnotherAccountKeepsBothBooks)
{
    useAccount("ana");
    handbook_record::create();
    handbook_record::instance()->check_by_id(1, hb_state_owned);

    // Changing the stored account and calling create() switches books. Ana's mark has to be
    // written at this point, since her book is read back further down.
    useAccount("bo");
    handbook_record::create();
    EXPECT_EQ("bo", handbook_record::instance()->get_account());
    EXPECT_EQ(confHeroes(), entriesOf(*handbook_record::instance(), hb_select_hero));
    handbook_record::instance()->check_by_id(2, hb_state_seen);

    useAccount("ana");
    handbook_record::create();
    EXPECT_EQ((Entries{{2, U}, {1, O}}), entriesOf(*handbook_record::instance(), hb_select_hero));
    restartProgram();

    // Bo's book was written when the account went back to ana, and ana's at the end of the run.
    // Each file holds its own mark and nothing of the other's.
    EXPECT_EQ(bookBytes({{2, S}, {1, U}}, {{1001, U}}, {{2001, U}, {3001, U}, {4001, U}, {5003, U}, {5001, U}}),
              writable.readFile("bo.bin"));
    EXPECT_EQ(bookBytes({{2, U}, {1, O}}, {{1001, U}}, {{2001, U}, {3001, U}, {4001, U}, {5003, U}, {5001, U}}),
              writable.readFile("ana.bin"));
}

// A second create() for an unchanged account must not reload: the mark has not been saved yet, so
// reading the file or the tables again would lose it.
TEST_F(HandbookRecordTest, ALoginUnderTheSameAccountKeepsTheBookInMemory)
{
    useAccount("ana");
    handbook_record::create();
    handbook_record* book = handbook_record::instance();
    book->check_by_id(1, hb_state_owned);

    handbook_record::create();

    EXPECT_EQ(book, handbook_record::instance());
    EXPECT_EQ((Entries{{2, U}, {1, O}}), entriesOf(*book, hb_select_hero));
}

// Each slash becomes %2F while the dots stay, so the account turns into a single file name and its
// ".." no longer acts as a step up in the path.
TEST_F(HandbookRecordTest, AnAccountNameCannotLeaveTheWritableDirectory)
{
    useAccount("../../outside");
    handbook_record::instance();
    handbook_record::destory();

    EXPECT_TRUE(writable.exists("..%2F..%2Foutside.bin"));
    EXPECT_EQ(writable.path() + "/..%2F..%2Foutside.bin", handbook_book_file::path_for("../../outside"));
}

class HandbookCheckSelfTest : public PlayerRecordFixture
{
};

// Hero 1 stands in the line-up and hero 3 in the pack, and both count as owned. The souls are of
// type 5, which is the id of the hero they mark as seen. Hero 2, skill 1003 and weapon 2001 are
// held by nobody and stay unknown.
TEST_F(HandbookCheckSelfTest, MarksWhatThePlayerHoldsOwnedAndTheSoulsSeen)
{
    PlayerRecord& player = record();
    ASSERT_TRUE(player.AddHero(makeHero(1)));
    player.AddPackHero(makeHero(3));
    player.AddSkill(new Skill(1002));
    player.AddWeapon(new Weapon(2003));
    player.AddDefence(new Defence(3001));
    player.AddHorse(new Horse(4001));
    player.AddOrnament(new Ornament(5001));
    Ghost* souls = new Ghost();
    souls->setType(5);
    souls->setCount(3);
    player.addGhost(souls);
    handbook_record* book = handbook_record::instance();

    book->check_self();

    // The id ranges of heroes, skills and equipment do not overlap, so one map can take all three
    // groups.
    std::map<int, int> states;
    for (hb_select_t group : {hb_select_hero, hb_select_skill, hb_select_equipment})
    {
        for (const auto& entry : entriesOf(*book, group))
        {
            states[entry.first] = entry.second;
        }
    }
    const std::map<int, int> expected = {{1, O},    {3, O},    {5, S},    {1001, O}, {1002, O}, {2003, O},
                                         {3001, O}, {4001, O}, {5001, O}, {2, U},    {1003, U}, {2001, U}};
    for (const auto& entry : expected)
    {
        EXPECT_EQ(entry.second, states[entry.first]) << "id " << entry.first;
    }
}

// Letters, digits and the signs . - _ @ stay as they are, and other bytes become % and two hex
// digits. The percent sign must be escaped as well: otherwise "a/b" and "a%2Fb" would both give
// "a%2Fb" and share a file.
TEST(HandbookBookFileTest, NamesAreEscapedSoThatTwoAccountsNeverShareAFile)
{
    EXPECT_EQ("ana.b-c_d@example.com", handbook_book_file::safe_name("ana.b-c_d@example.com"));
    EXPECT_EQ("a%2Fb", handbook_book_file::safe_name("a/b"));
    EXPECT_EQ("a%252Fb", handbook_book_file::safe_name("a%2Fb"));
    // Escaping works byte by byte, so one three-byte UTF-8 character gives three escapes, and the
    // space becomes %20.
    EXPECT_EQ("%E7%8E%8B%20x", handbook_book_file::safe_name("\xE7\x8E\x8B x"));
    EXPECT_EQ("", handbook_book_file::safe_name(""));
}
