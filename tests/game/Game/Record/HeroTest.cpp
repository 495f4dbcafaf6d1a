/*
 * Checks how a hero's final stats, slots, position codes and display texts follow from design
 * rows, equipped items, skills, bonds and altar experience. HeroRecord fills and loads the tables
 * and then builds the player's items, which the tests hand to heroes as plain pointers. HeroValue
 * runs CalcDestValue over a table of arranged situations, and HeroSlotCode does the same for the
 * position formula. Bonds and altar bonuses are read from the fixture's lineup, so a test has to
 * set it before the calculation.
 */
#include <climits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AssertCatcher.h"
#include "Game/Record/Defence.h"
#include "Game/Record/Hero.h"
#include "Game/Record/Horse.h"
#include "Game/Record/Ornament.h"
#include "Game/Record/Skill.h"
#include "Game/Record/Weapon.h"
#include "LogCapture.h"
#include "RecordFixture.h"

namespace {

// Heroes of one build: life 100, power 50, attack 80, defence 60 at level 1.
const int kLife = 100;
const int kPower = 50;
const int kAttack = 80;
const int kDefence = 60;

// SetUp creates the rows by looping from kPlainHero to kOneStarHero, so these ids must stay
// without gaps and a new hero belongs inside that range. kMissingHero lies outside it and so has
// no row.
enum HeroId
{
    kPlainHero = 1,
    kLineupMateA = 2,
    kLineupMateB = 3,
    kHeroBondHero = 4,
    kOpenBondHero = 5,
    kEquipmentBondHero = 6,
    kSkillBondHero = 7,
    kOddBondHero = 8,
    kRepeatedBondHero = 9,
    kManyBondsHero = 10,
    kOneStarHero = 11,
    kMissingHero = 99,
};

enum SkillId
{
    kActiveSkill = 1001,
    kAttackSkill = 1002,
    kDefenceSkill = 1003,
    kLifeSkill = 1004,
    kPowerSkill = 1005,
};

class HeroRecord : public RecordFixture
{
protected:
    // The order matters: first the rows, then loadRecords, then the items, which read the loaded
    // tables.
    void SetUp() override
    {
        RecordFixture::SetUp();
        for (int id = kPlainHero; id <= kOneStarHero; ++id)
        {
            resgen::HeroRow row;
            row.id = id;
            // One star is the edge case of the experience text, where the amount needed for a
            // level comes to 0.
            row.star = id == kOneStarHero ? 1 : 3;
            row.country = 2;
            row.life = kLife;
            row.power = kPower;
            row.attack = kAttack;
            row.defence = kDefence;
            row.lifeGrowth = 2.5f;
            row.powerGrowth = 1.5f;
            row.attackGrowth = 3.5f;
            // Ten steps of this growth make 3.5 in single precision but slightly less in double,
            // which decides between a defence of 64 and 63 at level 11.
            row.defenceGrowth = 0.35f;
            row.skillId = kActiveSkill;
            hero(row);
        }
        // In the cases below the skill with 7002 raises attack, 7003 defence, 7004 life and 7005
        // power, each by base + growth x (level - 1) percent. The one with 7000 changes no stat,
        // so a hero with only this skill shows plain values.
        skill({kActiveSkill, 3, 7000, 50, 5, 0});
        skill({kAttackSkill, 3, 7002, 10, 1, 0});
        skill({kDefenceSkill, 3, 7003, 5, 0, 0});
        skill({kLifeSkill, 3, 7004, 10, 0, 0});
        skill({kPowerSkill, 3, 7005, 20, 0, 0});
        equip({2001, 3, 10.7f, 0, 2.5f, 0});
        equip({3001, 3, 5.9f, 0, 1.5f, 0});
        equip({4001, 3, 20.2f, 0, 3.0f, 0});
        equip({5001, 3, 7.5f, 0, 0.5f, 0});
        // Bonds: kind, stat (0 life, 1 power, 2 attack, 3 defence), percent, ids.
        fate(bond(11, kHeroBondHero, 0, 0, 10, {kLineupMateA, kLineupMateB}));
        // An empty id list leaves nothing unmet, so this bond is active even with an empty lineup.
        fate(bond(12, kOpenBondHero, 0, 1, 20, {}));
        fate(bond(13, kEquipmentBondHero, 1, 2, 10, {2001}));
        fate(bond(14, kSkillBondHero, 2, 3, 10, {kDefenceSkill}));
        // Its id list is empty too, yet the bond stays inactive: an unknown kind isn't treated as
        // a condition already met.
        fate(bond(15, kOddBondHero, 9, 0, 50, {}));
        // Bond 31 is entered twice, around 32, so that marking id 31 has to reach places 0 and 2
        // and skip place 1.
        fate(bond(31, kRepeatedBondHero, 0, 0, 1, {kLineupMateA}));
        fate(bond(32, kRepeatedBondHero, 0, 0, 1, {kLineupMateA}));
        fate(bond(31, kRepeatedBondHero, 0, 0, 1, {kLineupMateA}));
        // Seven bonds, one more than count. Number 46 is the last that does, at place 5.
        for (int id = 41; id <= 47; ++id)
        {
            fate(bond(id, kManyBondsHero, 0, 0, 1, {kLineupMateA}));
        }
        image(kPlainHero, "TX1.png", "HERO1_with_a_long_picture_name.png");
        text("J1");
        // Totals needed to reach a level, scaled by star: at star 3 the factor is 2 / 4, so level
        // 2 begins at 50 and level 3 at 150.
        heroExp(1, 0);
        heroExp(2, 100);
        heroExp(3, 300);
        // The price of each single altar level, not a total: 10 leads to level 1, 20 more to level
        // 2 at 30, and 30 more to level 3 at 60.
        altarNeed(0, 10);
        altarNeed(1, 20);
        altarNeed(2, 30);
        loadRecords();
        weapon.reset(new Weapon(2001));
        armour.reset(new Defence(3001));
        horse.reset(new Horse(4001));
        ornament.reset(new Ornament(5001));
        // kActiveSkill is left out, because heroes make that one themselves from its id.
        for (int id : {kAttackSkill, kDefenceSkill, kLifeSkill, kPowerSkill})
        {
            skills.emplace_back(new Skill(id));
        }
    }

    // The kind selects where the ids are looked up: 0 in the lineup, 1 among the equipped items, 2
    // among the skills in the slots. The bonus is a percentage of the chosen stat.
    static resgen::FateRow bond(int id, int heroId, int kind, int stat, int percent, std::vector<int32_t> ids)
    {
        resgen::FateRow row;
        row.id = id;
        row.heroId = heroId;
        row.conditionKind = kind;
        row.bonusStat = stat;
        row.bonus = percent;
        row.conditionIds = ids;
        return row;
    }

    // A hero of the id at the level, its own skill in slot 0.
    static std::unique_ptr<Hero> makeHero(int id, int level)
    {
        std::unique_ptr<Hero> made(new Hero());
        made->SetID(id);
        // This overload takes slot and id and makes a skill that belongs to the hero. The overload
        // with a Skill pointer only borrows one from the player's list.
        made->SetSkill(0, kActiveSkill);
        made->SetLevel(level);
        return made;
    }

    // The fixture keeps ownership, so a caller must not delete the result. Null means that the
    // list lacks the id, as it does for kActiveSkill.
    Skill* listSkill(int id)
    {
        for (const auto& held : skills)
        {
            if (held->GetID() == id)
            {
                return held.get();
            }
        }
        return nullptr;
    }

    // The player's lists; the heroes only point at them.
    std::unique_ptr<Weapon> weapon;
    std::unique_ptr<Defence> armour;
    std::unique_ptr<Horse> horse;
    std::unique_ptr<Ornament> ornament;
    std::vector<std::unique_ptr<Skill>> skills;
};

// Declared ahead because ValueCase holds a pointer to a function taking a HeroValue, while
// HeroValue in turn names ValueCase as its parameter type.
class HeroValue;

// The unnamed namespace keeps this type apart from the ValueCase of the equipment tests.
struct ValueCase
{
    const char* name;
    int heroId;
    int level;
    // Runs when the hero has its id, own skill and level but before CalcDestValue, so its changes
    // to items, skills or lineup still count.
    void (*arrange)(HeroValue& test, Hero& hero);
    int life;
    int power;
    int attack;
    int defence;
    // What GetFateEnabled(0) gives after the calculation; it is also false for a hero without
    // bonds.
    bool firstBondActive;
};

void PrintTo(const ValueCase& c, std::ostream* os)
{
    *os << c.name;
}

class HeroValue : public HeroRecord, public ::testing::WithParamInterface<ValueCase>
{
public:
    // The arranging functions are static so that they fit the plain function pointer in ValueCase,
    // and public because the table outside the class names them.
    static void nothing(HeroValue&, Hero&) {}
    static void allItems(HeroValue& test, Hero& hero)
    {
        // At these levels the items add 15.7 attack, 7.4 defence, 29.2 life and 8 power. With the
        // base and one rounding at the end that makes 96, 67, 129 and 58.
        test.weapon->setLevel(3);
        test.armour->setLevel(2);
        test.horse->setLevel(4);
        test.ornament->setLevel(2);
        hero.SetWeapon(test.weapon.get());
        hero.SetDefence(test.armour.get());
        hero.SetHorse(test.horse.get());
        hero.SetOrnament(test.ornament.get());
    }
    static void attackSkillAtLevelThree(HeroValue&, Hero& hero)
    {
        // Has to come before SetSkillLevel, which acts on whatever skill is in slot 0.
        hero.SetSkill(0, kAttackSkill);
        hero.SetSkillLevel(3);
    }
    static void passiveSkillsInSlots(HeroValue& test, Hero& hero)
    {
        // 5 percent of 60 is 3, 10 percent of 100 is 10 and 20 percent of 50 is 10, which gives 63
        // defence, 110 life and 60 power.
        hero.SetSkill(test.listSkill(kDefenceSkill), 1, true);
        hero.SetSkill(test.listSkill(kLifeSkill), 2, true);
        hero.SetSkill(test.listSkill(kPowerSkill), 3, true);
    }
    static void onlyMateAInLineup(HeroValue& test, Hero&)
    {
        // The bond asks for mates A and B. One missing id is enough to keep it off.
        test.lineup.heroIds = {kPlainHero, kLineupMateA};
    }
    static void bothMatesInLineup(HeroValue& test, Hero&)
    {
        // The mates stand in the reverse order of the bond's list and the hero itself is absent;
        // neither stops the bond from holding.
        test.lineup.heroIds = {kLineupMateB, kLineupMateA};
    }
    static void weaponEquipped(HeroValue& test, Hero& hero)
    {
        // The weapon is still at level 1 and adds 10.7. The bond takes its 10 percent from the
        // bare 80 and not from 90.7: 98.7 rounds to 99, whereas 99.77 would give 100.
        hero.SetWeapon(test.weapon.get());
    }
    static void defenceSkillInSlotOne(HeroValue& test, Hero& hero)
    {
        hero.SetSkill(test.listSkill(kDefenceSkill), 1, true);
    }
};

TEST_P(HeroValue, CalcDestValue)
{
    const ValueCase& c = GetParam();
    std::unique_ptr<Hero> hero = makeHero(c.heroId, c.level);
    c.arrange(*this, *hero);
    // Sets the bond flags as well as the four stats, so the arranging has to be finished by now.
    hero->CalcDestValue();
    EXPECT_EQ(c.life, hero->GetDestLife());
    EXPECT_EQ(c.power, hero->GetDestPower());
    EXPECT_EQ(c.attack, hero->GetDestAttack());
    EXPECT_EQ(c.defence, hero->GetDestDefence());
    EXPECT_EQ(c.firstBondActive, hero->GetFateEnabled(0));
}

// The four numbers are life, power, attack and defence, in that order. Contributions are summed
// with their fractions and rounded once at the end: 111.5 + 13.38 = 124.88 becomes 125.
const ValueCase kValueCases[] = {
    {"LevelOneWithoutItemsIsBase", kPlainHero, 1, HeroValue::nothing, kLife, kPower, kAttack, kDefence, false},
    // 100 + 9 x 2.5 = 122.5, 50 + 13.5, 80 + 31.5 round up; 60 + 3.15 rounds down.
    {"LevelTenIsBasePlusNineGrowthsRoundedHalfUp", kPlainHero, 10, HeroValue::nothing, 123, 64, 112, 63, false},
    // 0.35 x 10 is 3.5 in single precision, so the defence 63.5 rounds to 64; in double
    // the growth is 0.3499999940 and the sum 63.49999994 would give 63.
    {"SinglePrecisionRoundsDefenceUpAtLevelEleven", kPlainHero, 11, HeroValue::nothing, 125, 65, 115, 64, false},
    // Items add their row's base uncut: the weapon 10.7 + 2 x 2.5 = 15.7 (its own value is 15).
    {"EachItemAddsItsRowValueToItsStat", kPlainHero, 1, HeroValue::allItems, 129, 58, 96, 67, false},
    // 111.5 x (10 + 1 x 2) x 0.01 = 13.38 more attack.
    {"AttackSkillAddsItsPercentOfAttackAtTheLevel", kPlainHero, 10, HeroValue::attackSkillAtLevelThree, 123, 64, 125, 63,
     false},
    {"PassiveSkillsOfTheListCountInSlotsOneToThree", kPlainHero, 1, HeroValue::passiveSkillsInSlots, 110, 60, kAttack, 63,
     false},
    {"HeroBondWithAPackHeroStaysInactive", kHeroBondHero, 1, HeroValue::onlyMateAInLineup, kLife, kPower, kAttack, kDefence,
     false},
    // 122.5 + 10 % of 122.5.
    {"HeroBondWithEveryHeroInTheLineupAddsItsPercent", kHeroBondHero, 10, HeroValue::bothMatesInLineup, 135, 64, 112, 63,
     true},
    {"BondListingNoIdIsActive", kOpenBondHero, 1, HeroValue::nothing, kLife, 60, kAttack, kDefence, true},
    {"EquipmentBondWithoutTheItemIsInactive", kEquipmentBondHero, 1, HeroValue::nothing, kLife, kPower, kAttack, kDefence,
     false},
    // 80 + 10.7 + 8.
    {"EquipmentBondWithTheItemEquippedIsActive", kEquipmentBondHero, 1, HeroValue::weaponEquipped, kLife, kPower, 99,
     kDefence, true},
    {"SkillBondWithoutTheSkillIsInactive", kSkillBondHero, 1, HeroValue::nothing, kLife, kPower, kAttack, kDefence, false},
    // 60 + 3 from the skill + 6 from the bond.
    {"SkillBondWithTheSkillInASlotIsActive", kSkillBondHero, 1, HeroValue::defenceSkillInSlotOne, kLife, kPower, kAttack,
     69, true},
    {"BondOfAnUnknownKindIsInactive", kOddBondHero, 1, HeroValue::nothing, kLife, kPower, kAttack, kDefence, false},
};

INSTANTIATE_TEST_SUITE_P(Heroes, HeroValue, ::testing::ValuesIn(kValueCases),
                         [](const ::testing::TestParamInfo<ValueCase>& info) { return std::string(info.param.name); });

TEST_F(HeroRecord, DoublePrecisionWouldShowOneDefenceLess)
{
    std::unique_ptr<Hero> hero = makeHero(kPlainHero, 11);
    hero->CalcDestValue();
    // Level 11 is ten growth steps above level 1. Widening the float before multiplying keeps the
    // small shortfall that single precision rounds away.
    const int inDouble = static_cast<int>(kDefence + static_cast<double>(0.35f) * 10.0 + 0.5);
    EXPECT_EQ(63, inDouble);
    EXPECT_EQ(64, hero->GetDestDefence());
}

// Country starts at -1 and not at 0, the texts are empty strings rather than null, and slot 0
// holds no skill yet.
TEST_F(HeroRecord, ConstructionValues)
{
    Hero hero;
    EXPECT_EQ(0, hero.GetID());
    EXPECT_EQ(1, hero.GetLevel());
    EXPECT_EQ(-1, hero.GetCountry());
    EXPECT_EQ(0, hero.GetPosition());
    EXPECT_EQ(nullptr, hero.GetSkill(0));
    EXPECT_EQ(nullptr, hero.GetWeapon());
    EXPECT_EQ("", hero.GetHeroName());
    EXPECT_STREQ("", hero.GetImageName());
}

// SetID fills the final values along with the base ones, so a hero shows its level 1 stats before
// CalcDestValue is ever called.
TEST_F(HeroRecord, SetIdTakesTheDesignData)
{
    Hero hero;
    hero.SetID(kPlainHero);
    EXPECT_EQ(kPlainHero, hero.GetID());
    EXPECT_EQ(3, hero.GetStar());
    EXPECT_EQ(2, hero.GetCountry());
    EXPECT_EQ(textOf("J1"), hero.GetHeroName());
    EXPECT_STREQ("TX1.png", hero.GetHeadImageName());
    EXPECT_STREQ("HERO1_with_a_long_picture_name.png", hero.GetImageName());
    EXPECT_EQ((std::vector<int>{kLife, kPower, kAttack, kDefence}),
              (std::vector<int>{hero.GetBaseLife(), hero.GetBasePower(), hero.GetBaseAttack(), hero.GetBaseDefence()}));
    EXPECT_EQ((std::vector<int>{kLife, kPower, kAttack, kDefence}),
              (std::vector<int>{hero.GetDestLife(), hero.GetDestPower(), hero.GetDestAttack(), hero.GetDestDefence()}));
}

TEST_F(HeroRecord, SetIdOfAHeroWithoutRowLogsAndLeavesItsValuesAtZero)
{
    Hero hero;
    testkit::LogCapture log;
    hero.SetID(kMissingHero);
    EXPECT_TRUE(log.contains("Engine2d: Hero: hero 99 has no design row, its star and values stay 0"));
    EXPECT_EQ(0, hero.GetStar());
    EXPECT_EQ(-1, hero.GetCountry());
    EXPECT_EQ(0, hero.GetBaseLife());
    // Numbers put in by hand, so that the 0 read below shows CalcDestValue resetting them instead
    // of keeping old values.
    hero.SetBaseAttack(40);
    hero.SetDestAttack(40);
    // Drops the lines written by SetID, so the last check is about CalcDestValue alone.
    log.clear();
    hero.CalcDestValue();
    EXPECT_EQ(0, hero.GetDestAttack());
    EXPECT_EQ(0, hero.GetBaseAndlevelAttack());
    EXPECT_TRUE(log.contains("Engine2d: Hero: hero 99 has no design row, its final values stay 0"));
}

// The sums that CalcDestValue rounds half up are cut here: 122.5 gives 122 instead of 123, and
// 111.5 gives 111 instead of 112. Defence 63.15 is 63 either way.
TEST_F(HeroRecord, BaseAndLevelValuesAreCut)
{
    std::unique_ptr<Hero> hero = makeHero(kPlainHero, 10);
    EXPECT_EQ(122, hero->GetBaseAndlevelLife());
    EXPECT_EQ(63, hero->GetBaseAndlevelPower());
    EXPECT_EQ(111, hero->GetBaseAndlevelAttack());
    EXPECT_EQ(63, hero->GetBaseAndlevelDefence());
}

TEST_F(HeroRecord, SetFateEnabledMarksEveryBondOfTheId)
{
    Hero hero;
    hero.SetID(kRepeatedBondHero);
    hero.SetFateEnabled(31);
    EXPECT_TRUE(hero.GetFateEnabled(0));
    EXPECT_FALSE(hero.GetFateEnabled(1));
    EXPECT_TRUE(hero.GetFateEnabled(2));
    // Setting an id clears the flags, even if it is the id the hero already has.
    hero.SetID(kRepeatedBondHero);
    EXPECT_FALSE(hero.GetFateEnabled(0));
}

TEST_F(HeroRecord, OnlyTheFirstSixBondsCount)
{
    Hero hero;
    testkit::LogCapture log;
    hero.SetID(kManyBondsHero);
    EXPECT_TRUE(log.contains("Engine2d: Hero: hero 10 has 7 bonds, only the first 6 count"));
    // 46 sits at place 5 and gets marked. 47 would be at place 6, which isn't kept, so the second
    // call marks nothing.
    hero.SetFateEnabled(46);
    hero.SetFateEnabled(47);
    EXPECT_TRUE(hero.GetFateEnabled(5));
    EXPECT_FALSE(hero.GetFateEnabled(6));
    // The bonds of this hero ask for mate A alone, so one entry turns on all six that count. A
    // seventh would make the life 107.
    lineup.heroIds = {kLineupMateA};
    hero.CalcDestValue();
    // Six bonds of 1 % each.
    EXPECT_EQ(106, hero.GetDestLife());
}

// A bad index gives false here, unlike GetSkill and GetEquipment, which assert. Index 6 stays
// false although the hero's row list has a seventh bond whose condition is met.
TEST_F(HeroRecord, FateFlagsOutsideZeroToFiveAreFalse)
{
    lineup.heroIds = {kLineupMateA, kLineupMateB};
    std::unique_ptr<Hero> hero = makeHero(kManyBondsHero, 1);
    hero->CalcDestValue();
    EXPECT_TRUE(hero->GetFateEnabled(0));
    EXPECT_FALSE(hero->GetFateEnabled(6));
    EXPECT_FALSE(hero->GetFateEnabled(-1));
}

TEST_F(HeroRecord, PotentialLeftIsWhatTheFourAllocationsLeave)
{
    Hero hero;
    hero.SetPotential(30);
    hero.setAttAdd(5);
    hero.setDefAdd(6);
    hero.setHpAdd(7);
    hero.setQiAdd(8);
    // 30 - 5 - 6 - 7 - 8 = 4.
    EXPECT_EQ(4, hero.GetsurplusPotential());
    EXPECT_EQ(7, hero.getHpAdd());
}

// Potential points and positions come from the server: results beyond int32 stay at the
// limit.
TEST_F(HeroRecord, ServerNumbersHoldAtTheInt32Limits)
{
    Hero hero;
    hero.SetPotential(INT_MIN);
    hero.setAttAdd(5);
    EXPECT_EQ(INT_MIN, hero.GetsurplusPotential());
    // A code is roughly four times the position, which no longer fits an int here. SetWeapon
    // writes the same limited code into the weapon.
    hero.SetPosition(INT_MAX);
    EXPECT_EQ(INT_MAX, hero.GetEquPostion(7));
    hero.SetWeapon(weapon.get());
    EXPECT_EQ(INT_MAX, weapon->getPosition());
}

// Order sorts from low to high and star from high to low. Equal stars must give false, since the
// standard sorts need a strict order.
TEST_F(HeroRecord, Comparators)
{
    Hero low;
    low.SetID(kOneStarHero);
    low.SetOrderable(1);
    Hero high;
    high.SetID(kPlainHero);
    high.SetOrderable(2);
    EXPECT_TRUE(Hero::SortByOrder(&low, &high));
    EXPECT_FALSE(Hero::SortByOrder(&high, &low));
    EXPECT_TRUE(Hero::SortByStar(&high, &low));
    EXPECT_FALSE(Hero::SortByStar(&low, &high));
    EXPECT_FALSE(Hero::SortByStar(&high, &high));
}

// Slots and position codes.

TEST_F(HeroRecord, SetWeaponGivesTheReplacedWeaponPositionZero)
{
    // Declared before the hero, so it is still alive when the hero that points at it is destroyed.
    Weapon second(2001);
    std::unique_ptr<Hero> hero = makeHero(kPlainHero, 1);
    hero->SetPosition(2);
    EXPECT_EQ(1, hero->SetWeapon(weapon.get()));
    // Each position covers four codes and the weapon has the first: (2 - 1) x 4 + 1 = 5. The
    // replacing weapon takes over this code and the replaced one drops to 0.
    EXPECT_EQ(5, weapon->getPosition());
    EXPECT_EQ(1, hero->SetWeapon(&second));
    EXPECT_EQ(0, weapon->getPosition());
    EXPECT_EQ(5, second.getPosition());
    EXPECT_EQ(&second, hero->GetWeapon());
}

TEST_F(HeroRecord, SetWeaponWithNoneEmptiesTheSlotAndKeepsTheOldPosition)
{
    std::unique_ptr<Hero> hero = makeHero(kPlainHero, 1);
    hero->SetPosition(2);
    hero->SetWeapon(weapon.get());
    EXPECT_EQ(1, hero->SetWeapon(nullptr));
    EXPECT_EQ(nullptr, hero->GetWeapon());
    // Only a replacement resets the old weapon. After emptying the slot the weapon still carries
    // 5, so a nonzero position alone doesn't prove that it is worn.
    EXPECT_EQ(5, weapon->getPosition());
}

TEST_F(HeroRecord, EachEquipmentSlotHasItsCode)
{
    std::unique_ptr<Hero> hero = makeHero(kPlainHero, 1);
    hero->SetPosition(3);
    hero->SetWeapon(weapon.get());
    hero->SetDefence(armour.get());
    hero->SetHorse(horse.get());
    hero->SetOrnament(ornament.get());
    // Position 3 comes after 2 x 4 = 8 codes, so weapon, armour, horse and ornament get 9 to 12.
    EXPECT_EQ((std::vector<int>{9, 10, 11, 12}), (std::vector<int>{weapon->getPosition(), armour->getPosition(),
                                                                 horse->getPosition(), ornament->getPosition()}));
    // GetEquipment reaches skills and equipment under one numbering, with the four equipment slots
    // at 4 to 7.
    const std::vector<Equipment*> slots = {hero->GetEquipment(4), hero->GetEquipment(5), hero->GetEquipment(6),
                                           hero->GetEquipment(7)};
    EXPECT_EQ((std::vector<Equipment*>{weapon.get(), armour.get(), horse.get(), ornament.get()}), slots);
    EXPECT_EQ(armour.get(), hero->GetArmor());
    EXPECT_EQ(horse.get(), hero->GetHorse());
    EXPECT_EQ(ornament.get(), hero->GetOrnament());
}

TEST_F(HeroRecord, SetSkillIntoAnEmptySlotGivesItTheSlotsCode)
{
    std::unique_ptr<Hero> hero = makeHero(kPlainHero, 1);
    hero->SetPosition(3);
    Skill* skill = listSkill(kLifeSkill);
    EXPECT_EQ(1, hero->SetSkill(skill, 2, true));
    // (3 - 1) x 4 + 2 + 1 = 11.
    EXPECT_EQ(11, skill->getPosition());
    EXPECT_EQ(skill, hero->GetSkill(2));
    EXPECT_EQ(skill, hero->GetEquipment(2));
}

TEST_F(HeroRecord, SetSkillOfAHeldIdReturnsZeroAndChangesNothing)
{
    std::unique_ptr<Hero> hero = makeHero(kPlainHero, 1);
    hero->SetPosition(1);
    Skill* skill = listSkill(kLifeSkill);
    hero->SetSkill(skill, 1, true);
    // Another object with the id already held in slot 1. The check compares ids and not pointers,
    // so the twin is refused for slot 2 and its position stays 0.
    Skill twin(kLifeSkill);
    EXPECT_EQ(0, hero->SetSkill(&twin, 2, true));
    EXPECT_EQ(nullptr, hero->GetSkill(2));
    EXPECT_EQ(0, twin.getPosition());
    EXPECT_EQ(0, hero->SetSkill(2, kLifeSkill));
    EXPECT_EQ(0, hero->SetSkill(0, kActiveSkill));
    EXPECT_EQ(skill, hero->GetSkill(1));
    EXPECT_EQ(2, skill->getPosition());
}

TEST_F(HeroRecord, SetSkillIntoAHeldSlotPassesOnTheOldSkillsCode)
{
    std::unique_ptr<Hero> hero = makeHero(kPlainHero, 1);
    hero->SetPosition(3);
    Skill* first = listSkill(kLifeSkill);
    Skill* second = listSkill(kPowerSkill);
    hero->SetSkill(first, 1, true);
    // Moves the hero after the first skill was placed. A fresh code for slot 1 would now be 2, so
    // the 10 found below must be the one handed over from the first skill.
    hero->SetPosition(1);
    EXPECT_EQ(1, hero->SetSkill(second, 1, true));
    EXPECT_EQ(0, first->getPosition());
    EXPECT_EQ(10, second->getPosition());
    // Null through this overload also resets the removed skill's position, whereas SetOneSkillNULL
    // leaves it alone.
    EXPECT_EQ(1, hero->SetSkill(nullptr, 1, true));
    EXPECT_EQ(nullptr, hero->GetSkill(1));
    EXPECT_EQ(0, second->getPosition());
}

TEST_F(HeroRecord, SlotZeroTakesOnlyASkillId)
{
    std::unique_ptr<Hero> hero = makeHero(kPlainHero, 1);
    Skill* own = hero->GetSkill(0);
    ASSERT_NE(nullptr, own);
    EXPECT_EQ(kActiveSkill, own->GetID());
    // Slots 1 to 3 borrow skills from the list, but slot 0 holds the hero's own, so a list skill
    // is refused there and keeps position 0.
    EXPECT_EQ(0, hero->SetSkill(listSkill(kLifeSkill), 0, true));
    EXPECT_EQ(own, hero->GetSkill(0));
    EXPECT_EQ(0, listSkill(kLifeSkill)->getPosition());
    EXPECT_EQ(1, hero->SetSkill(0, kAttackSkill));
    EXPECT_EQ(kAttackSkill, hero->GetSkill(0)->GetID());
}

TEST_F(HeroRecord, SkillIdIntoSlotsOneToThreeIsRefusedSinceNobodyWouldOwnIt)
{
    std::unique_ptr<Hero> hero = makeHero(kPlainHero, 1);
    testkit::LogCapture log;
    EXPECT_EQ(0, hero->SetSkill(2, kLifeSkill));
    EXPECT_EQ(nullptr, hero->GetSkill(2));
    EXPECT_EQ(std::vector<std::string>{"Engine2d: Hero: a skill made for slot 2 would belong to nobody; only slot 0 "
                                       "takes a skill id"},
              log.lines());
}

TEST_F(HeroRecord, SetOneSkillNullEmptiesSlotsOneToThreeOnly)
{
    std::unique_ptr<Hero> hero = makeHero(kPlainHero, 1);
    hero->SetPosition(1);
    Skill* skill = listSkill(kLifeSkill);
    hero->SetSkill(skill, 3, true);
    EXPECT_EQ(1, hero->SetOneSkillNULL(3));
    EXPECT_EQ(nullptr, hero->GetSkill(3));
    // (1 - 1) x 4 + 3 + 1 = 4, which stays on the skill after its slot has been emptied.
    EXPECT_EQ(4, skill->getPosition());
    EXPECT_EQ(0, hero->SetOneSkillNULL(0));
    EXPECT_NE(nullptr, hero->GetSkill(0));
    // A slot out of range returns 0 here, where SetSkill would assert.
    EXPECT_EQ(0, hero->SetOneSkillNULL(4));
    EXPECT_EQ(0, hero->SetOneSkillNULL(-1));
}

TEST_F(HeroRecord, SkillLevelAndExperienceGoToTheOwnSkill)
{
    Hero hero;
    hero.SetID(kPlainHero);
    hero.SetSkill(0, kAttackSkill);
    hero.SetSkillLevel(3);
    hero.SetSkillExp(45);
    EXPECT_EQ(3, hero.GetSkill(0)->getLevel());
    // 10 + 2 x 1 = 12, so setting the level also recomputes the skill's value.
    EXPECT_EQ(12, hero.GetSkill(0)->GetDstValue());
    EXPECT_EQ(45.0f, hero.GetSkill(0)->getExp());
}

TEST_F(HeroRecord, SkillLevelWithoutAnOwnSkillIsLoggedNotFollowed)
{
    Hero hero;
    // SetID doesn't make the skill named by the row's skillId; slot 0 stays empty until SetSkill
    // fills it, which is why both calls below find nothing to change.
    hero.SetID(kPlainHero);
    testkit::LogCapture log;
    hero.SetSkillLevel(3);
    hero.SetSkillExp(45);
    EXPECT_EQ((std::vector<std::string>{"Engine2d: Hero: hero 1 has no own skill to take the skill level 3",
                                        "Engine2d: Hero: hero 1 has no own skill to take the skill experience 45"}),
              log.lines());
}

// The second argument is the text of the failed condition. GetEquipment reports a bare false
// instead of a range check.
TEST_F(HeroRecord, SlotsOutsideTheirRangeAreProgrammingErrors)
{
    Hero hero;
    EXPECT_ENGINE_ASSERT(hero.GetSkill(4), "index < 4");
    EXPECT_ENGINE_ASSERT(hero.GetSkill(-1), "index >= 0");
    EXPECT_ENGINE_ASSERT(hero.GetEquipment(8), "false");
    EXPECT_ENGINE_ASSERT(hero.GetEquipment(-1), "false");
    EXPECT_ENGINE_ASSERT(hero.SetSkill(listSkill(kLifeSkill), 4, true), "index < 4");
    EXPECT_ENGINE_ASSERT(hero.SetSkill(-1, kLifeSkill), "index >= 0");
    // The failed SetSkill calls must not have touched the list skill.
    EXPECT_EQ(0, listSkill(kLifeSkill)->getPosition());
}

struct CodeCase
{
    int position;
    // Skills use slots 0 to 3 and equipment 4 to 7. Slots four apart share a code, as (position -
    // 1) x 4 + slot % 4 + 1 shows: slots 0 and 4 at position 2 both give 5.
    unsigned int slot;
    int code;
};

void PrintTo(const CodeCase& c, std::ostream* os)
{
    *os << "position " << c.position << " slot " << c.slot;
}

class HeroSlotCode : public HeroRecord, public ::testing::WithParamInterface<CodeCase>
{
};

TEST_P(HeroSlotCode, GetEquPostion)
{
    Hero hero;
    hero.SetPosition(GetParam().position);
    EXPECT_EQ(GetParam().code, hero.GetEquPostion(GetParam().slot));
}

// Position 8 with slot 7 gives 7 x 4 + 3 + 1 = 32. Slot 8 is past the last one and gives only the
// codes before the position, (2 - 1) x 4 = 4. Position 0 yields 0 for the slots tried, where the
// formula would go negative for slot 0.
const CodeCase kCodeCases[] = {
    {2, 0, 5}, {2, 3, 8}, {2, 4, 5}, {2, 5, 6}, {2, 7, 8}, {2, 8, 4}, {1, 0, 1},
    {8, 7, 32}, {0, 0, 0}, {0, 5, 0}, {0, 7, 0}, {0, 9, 0},
};

INSTANTIATE_TEST_SUITE_P(Positions, HeroSlotCode, ::testing::ValuesIn(kCodeCases),
                         [](const ::testing::TestParamInfo<CodeCase>& info) {
                             // Neither number is unique by itself, but the pair is, and GoogleTest
                             // needs distinct names.
                             return "Position" + std::to_string(info.param.position) + "Slot" +
                                    std::to_string(info.param.slot);
                         });

// Display texts.

TEST_F(HeroRecord, ConvertToStringWritesTheTextsWithAltarBonuses)
{
    // Altar needs 10, 20, 30: 10 is level 1, 30 and 59 level 2, 0 level 0.
    lineup.altarExp = {{HeroLineup::kAttackAltar, 10},
                       {HeroLineup::kDefenceAltar, 30},
                       {HeroLineup::kLifeAltar, 0},
                       {HeroLineup::kForceAltar, 59}};
    // At level 2 the sums are 102.5 life, 51.5 power, 83.5 attack and 60.35 defence, rounded to
    // 103, 52, 84 and 60. The altars then add 0, 16, 3 and 4 to the texts.
    std::unique_ptr<Hero> hero = makeHero(kPlainHero, 2);
    hero->SetExp(120);
    hero->ConvertToString();
    EXPECT_EQ("2", hero->GetLevelText());
    // The altar bonus goes into the text only: the final attack stays 84 while its text reads 87.
    EXPECT_EQ(84, hero->GetDestAttack());
    EXPECT_EQ("87", hero->GetAttackText());
    EXPECT_EQ("64", hero->GetDefenceText());
    EXPECT_EQ("103", hero->GetLifeText());
    EXPECT_EQ("68", hero->GetPowerText());
    // Star 3: 120 - 2 x 100 / 4 into the level, 2 x (300 - 100) / 4 needed.
    EXPECT_EQ("70/100", hero->GetExpText());
    EXPECT_EQ(70, hero->GetHeroExpPercent());
}

TEST_F(HeroRecord, ExperienceBelowItsLevelShowsNothingGainedRatherThanANegative)
{
    std::unique_ptr<Hero> hero = makeHero(kPlainHero, 2);
    // Star 3 at level 2 took 2 x 100 / 4 = 50; a record of 10 is below it.
    hero->SetExp(10);
    // 10 - 50 would be -40. The amount gained is held at 0, while the 100 needed for the next
    // level is unaffected.
    hero->ConvertToString();
    EXPECT_EQ("0/100", hero->GetExpText());
    EXPECT_EQ(0, hero->GetHeroExpPercent());
}

TEST_F(HeroRecord, ConvertToStringWithoutAPlayerShowsNoAltarBonus)
{
    // With no lineup installed there is no altar experience to read, and the texts show the
    // rounded stats alone: 83.5 as 84 and 51.5 as 52.
    HeroLineup::Install(nullptr);
    std::unique_ptr<Hero> hero = makeHero(kPlainHero, 2);
    hero->ConvertToString();
    EXPECT_EQ("84", hero->GetAttackText());
    EXPECT_EQ("52", hero->GetPowerText());
}

TEST_F(HeroRecord, OneStarHeroShowsItsExperienceOverZero)
{
    std::unique_ptr<Hero> hero = makeHero(kOneStarHero, 2);
    // The factor that is 2 at star 3 is 0 at star 1, so nothing is taken off the 250 and nothing
    // is needed for the next level. The percentage is given as 0 instead of dividing by that 0.
    hero->SetExp(250);
    hero->ConvertToString();
    EXPECT_EQ("250/0", hero->GetExpText());
    EXPECT_EQ(0, hero->GetHeroExpPercent());
}

} // namespace
