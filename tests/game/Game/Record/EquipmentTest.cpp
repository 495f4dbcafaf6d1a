/*
 * Checks how equipment items, props and souls take their values, names, images and stars from the
 * design tables, and how they sort. A test adds its rows through the record fixture, calls
 * loadRecords and then builds items, since the items read the loaded tables. Two parameterised
 * suites run the same assertions over the five item kinds, which makeItem builds and ItemDeleter
 * frees. The single tests cover what a table of cases can't show well: log lines, int32 limits,
 * and calls whose order changes the result.
 */
#include <algorithm>
#include <climits>
#include <functional>
#include <list>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AssertCatcher.h"
#include "Game/Record/Consumable.h"
#include "Game/Record/Defence.h"
#include "Game/Record/Ghost.h"
#include "Game/Record/Horse.h"
#include "Game/Record/Ornament.h"
#include "Game/Record/Skill.h"
#include "Game/Record/Weapon.h"
#include "LogCapture.h"
#include "RecordFixture.h"

namespace {

// The kinds, so a case can name the kind it builds and delete it as that kind.
enum ItemKind
{
    kSkillKind,
    kWeaponKind,
    kArmourKind,
    kHorseKind,
    kOrnamentKind,
};

// Casts the item back to the kind it was built as, so the delete runs the right destructor whether
// or not Equipment has a virtual one. A new kind needs a case here and in makeItem: without this
// one the item would leak, without the other the caller would get an empty pointer.
struct ItemDeleter
{
    // Has to name the real class of the item, or the casts below would be undefined; makeItem
    // ensures it by storing the value its switch has just used.
    ItemKind kind;
    void operator()(Equipment* item) const
    {
        switch (kind)
        {
        case kSkillKind: delete static_cast<Skill*>(item); break;
        case kWeaponKind: delete static_cast<Weapon*>(item); break;
        case kArmourKind: delete static_cast<Defence*>(item); break;
        case kHorseKind: delete static_cast<Horse*>(item); break;
        case kOrnamentKind: delete static_cast<Ornament*>(item); break;
        }
    }
};

// The deleter travels with the pointer, so the kind isn't lost when an ItemPtr is returned or
// moved.
typedef std::unique_ptr<Equipment, ItemDeleter> ItemPtr;

ItemPtr makeItem(ItemKind kind, int id)
{
    switch (kind)
    {
    case kSkillKind: return ItemPtr(new Skill(id), {kind});
    case kWeaponKind: return ItemPtr(new Weapon(id), {kind});
    case kArmourKind: return ItemPtr(new Defence(id), {kind});
    case kHorseKind: return ItemPtr(new Horse(id), {kind});
    case kOrnamentKind: return ItemPtr(new Ornament(id), {kind});
    }
    // Reached only for a value outside the enumerators. unique_ptr doesn't call its deleter on
    // null, so the kind stored here goes unused.
    return ItemPtr(nullptr, {kind});
}

class ItemRecord : public RecordFixture
{
};

struct ValueCase
{
    // Becomes part of the test's name, so it must be unique in its table and hold only letters,
    // digits or underscores.
    const char* name;
    ItemKind kind;
    int id;
    float base;
    float growth;
    int level;
    // Added after the base value has been kept at 0 or above, so it counts in full even if that
    // value was negative: 0 + 2 = 2.
    int extra;
    // setLevel's result and GetDstValue afterwards.
    int stored;
    // GetDstValueByLv of the same level.
    int preview;
};

// GoogleTest finds PrintTo by argument lookup and uses it in its messages; without it a case would
// be printed as raw bytes.
void PrintTo(const ValueCase& c, std::ostream* os)
{
    *os << c.name;
}

class ItemValue : public ItemRecord, public ::testing::WithParamInterface<ValueCase>
{
};

// setLevel adds 0.5 before it cuts and the preview doesn't, so they part when the fraction is a
// half or more: 10 + 2 x 2.25 = 14.5 is stored as 15 and previewed as 14.
TEST_P(ItemValue, StoredRoundsAndPreviewCuts)
{
    const ValueCase& c = GetParam();
    if (c.kind == kSkillKind)
    {
        // A skill row has one more column, 7002 here, before base and growth. The other four kinds
        // share the row layout of equip.
        skill({c.id, 3, 7002, c.base, c.growth, 0});
    }
    else
    {
        equip({c.id, 3, c.base, 0, c.growth, 0});
    }
    loadRecords();
    ItemPtr item = makeItem(c.kind, c.id);
    // Must come before setLevel, the call that adds the extra value to the stored one.
    item->setExtraValue(c.extra);
    EXPECT_EQ(c.stored, item->setLevel(c.level));
    EXPECT_EQ(c.stored, item->GetDstValue());
    EXPECT_EQ(c.preview, item->GetDstValueByLv(c.level));
    // Gives the same number as the preview, extra value included: 19 in the row with 4 extra.
    EXPECT_EQ(c.preview, item->CalcBaseValueBylv(c.level));
}

// After the id come base, growth, level, extra, stored and preview. Growth counts level - 1 times:
// the horse at level 4 has 20 + 3 x 3 + 1 = 30.
const ValueCase kValueCases[] = {
    // 10.7 cut to 10, + 2.5 x 2, + 0.5, cut.
    {"WeaponRoundsAfterCuttingTheBase", kWeaponKind, 2001, 10.7f, 2.5f, 3, 0, 15, 15},
    {"ExtraValueAddsToBoth", kWeaponKind, 2001, 10.7f, 2.5f, 3, 4, 19, 19},
    {"PreviewCutsWhereStoredRounds", kWeaponKind, 2001, 10.7f, 2.25f, 3, 0, 15, 14},
    // 0.35 x 10 is 3.5 in single precision: 10 + 3.5 + 0.5 = 14. In double the growth is
    // 0.3499999940, the sum 13.99999994, and the value would be 13.
    {"SinglePrecisionReachesTheNextInteger", kWeaponKind, 2001, 10.7f, 0.35f, 11, 0, 14, 13},
    {"LevelOneIsTheCutBase", kWeaponKind, 2001, 10.7f, 2.5f, 1, 0, 10, 10},
    {"SkillReadsTheSkillTable", kSkillKind, 1001, 10.0f, 1.0f, 3, 0, 12, 12},
    {"ArmourReadsTheArmourTable", kArmourKind, 3001, 5.9f, 1.5f, 2, 0, 7, 6},
    {"HorseReadsTheHorseTable", kHorseKind, 4001, 20.2f, 3.0f, 4, 1, 30, 30},
    {"OrnamentReadsTheOrnamentTable", kOrnamentKind, 5001, 7.5f, 0.5f, 2, 0, 8, 7},
    // A negative result is kept at 0; the extra value still adds.
    {"NegativeBaseKeptAtZero", kWeaponKind, 2001, -3.2f, 0.0f, 1, 2, 2, 2},
    {"NegativeGrowthKeptAtZero", kOrnamentKind, 5001, 4.0f, -3.0f, 5, 0, 0, 0},
};

INSTANTIATE_TEST_SUITE_P(Rows, ItemValue, ::testing::ValuesIn(kValueCases),
                         [](const ::testing::TestParamInfo<ValueCase>& info) { return std::string(info.param.name); });

// The same sum in double precision lands one lower: the single-precision rule is what the
// stored value shows.
TEST_F(ItemRecord, DoublePrecisionWouldStoreOneLess)
{
    const float growth = 0.35f;
    equip({2001, 3, 10.7f, 0, growth, 0});
    loadRecords();
    Weapon weapon(2001);
    // The base is entered already cut to 10, and the second 10.0 is the number of steps from level
    // 1 to 11. Growth is widened from the float, so both sums start from the same number and
    // differ only in the precision of the arithmetic.
    const int inDouble = static_cast<int>(10.0 + static_cast<double>(growth) * 10.0 + 0.5);
    EXPECT_EQ(13, inDouble);
    EXPECT_EQ(14, weapon.setLevel(11));
}

// -3.2 is cut to -3, and -3 + 0.5 = -2.5 is cut towards zero to -2. The log names this -2, while
// the caller gets 0.
TEST_F(ItemRecord, NegativeValueIsLoggedAndKeptAtZero)
{
    equip({2001, 3, -3.2f, 0, 0, 0});
    loadRecords();
    Weapon weapon(2001);
    testkit::LogCapture log;
    EXPECT_EQ(0, weapon.setLevel(1));
    EXPECT_EQ(std::vector<std::string>{"Engine2d: Equipment: item 2001 at level 1 has the negative base value -2, kept at 0"},
              log.lines());
}

TEST_F(ItemRecord, MissingRowLeavesTheValuesAtZeroWithALogLine)
{
    loadRecords();
    Weapon weapon(2999);
    weapon.setExtraValue(5);
    // Starts after the constructor, so only the lines of the next two calls are compared. setLevel
    // reports the failed lookup and the base value left at 0; GetStar looks the row up again and
    // reports it a second time.
    testkit::LogCapture log;
    EXPECT_EQ(5, weapon.setLevel(3));
    EXPECT_EQ(0, weapon.GetStar());
    EXPECT_EQ((std::vector<std::string>{"Engine2d: cData: no row 2999 in res/weapon.bin",
                                        "Engine2d: Equipment: item 2999 has no design row, its base value stays 0",
                                        "Engine2d: cData: no row 2999 in res/weapon.bin"}),
              log.lines());
}

// Below level 1 the extra value is left out as well: its 7 is missing at level 0, while level 1
// gives 10 + 7 = 17.
TEST_F(ItemRecord, PreviewOfLevelZeroOrBelowIsZero)
{
    equip({2001, 3, 10.7f, 0, 2.5f, 0});
    loadRecords();
    Weapon weapon(2001);
    weapon.setExtraValue(7);
    EXPECT_EQ(0, weapon.GetDstValueByLv(0));
    EXPECT_EQ(0, weapon.GetDstValueByLv(-4));
    EXPECT_EQ(17, weapon.GetDstValueByLv(1));
}

// GetDstValue returns what the last setLevel stored. A new item has 0, raising the extra value
// leaves the 15 in place, and repeating setLevel(3) brings 15 + 6 = 21.
TEST_F(ItemRecord, ExtraValueShowsOnlyAfterSetLevel)
{
    equip({2001, 3, 10.7f, 0, 2.5f, 0});
    loadRecords();
    Weapon weapon(2001);
    EXPECT_EQ(0, weapon.GetDstValue());
    weapon.setLevel(3);
    weapon.setExtraValue(6);
    EXPECT_EQ(6, weapon.getExtraValue());
    EXPECT_EQ(15, weapon.GetDstValue());
    weapon.setLevel(3);
    EXPECT_EQ(21, weapon.GetDstValue());
}

// Extra values come from the server: a sum beyond int32 stays at its limit.
TEST_F(ItemRecord, FinalValueHoldsAtTheInt32Limits)
{
    equip({2001, 3, 10.7f, 0, 2.5f, 0});
    loadRecords();
    Weapon weapon(2001);
    weapon.setExtraValue(INT_MAX);
    // 15 + INT_MAX would overflow an int, so both the stored value and the preview are held at the
    // top.
    EXPECT_EQ(INT_MAX, weapon.setLevel(3));
    EXPECT_EQ(INT_MAX, weapon.GetDstValueByLv(3));
    weapon.setExtraValue(INT_MIN);
    // This sum fits and comes back exact. The floor of 0 applies to the base value alone, so the
    // final value may be negative.
    EXPECT_EQ(INT_MIN + 15, weapon.setLevel(3));
}

// A new item is at level 1 but has the value 0: nothing is computed until setLevel is called.
TEST_F(ItemRecord, ConstructionValues)
{
    loadRecords();
    Horse horse(4001);
    EXPECT_EQ(4001, horse.GetID());
    EXPECT_EQ(4001, horse.getId());
    EXPECT_EQ(1, horse.getLevel());
    EXPECT_EQ(0, horse.getPosition());
    EXPECT_EQ(0.0f, horse.getExp());
    EXPECT_EQ(0, horse.getExtraValue());
    EXPECT_EQ(0, horse.GetDstValue());
    EXPECT_EQ("", horse.getUniqueId());
    horse.setUniqueId("u-17");
    EXPECT_EQ("u-17", horse.getUniqueId());
}

struct KeyCase
{
    const char* name;
    ItemKind kind;
    int id;
    // Written out rather than taken from kind, so the numbers 0 to 4 that GetType returns are
    // pinned down here.
    int type;
    // Each id has two consecutive keys. With n counted from the first id of the kind, the name is
    // 2n + 1 and the description 2n + 2: horse 4010 has n = 10, hence N21 and N22.
    const char* nameKey;
    const char* descriptionKey;
};

void PrintTo(const KeyCase& c, std::ostream* os)
{
    *os << c.name;
}

class ItemKeys : public ItemRecord, public ::testing::WithParamInterface<KeyCase>
{
};

TEST_P(ItemKeys, NameAndDescriptionFromTheKindsLetter)
{
    const KeyCase& c = GetParam();
    text(c.nameKey);
    text(c.descriptionKey);
    loadRecords();
    ItemPtr item = makeItem(c.kind, c.id);
    EXPECT_EQ(c.type, item->GetType());
    EXPECT_EQ(textOf(c.nameKey), item->GetName());
    EXPECT_EQ(textOf(c.descriptionKey), item->GetDes());
}

const KeyCase kKeyCases[] = {
    {"FirstSkill", kSkillKind, 1000, 0, "K1", "K2"},
    {"FirstWeapon", kWeaponKind, 2000, 1, "L1", "L2"},
    {"Armour", kArmourKind, 3005, 2, "M11", "M12"},
    {"Horse", kHorseKind, 4010, 3, "N21", "N22"},
    {"LastOrnament", kOrnamentKind, 5999, 4, "P1999", "P2000"},
};

INSTANTIATE_TEST_SUITE_P(Kinds, ItemKeys, ::testing::ValuesIn(kKeyCases),
                         [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

// Id 2003 has n = 3, so its keys are L7 and L8. With no text for them the key itself is shown, not
// an empty string.
TEST_F(ItemRecord, KeyMissingFromTheStringTableShowsTheKey)
{
    loadRecords();
    Weapon weapon(2003);
    EXPECT_EQ("L7", weapon.GetName());
    EXPECT_EQ("L8", weapon.GetDes());
}

TEST_F(ItemRecord, ImagesComeWholeFromResXml)
{
    const std::string longName = "an_image_name_far_longer_than_nineteen.png";
    image(2001, "w2001.png", longName);
    loadRecords();
    Weapon weapon(2001);
    EXPECT_STREQ("w2001.png", weapon.GetSImageName());
    EXPECT_EQ(longName, weapon.GetBImageName());
    // An id without an image entry gives empty strings, not null pointers; EXPECT_STREQ tells the
    // two apart.
    Weapon unlisted(2002);
    EXPECT_STREQ("", unlisted.GetSImageName());
    EXPECT_STREQ("", unlisted.GetBImageName());
}

// setId switches images and star at once but leaves the computed value: 11 is still 10 + 1 from
// row 2001, and only the next setLevel(2) brings 50 + 1 = 51 from row 2002.
TEST_F(ItemRecord, SetIdTurnsTheItemWithoutRecomputingItsValue)
{
    image(2001, "w2001.png", "w2001_l.png");
    equip({2001, 2, 10.0f, 0, 1.0f, 0});
    equip({2002, 5, 50.0f, 0, 1.0f, 0});
    loadRecords();
    Weapon weapon(2001);
    weapon.setLevel(2);
    weapon.setId(2002);
    EXPECT_EQ(2002, weapon.GetID());
    EXPECT_STREQ("", weapon.GetSImageName());
    EXPECT_STREQ("", weapon.GetBImageName());
    EXPECT_EQ(5, weapon.GetStar());
    EXPECT_EQ(11, weapon.GetDstValue());
    EXPECT_EQ(51, weapon.setLevel(2));
}

TEST_F(ItemRecord, GetSNameCopiesTheSmallImage)
{
    image(4001, "h4001.png", "h4001_l.png");
    loadRecords();
    std::string name = "stale";
    EXPECT_EQ(1, Equipment::GetSName(4001, name));
    EXPECT_EQ("h4001.png", name);
}

TEST_F(ItemRecord, GetSNameOfAnIdWithoutEntryLogsAndGivesAnEmptyName)
{
    loadRecords();
    // The leftover text shows that a failed lookup clears the caller's string instead of leaving
    // it as it was.
    std::string name = "stale";
    testkit::LogCapture log;
    EXPECT_EQ(0, Equipment::GetSName(4002, name));
    EXPECT_EQ("", name);
    EXPECT_EQ(std::vector<std::string>{"Engine2d: Equipment: res.xml has no small image of id 4002"}, log.lines());
}

TEST_F(ItemRecord, SortByStarKeepsEqualStarsInTheirOrderInAStableSort)
{
    equip({2001, 3, 0, 0, 0, 0});
    equip({2002, 5, 0, 0, 0, 0});
    equip({2003, 3, 0, 0, 0, 0});
    equip({2004, 4, 0, 0, 0, 0});
    loadRecords();
    // Owns the weapons while the list only points at them, because SortByStar compares Equipment
    // pointers.
    std::vector<std::unique_ptr<Weapon>> owned;
    std::list<Equipment*> list;
    for (int id : {2001, 2002, 2003, 2004})
    {
        owned.emplace_back(new Weapon(id));
        list.push_back(owned.back().get());
    }
    // std::list::sort is stable, so 2001 stays before 2003 as long as SortByStar returns false for
    // equal stars. The stars run from high to low: 5, 4, 3, 3.
    list.sort(Equipment::SortByStar);
    std::vector<int> ids;
    for (const Equipment* item : list)
    {
        ids.push_back(item->GetID());
    }
    EXPECT_EQ((std::vector<int>{2002, 2004, 2001, 2003}), ids);
}

// Props number their text keys as items do: 6003 has n = 3 and so uses Q7. Both star getters give
// the row's 12, while value and count start at 0.
TEST_F(ItemRecord, PropTakesNameImagesAndStarOfItsId)
{
    text("Q7");
    image(6003, "p6003.png", "p6003_l.png");
    prop({6003, 12, 0, 40, 0, 0});
    loadRecords();
    Consumable prop(6003);
    EXPECT_EQ(6003, prop.getType());
    EXPECT_EQ(textOf("Q7"), prop.getName());
    EXPECT_EQ(12, prop.getStar());
    EXPECT_EQ(12, prop.GetStar());
    EXPECT_EQ(0, prop.getValue());
    EXPECT_EQ(0, prop.getCount());
    EXPECT_STREQ("p6003.png", prop.GetSImageName());
    EXPECT_STREQ("p6003_l.png", prop.GetBImageName());
}

// setType renews the name, Q9 for 6004, but both star getters keep the 12 read for 6003 rather
// than the 3 of row 6004.
TEST_F(ItemRecord, PropRetypedTakesTheNewNameButKeepsItsTableStar)
{
    text("Q7");
    text("Q9");
    prop({6003, 12, 0, 0, 0, 0});
    prop({6004, 3, 0, 0, 0, 0});
    loadRecords();
    Consumable prop(6003);
    prop.setType(6004);
    EXPECT_EQ(6004, prop.getType());
    EXPECT_EQ(textOf("Q9"), prop.getName());
    EXPECT_EQ(12, prop.GetStar());
    EXPECT_EQ(12, prop.getStar());
}

TEST_F(ItemRecord, PropsSortByTheirStoredStar)
{
    prop({6001, 2, 0, 0, 0, 0});
    prop({6002, 9, 0, 0, 0, 0});
    loadRecords();
    Consumable low(6001);
    Consumable high(6002);
    EXPECT_TRUE(Consumable::SortByStar(&high, &low));
    EXPECT_FALSE(Consumable::SortByStar(&low, &high));
    // The table says 2, so low can only come first now if the comparison uses the star held by the
    // object.
    low.setStar(20);
    EXPECT_TRUE(Consumable::SortByStar(&low, &high));
}

TEST_F(ItemRecord, SoulsSortByTheirHerosStar)
{
    resgen::HeroRow row;
    row.id = 1;
    row.star = 2;
    hero(row);
    row.id = 2;
    row.star = 5;
    hero(row);
    loadRecords();
    Ghost weak;
    // A soul's type is the id of a hero, and the star compared is that hero's: 2 here, 5 for the
    // other soul.
    weak.setType(1);
    Ghost strong;
    strong.setType(2);
    strong.setCount(3);
    strong.setUniqueId("g2");
    EXPECT_EQ(3, strong.getCount());
    EXPECT_EQ("g2", strong.getUniqueId());
    EXPECT_TRUE(Ghost::SortByStar(&strong, &weak));
    EXPECT_FALSE(Ghost::SortByStar(&weak, &strong));
    // Type 0 has no hero row here, yet the soul can still be compared; it sorts behind a star of
    // 2.
    Ghost unknown;
    EXPECT_EQ(0, unknown.getType());
    EXPECT_TRUE(Ghost::SortByStar(&weak, &unknown));
}

} // namespace
