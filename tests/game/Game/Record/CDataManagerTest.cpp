/*
 * Exercises CDataManager on small tables written by the tests, and then on a generated sample
 * resource set. The DataManager fixture loads the strings first; a test writes the tables it
 * needs, calls load, and starts a LogCapture afterwards when only the lines of the lookups matter.
 * The parameterised suites send ids of many ranges through one lookup each, because the range of
 * an id decides which table, text key or fixed answer is used. Fallback answers are checked along
 * with the log line they cause, so a silent fallback and a logged one count as different
 * behaviour.
 */
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Common/Helper.h"
#include "Common/StringManager.h"
#include "DesignDataFixture.h"
#include "Game/Record/CDataManager.h"
#include "LogCapture.h"
#include "platform/linux/CCFileUtilsLinux.h"
#include "xml/XmlHeroExp.h"
#include "xml/XmlHeroPosition.h"
#include "xml/XmlLibao.h"
#include "xml/XmlRankScore.h"
#include "xml/XmlResource.h"
#include "xml/XmlSkillBook.h"
#include "xml/XmlVip.h"
#include "xml/XmlWeiJiaoRule.h"

using resgen::DesignTableWriter;
using resgen::XmlTableWriter;

namespace {

// Every key a case below names, each with a text of its own.
const char* const kNamedKeys[] = {"A75", "A76", "A429", "J1", "J2", "J5", "J1997", "K1", "K2", "K3", "L1", "L2",
                                  "M11", "M12", "N1", "P1999", "P2000", "Q1", "Q2", "Q12", "NPC_8001", "CS_9012"};

// Differs from the bare key, so a test can tell a text that was found from a key handed back
// unresolved.
std::string textOf(const std::string& key)
{
    return "text of " + key;
}

// Offers the strings alone through SetUp and a full set of rows through loadSmallSet. Tests of
// names call load without any tables, since those texts depend on nothing but the id.
class DataManager : public DesignDataFixture
{
protected:
    void SetUp() override
    {
        DesignDataFixture::SetUp();
        resgen::StringTableWriter strings;
        for (const char* key : kNamedKeys)
        {
            strings.add(key, textOf(key));
        }
        loadStrings(strings);
    }

    // A small set: heroes, a skill, weapons, props of several grades, two fragments, bonds.
    CDataManager& loadSmallSet()
    {
        resgen::HeroRow hero;
        DesignTableWriter heroes;
        // The stars 3, 5, 4 give the hero ids 1, 3, 2. The file is thus sorted neither by star nor
        // by id, and the star index has to do the sorting itself.
        for (int star : {3, 5, 4})
        {
            hero.id = star - 2;
            hero.star = star;
            heroes.hero(hero);
        }
        writeTable("hero.bin", heroes);
        // In the skill and equipment rows the first number is the id and the second the star that
        // GetStartById reports.
        writeTable("skill.bin", DesignTableWriter().skill({1000, 6, 7000, 0, 0, 0}));
        // The two-star weapon is written before the six-star one, so file order alone would give
        // the wrong first entry in the star index.
        writeTable("weapon.bin", DesignTableWriter().equip({2001, 2, 0, 0, 0, 0}).equip({2000, 6, 0, 0, 0, 0}));
        writeTable("armor.bin", DesignTableWriter().equip({3005, 4, 0, 0, 0, 0}));
        writeTable("horse.bin", DesignTableWriter().equip({4000, 1, 0, 0, 0, 0}));
        writeTable("ornament.bin", DesignTableWriter().equip({5999, 3, 0, 0, 0, 0}));
        DesignTableWriter props;
        // Pairs of id and grade. They sit on both edges of each band of five grades from 1 to 25,
        // with 7 inside a band and 0, 26 and -2 outside all of them. An off-by-one in the
        // conversion to stars fails at an edge.
        const int grades[][2] = {{6000, 1},  {6001, 5},  {6002, 6},  {6003, 10}, {6004, 11}, {6005, 7},  {6006, 15},
                                 {6007, 16}, {6008, 20}, {6009, 21}, {6010, 25}, {6011, 0},  {6012, 26}, {6013, -2}};
        for (const auto& grade : grades)
        {
            props.consumable({grade[0], grade[1], 0, 100, 0, 0});
        }
        writeTable("consumables.bin", props);
        // The larger id comes first, so a result in file order can be told from one sorted by id.
        // Both rows belong to skill 1005, and their last numbers, 3 and 4, end up in the icon
        // names.
        writeTable("partskill.bin", DesignTableWriter().partSkill({9012, 0, 2, 1005, 3}).partSkill({9010, 0, 2, 1005, 4}));
        resgen::FateRow fate;
        DesignTableWriter fates;
        for (int id : {1, 2, 3, 4})
        {
            fate.id = id;
            // Fate 3 goes to hero 2, which leaves 1, 2 and 4 for hero 1 and puts a gap into the
            // rows that belong together.
            fate.heroId = id == 3 ? 2 : 1;
            fate.bonus = 10 * id;
            fates.fate(fate);
        }
        writeTable("fate.bin", fates);
        // Hero 2 and the props have no entry on purpose: the image tests need ids that have a
        // table row but no picture.
        writeXml("res.xml", XmlTableWriter("root")
                                .entry("item", {{"type", "1"}, {"img_s", "TX1.png"}, {"img_l", "HERO1.png"}})
                                .entry("item", {{"type", "8001"}, {"img_s", "NPC8001.png"}, {"img_l", "NPC8001_l.png"}})
                                .entry("item", {{"type", "7005"}, {"img_s", "SkillType_7005_with_a_long_name.png"}}));
        // Loading reads the files just written, so it has to come after all of them.
        return load();
    }
};

// A second Create reports 1 again but keeps the first object, so pointers taken earlier stay
// valid. Destory returns null and clears both Instance and the global pointer.
TEST_F(DataManager, InstanceExistsFromCreateUntilDestory)
{
    EXPECT_EQ(nullptr, CDataManager::Instance());
    EXPECT_EQ(1, CDataManager::Create());
    CDataManager* made = CDataManager::Instance();
    ASSERT_NE(nullptr, made);
    EXPECT_EQ(made, g_CDataManager);
    EXPECT_EQ(1, CDataManager::Create());
    EXPECT_EQ(made, CDataManager::Instance());
    EXPECT_EQ(nullptr, CDataManager::Destory());
    EXPECT_EQ(nullptr, CDataManager::Instance());
    EXPECT_EQ(nullptr, g_CDataManager);
}

// Without any table file every table logs once, in loading order, and stays empty.
TEST_F(DataManager, LoadsTheTablesInTheirFixedOrder)
{
    // The capture starts before load here, because the lines written during loading are the thing
    // under test.
    testkit::LogCapture log;
    CDataManager& data = load();
    std::vector<std::string> expected;
    for (const char* file : {"hero.bin", "skill.bin", "weapon.bin", "armor.bin", "horse.bin", "ornament.bin", "level.bin",
                             "partskill.bin", "fate.bin", "consumables.bin", "altar.bin", "exp.bin"})
    {
        expected.push_back(std::string("Engine2d: cData: cannot read res/") + file + ", the table is empty");
    }
    for (const char* file : {"gifts.xml", "skill_book.xml", "rank_score.xml", "weijiao_rule.xml", "vip.xml",
                             "hero_exp.xml", "res.xml", "hero_position.xml"})
    {
        expected.push_back(std::string("Engine2d: load ") + file + " failed.");
    }
    // Compares the whole list, twelve binary tables followed by eight XML ones, so a missing,
    // repeated or swapped table fails.
    EXPECT_EQ(expected, log.lines());
    EXPECT_EQ(0, data.GetLevelNum());
    EXPECT_EQ(0, data.GetHeroSNum());
}

// The XML tables are singletons outside the CDataManager object. Unless Destory empties them, the
// 100 read here would survive into whatever is loaded next.
TEST_F(DataManager, DestoryEmptiesTheXmlTables)
{
    writeXml("vip.xml", XmlTableWriter("root").entry("vip", {{"level", "1"}, {"money", "100"}}));
    load();
    EXPECT_EQ(100, XmlVip::getInstance()->getMoneyByLevel(1));
    CDataManager::Destory();
    EXPECT_EQ(0, XmlVip::getInstance()->getMoneyByLevel(1));
}

struct StarCase
{
    const char* name;
    int id;
    int star;
};

void PrintTo(const StarCase& c, std::ostream* os)
{
    *os << c.name;
}

class DataManagerStar : public DataManager, public ::testing::WithParamInterface<StarCase>
{
};

TEST_P(DataManagerStar, GetStartById)
{
    CDataManager& data = loadSmallSet();
    // The lines are not compared in this test, since the cases with a missing row log and the
    // others need not.
    testkit::LogCapture log;
    EXPECT_EQ(GetParam().star, data.GetStartById(GetParam().id));
}

// Prop grades 1 to 25 turn into stars 2 to 6, five grades to a star: grade 7 is in the band 6 to
// 10 and gives 3. Grades outside the bands come back unchanged. Ids whose kind has no star column
// answer a fixed value, 4 for silver, 5 for gold and 2 for the rest, while an id in a table's
// range without a row answers 0.
const StarCase kStarCases[] = {
    {"Hero", 3, 5},
    {"Skill", 1000, 6},
    {"Weapon", 2000, 6},
    {"Armour", 3005, 4},
    {"Horse", 4000, 1},
    {"Ornament", 5999, 3},
    {"PropGrade1", 6000, 2},
    {"PropGrade5", 6001, 2},
    {"PropGrade6", 6002, 3},
    {"PropGrade7", 6005, 3},
    {"PropGrade10", 6003, 3},
    {"PropGrade11", 6004, 4},
    {"PropGrade15", 6006, 4},
    {"PropGrade16", 6007, 5},
    {"PropGrade20", 6008, 5},
    {"PropGrade21", 6009, 6},
    {"PropGrade25", 6010, 6},
    {"PropGrade0Unchanged", 6011, 0},
    {"PropGrade26Unchanged", 6012, 26},
    {"PropNegativeGradeUnchanged", 6013, -2},
    {"SkillType", 7000, 2},
    {"Npc", 8001, 2},
    {"Fragment", 9012, 2},
    {"Silver", 21001, 4},
    {"Gold", 21002, 5},
    {"Present", 22001, 2},
    {"OtherId", 30000, 2},
    {"MissingHeroRow", 7, 0},
    {"IdZeroLooksUpTheHeroTable", 0, 0},
    {"MissingPropRow", 6999, 0},
};

INSTANTIATE_TEST_SUITE_P(Ids, DataManagerStar, ::testing::ValuesIn(kStarCases),
                         [](const ::testing::TestParamInfo<StarCase>& info) { return std::string(info.param.name); });

// Id 0 counts as a hero id, which the file name in the log line proves; the answer 0 alone could
// have come from another table.
TEST_F(DataManager, StarOfAMissingRowLogsTheTableAndTheId)
{
    CDataManager& data = loadSmallSet();
    testkit::LogCapture log;
    EXPECT_EQ(0, data.GetStartById(0));
    EXPECT_EQ(std::vector<std::string>{"Engine2d: cData: no row 0 in res/hero.bin"}, log.lines());
}

// Shared by the suites for names, descriptions and star index entries, each with its own list of
// cases.
struct TextCase
{
    const char* name;
    int id;
    // Empty: the id has no such text and the lookup logs.
    const char* key;
};

void PrintTo(const TextCase& c, std::ostream* os)
{
    *os << c.name;
}

class DataManagerName : public DataManager, public ::testing::WithParamInterface<TextCase>
{
};

TEST_P(DataManagerName, GetNameByID)
{
    CDataManager& data = load();
    // Started after load, so the lines about the absent tables do not mix with those of the
    // lookup.
    testkit::LogCapture log;
    const std::string key = GetParam().key;
    if (key.empty())
    {
        EXPECT_EQ("", data.GetNameByID(GetParam().id));
        EXPECT_EQ(std::vector<std::string>{"Engine2d: CDataManager: id " + std::to_string(GetParam().id) + " has no name"},
                  log.lines());
        return;
    }
    EXPECT_EQ(textOf(key), data.GetNameByID(GetParam().id));
    EXPECT_TRUE(log.lines().empty());
}

// Each kind has its own letter, and every id takes two numbers, the odd one for the name. Hero 999
// gives 2 * 999 - 1 = 1997, and armour 3005 is the sixth counted from 3000, which gives 2 * 5 + 1
// = 11. Npcs and fragments put the whole id into the key instead.
const TextCase kNameCases[] = {
    {"FirstHero", 1, "J1"},         {"Hero", 999, "J1997"},      {"FirstSkill", 1000, "K1"}, {"Skill", 1001, "K3"},
    {"Weapon", 2000, "L1"},         {"Armour", 3005, "M11"},     {"Horse", 4000, "N1"},      {"LastOrnament", 5999, "P1999"},
    {"Prop", 6000, "Q1"},           {"Npc", 8001, "NPC_8001"},   {"Fragment", 9012, "CS_9012"},
    {"Silver", 21001, "A76"},       {"Gold", 21002, "A75"},      {"Present", 22001, "A429"},
    {"SkillTypeHasNone", 7000, ""}, {"ZeroHasNone", 0, ""},      {"NegativeHasNone", -5, ""},
    {"OtherHasNone", 30000, ""},
};

INSTANTIATE_TEST_SUITE_P(Ids, DataManagerName, ::testing::ValuesIn(kNameCases),
                         [](const ::testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

class DataManagerDescription : public DataManager, public ::testing::WithParamInterface<TextCase>
{
};

TEST_P(DataManagerDescription, GetDesByID)
{
    CDataManager& data = load();
    testkit::LogCapture log;
    const std::string key = GetParam().key;
    if (key.empty())
    {
        EXPECT_EQ("", data.GetDesByID(GetParam().id));
        EXPECT_EQ(std::vector<std::string>{"Engine2d: CDataManager: id " + std::to_string(GetParam().id) +
                                           " has no description"},
                  log.lines());
        return;
    }
    EXPECT_EQ(textOf(key), data.GetDesByID(GetParam().id));
    EXPECT_TRUE(log.lines().empty());
}

// The description has the even number right after the name: prop 6005 is the sixth prop, so its
// pair is 11 and 12 and the key is Q12. A fragment has one key for both. Npcs, silver, gold and
// presents have a name but no description, so they log here.
const TextCase kDescriptionCases[] = {
    {"Hero", 1, "J2"},        {"Skill", 1000, "K2"},          {"Weapon", 2000, "L2"},   {"Armour", 3005, "M12"},
    {"Ornament", 5999, "P2000"}, {"Prop", 6005, "Q12"},       {"FragmentSameAsName", 9012, "CS_9012"},
    {"SkillTypeHasNone", 7001, ""}, {"NpcHasNone", 8001, ""}, {"SilverHasNone", 21001, ""},
    {"GoldHasNone", 21002, ""}, {"PresentHasNone", 22001, ""}, {"OtherHasNone", 10000, ""},
};

INSTANTIATE_TEST_SUITE_P(Ids, DataManagerDescription, ::testing::ValuesIn(kDescriptionCases),
                         [](const ::testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

// Id 1000 is already a skill for GetNameByID, yet GetHeroName still applies the hero rule and
// builds J1999. No such text is loaded, so the string table hands the key itself back.
TEST_F(DataManager, HeroNameHasNoRangeCheck)
{
    CDataManager& data = load();
    EXPECT_EQ(textOf("J5"), data.GetHeroName(3));
    EXPECT_EQ("J1999", data.GetHeroName(1000));
}

struct ImageCase
{
    const char* name;
    int id;
    const char* image;
    bool logs;
};

void PrintTo(const ImageCase& c, std::ostream* os)
{
    *os << c.name;
}

class DataManagerImage : public DataManager, public ::testing::WithParamInterface<ImageCase>
{
};

TEST_P(DataManagerImage, GetImageSById)
{
    CDataManager& data = loadSmallSet();
    // The previous caller's name must not show through.
    data.GetImageSById(1);
    // Starts after the priming call above, so only the lookup under test can set the logged flag.
    testkit::LogCapture log;
    EXPECT_STREQ(GetParam().image, data.GetImageSById(GetParam().id));
    EXPECT_EQ(GetParam().logs, !log.lines().empty());
}

// Fragments add 16 to the icon number of their row: 3 becomes CZ19 and 4 becomes CZ20. The same
// fallback picture is reached in two ways. Ids 0 and 30000 get it without a log line, whereas a
// fragment without a row and a hero or prop without a res.xml entry get it with one. The flag in
// the last column keeps the two apart.
const ImageCase kImageCases[] = {
    {"HeroFromResXml", 1, "TX1.png", false},
    {"NpcFromResXml", 8001, "NPC8001.png", false},
    {"LongNameWhole", 7005, "SkillType_7005_with_a_long_name.png", false},
    {"FragmentIconPlus16", 9012, "CZ19.png", false},
    {"OtherFragment", 9010, "CZ20.png", false},
    {"MissingFragmentRow", 9999, "XHP6005x.png", true},
    {"Silver", 21001, "XHP6116x.png", false},
    {"Gold", 21002, "XHP6117x.png", false},
    {"Present", 22001, "Tx_248.png", false},
    {"Zero", 0, "XHP6005x.png", false},
    {"OtherId", 30000, "XHP6005x.png", false},
    {"HeroMissingFromResXml", 2, "XHP6005x.png", true},
    {"PropMissingFromResXml", 6005, "XHP6005x.png", true},
};

// The name of each case becomes part of the test name, so it has to be unique within its list and
// free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Ids, DataManagerImage, ::testing::ValuesIn(kImageCases),
                         [](const ::testing::TestParamInfo<ImageCase>& info) { return std::string(info.param.name); });

TEST_F(DataManager, ImageMissingFromResXmlLogsTheId)
{
    CDataManager& data = loadSmallSet();
    testkit::LogCapture log;
    data.GetImageSById(4001);
    EXPECT_EQ(std::vector<std::string>{"Engine2d: CDataManager: res.xml has no small image of id 4001, XHP6005x.png is shown"},
              log.lines());
}

// The stars 5, 4, 3 belong to the heroes 3, 2, 1, and weapon 2000 with six stars comes before 2001
// with two.
TEST_F(DataManager, StarIndexesListHighestStarFirst)
{
    CDataManager& data = loadSmallSet();
    ASSERT_EQ(3, data.GetHeroSNum());
    EXPECT_EQ(3, data.GetHeroS(0));
    EXPECT_EQ(2, data.GetHeroS(1));
    EXPECT_EQ(1, data.GetHeroS(2));
    ASSERT_EQ(2, data.GetWeaponSNum());
    EXPECT_EQ(2000, data.GetWeaponS(0));
    EXPECT_EQ(1, data.GetSkillSNum());
    EXPECT_EQ(1000, data.GetSkillS(0));
    EXPECT_EQ(1, data.GetArmorSNum());
    EXPECT_EQ(3005, data.GetArmorS(0));
    EXPECT_EQ(1, data.GetHorseSNum());
    EXPECT_EQ(4000, data.GetHorseS(0));
    EXPECT_EQ(1, data.GetOrnamentSNum());
    EXPECT_EQ(5999, data.GetOrnamentS(0));
}

TEST_F(DataManager, FatesOfAHeroAreAppendedInFileOrder)
{
    CDataManager& data = loadSmallSet();
    // Starts with one blank entry to show that the lookup appends and does not clear. It also
    // shows that the result is the size of the vector afterwards, 1 + 3 = 4, and not the number of
    // fates found.
    std::vector<cFateItem> fates(1);
    EXPECT_EQ(4, data.GetFateByHero(1, fates));
    ASSERT_EQ(4u, fates.size());
    EXPECT_EQ(1, fates[1].id);
    EXPECT_EQ(2, fates[2].id);
    EXPECT_EQ(4, fates[3].id);
    std::vector<cFateItem> none;
    EXPECT_EQ(0, data.GetFateByHero(5, none));
}

TEST_F(DataManager, FragmentsOfAPassiveSkillAreAppendedInFileOrder)
{
    CDataManager& data = loadSmallSet();
    std::vector<cPartSkillItem> fragments;
    EXPECT_EQ(2, data.get_pskill_by_id(1005, fragments));
    ASSERT_EQ(2u, fragments.size());
    EXPECT_EQ(9012, fragments[0].id);
    EXPECT_EQ(9010, fragments[1].id);
    // Nothing belongs to skill 1004, but the vector still holds the two rows of the call before,
    // so the answer is 2. A caller that wants the number of matches has to pass an empty vector.
    EXPECT_EQ(2, data.get_pskill_by_id(1004, fragments));
}

// Each getter adds one line naming its own file, in the order of the calls, so a getter that
// searched the wrong table would be noticed even though it also gave null.
TEST_F(DataManager, LookupsOfAMissingIdLogAndGiveNull)
{
    CDataManager& data = loadSmallSet();
    testkit::LogCapture log;
    EXPECT_EQ(nullptr, data.GetHero(999));
    EXPECT_EQ(nullptr, data.GetSkill(1999));
    EXPECT_EQ(nullptr, data.GetWeapon(2999));
    EXPECT_EQ(nullptr, data.GetArmor(3999));
    EXPECT_EQ(nullptr, data.GetHorse(4999));
    EXPECT_EQ(nullptr, data.GetOrnament(5000));
    EXPECT_EQ(nullptr, data.GetPartSkill(9000));
    EXPECT_EQ(nullptr, data.GetConsumables(6999));
    EXPECT_EQ(nullptr, data.GetAltar(0));
    EXPECT_EQ(nullptr, data.GetLordExp(1));
    EXPECT_EQ(std::vector<std::string>({"Engine2d: cData: no row 999 in res/hero.bin",
                                        "Engine2d: cData: no row 1999 in res/skill.bin",
                                        "Engine2d: cData: no row 2999 in res/weapon.bin",
                                        "Engine2d: cData: no row 3999 in res/armor.bin",
                                        "Engine2d: cData: no row 4999 in res/horse.bin",
                                        "Engine2d: cData: no row 5000 in res/ornament.bin",
                                        "Engine2d: cData: no row 9000 in res/partskill.bin",
                                        "Engine2d: cData: no row 6999 in res/consumables.bin",
                                        "Engine2d: cData: no row 0 in res/altar.bin",
                                        "Engine2d: cData: no row 1 in res/exp.bin"}),
              log.lines());
}

chat_item chatLine(int n)
{
    // The item starts zeroed, and snprintf cuts at the size of the array and always ends the text,
    // so a larger number cannot run past the fields.
    chat_item item{};
    std::snprintf(item.name, sizeof(item.name), "speaker %d", n);
    std::snprintf(item.text, sizeof(item.text), "line %d", n);
    return item;
}

TEST_F(DataManager, ChatListKeepsTheLatest49Lines)
{
    CDataManager& data = load();
    for (int n = 1; n <= 49; ++n)
    {
        data.AddChatList(chatLine(n));
    }
    ASSERT_EQ(49u, data.GetChatList().size());
    EXPECT_STREQ("line 1", data.GetChatList().front().text);

    data.AddChatList(chatLine(50));
    ASSERT_EQ(49u, data.GetChatList().size());
    EXPECT_STREQ("line 2", data.GetChatList().front().text);
    EXPECT_STREQ("speaker 50", data.GetChatList().back().name);
    EXPECT_STREQ("line 50", data.GetChatList().back().text);
}

TEST_F(DataManager, ChatListBelowTheLimitKeepsEveryLine)
{
    CDataManager& data = load();
    data.AddChatList(chatLine(1));
    data.AddChatList(chatLine(2));
    ASSERT_EQ(2u, data.GetChatList().size());
    EXPECT_STREQ("line 2", data.GetChatList().back().text);
}

// Builds the entry directly and never calls load, as its text needs the id and the string table
// only.
class StarIndexEntry : public DataManager, public ::testing::WithParamInterface<TextCase>
{
};

TEST_P(StarIndexEntry, GetTextNamesTheId)
{
    testkit::LogCapture log;
    cDSItem entry(GetParam().id, 1);
    const std::string key = GetParam().key;
    if (key.empty())
    {
        EXPECT_EQ("", entry.GetText());
        EXPECT_EQ(std::vector<std::string>{"Engine2d: cDSItem: id " + std::to_string(GetParam().id) + " has no name key"},
                  log.lines());
        return;
    }
    EXPECT_EQ(textOf(key), entry.GetText());
}

// The keys follow the same rule as GetNameByID for heroes, items, props, npcs and fragments.
// Silver is different: it has a name there but no key here, so the entry gives an empty text and
// logs.
const TextCase kStarIndexCases[] = {
    {"Hero", 1, "J1"},       {"Skill", 1001, "K3"},     {"Weapon", 2000, "L1"},      {"Armour", 3005, "M11"},
    {"Horse", 4000, "N1"},   {"Ornament", 5999, "P1999"}, {"Prop", 6000, "Q1"},       {"Npc", 8001, "NPC_8001"},
    {"Fragment", 9012, "CS_9012"}, {"SkillTypeHasNone", 7000, ""}, {"ZeroHasNone", 0, ""}, {"SilverHasNone", 21001, ""},
};

INSTANTIATE_TEST_SUITE_P(Ids, StarIndexEntry, ::testing::ValuesIn(kStarIndexCases),
                         [](const ::testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

// The generated sample resource set: the whole of it loads without a line logged, and the
// edge cases the set was made for answer as they should.
class SampleResourceSet : public DesignDataFixture
{
protected:
    void SetUp() override
    {
        DesignDataFixture::SetUp();
        // Set after the base set-up, so that the sample root is the one in force when the strings
        // and tables are read.
        engine2d::CCFileUtilsLinux::setResourceRoot(SAMPLE_RESOURCE_ROOT);
        // Without the strings the text checks would fail for a reason unrelated to the tables, so
        // the test stops here.
        ASSERT_EQ(1, StringManager::GetSingletonPtr()->Read("res/CH_string.res"));
    }
};

TEST_F(SampleResourceSet, LoadsWholeWithoutALogLine)
{
    testkit::LogCapture log;
    CDataManager& data = load();
    // The message after the check is evaluated only on failure, when the list has at least one
    // line, so front is not called on an empty list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    EXPECT_EQ(20, data.GetHeroSNum());
    EXPECT_EQ(14, data.GetSkillSNum());
    EXPECT_EQ(6, data.GetWeaponSNum());
    EXPECT_EQ(6, data.GetArmorSNum());
    EXPECT_EQ(6, data.GetHorseSNum());
    EXPECT_EQ(6, data.GetOrnamentSNum());
    EXPECT_EQ(3, data.GetLevelNum());
    // One lookup per table follows, most of them chosen to prove that rows were really read, since
    // a load without log lines does not show that by itself.
    EXPECT_EQ(5u, data.GetLevel(201)->stages.size());
    EXPECT_NE(nullptr, data.GetConsumables(6117));
    EXPECT_NE(nullptr, data.GetPartSkill(9012));
    EXPECT_NE(nullptr, data.GetAltar(10));
    EXPECT_NE(nullptr, data.GetLordExp(60));
    EXPECT_NE(nullptr, XmlLibao::getInstance()->getLibaoByType(1));
    EXPECT_NE(0, XmlSkillBook::getInstance()->getExpByLevel(60));
    EXPECT_NE(0, XmlRankScore::getInstance()->getScoreByRank(1));
    EXPECT_NE(0, XmlWeiJiaoRule::getInstance()->getReward(5, 1).coin);
    EXPECT_NE(nullptr, XmlHeroExp::getInstance()->getExpInfoByLevel(60));
    EXPECT_NE(nullptr, XmlResource::getInstance()->getResByType(8005));
    EXPECT_NE(nullptr, XmlHeroPosition::getInstance()->getHeroPositionByType(166));
    // Checked a second time because the lookups since the first check log when a row is missing.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

TEST_F(SampleResourceSet, AnswersTheEdgeCasesItCarries)
{
    CDataManager& data = load();
    // The sample set has to give the same answers as the small one: 3 stars for prop 6005, 4 and 5
    // for silver and gold, and CZ19.png for fragment 9012.
    EXPECT_EQ(3, data.GetStartById(6005));
    EXPECT_EQ(4, data.GetStartById(21001));
    EXPECT_EQ(5, data.GetStartById(21002));
    EXPECT_STREQ("CZ19.png", data.GetImageSById(9012));
    EXPECT_STREQ("XHP6005x.png", data.GetImageSById(0));
    EXPECT_STREQ("TX166.png", data.GetImageSById(166));
    EXPECT_EQ("刘备", data.GetNameByID(1));
    // Compares the two lookups with each other and not with a literal, since a fragment uses one
    // key for its name and its description.
    EXPECT_EQ(data.GetNameByID(9012), data.GetDesByID(9012));
    std::vector<cFateItem> fates;
    ASSERT_EQ(1, data.GetFateByHero(18, fates));
    EXPECT_EQ(7, fates[0].conditionCount);
    const cLevelItem* first = data.GetLevel(1);
    ASSERT_NE(nullptr, first);
    EXPECT_EQ("黄巾之乱", first->GetText());
    EXPECT_EQ("涿郡", first->GetText(1));
    // The stages of one level cover both a stage with several drops and a stage with none.
    EXPECT_EQ(4, first->stages[2].dropCount);
    EXPECT_EQ(0, first->stages[1].dropCount);
    // Every altar level needs experience, the first one too.
    EXPECT_EQ(0, Helper::getAltarLevel(0));
    EXPECT_EQ(1, Helper::getAltarLevel(100));
    EXPECT_EQ(2, Helper::getNextTaskByTaskType(0));
    EXPECT_EQ(102, Helper::getNextTaskByTaskType(6));
}

} // namespace
