/*
 * Pins the numeric rules of Helper: experience curves, upgrade costs, hero figures, position
 * arithmetic, altar and hero levels, and the order of stages. Rules that need no design tables run
 * from one list of formulas through a parameterised test. The table-driven rules use a fixture
 * that writes small tables, loads them and then calls Helper, so writing must come before load.
 * Log lines are compared too, because clamping, saturation and fallbacks are reported there while
 * the call still returns a usable number.
 */
#include <climits>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Common/Helper.h"
#include "DesignDataFixture.h"
#include "LogCapture.h"

using resgen::DesignTableWriter;
using resgen::XmlTableWriter;

namespace {

// One call with the figure it must give. The hero figures follow base + (level - 1) x growth +
// extra: heroHp(100, 10, 5, 3) is 100 + 9 x 5 + 3 = 148, and at level 1 the growth drops out, so
// heroAttack(80, 1, 9, 7) is 87.
struct Formula
{
    const char* name;
    // Kept as a callable so that Helper runs inside the test body, under its log capture, and not
    // while the static table is being built.
    std::function<long long()> compute;
    // Wide enough to hold any int result unchanged, so a saturated 2147483647 is compared as it
    // is.
    long long expected;
};

void PrintTo(const Formula& formula, std::ostream* os)
{
    *os << formula.name;
}

// The figures every table-free rule must give.
const Formula kFormulas[] = {
    {"PlayerExpLevel1", [] { return Helper::getTotalExpForPlayer(1); }, 131},
    {"PlayerExpLevel30", [] { return Helper::getTotalExpForPlayer(30); }, 7700},
    {"PlayerExpLevel31", [] { return Helper::getTotalExpForPlayer(31); }, 19135},
    {"PlayerExpLevel60", [] { return Helper::getTotalExpForPlayer(60); }, 152100},
    {"PlayerExpLevel0", [] { return Helper::getTotalExpForPlayer(0); }, 0},
    {"PlayerExpLevel61", [] { return Helper::getTotalExpForPlayer(61); }, 0},
    {"PlayerExpSumLevel2", [] { return Helper::getAllLeveExpForPlayer(2); }, 299},
    {"PlayerExpSumLevel0", [] { return Helper::getAllLeveExpForPlayer(0); }, 0},
    {"PlayerExpSumNegative", [] { return Helper::getAllLeveExpForPlayer(-3); }, 0},
    {"PlayerExpSumPastTheCurve", [] { return Helper::getAllLeveExpForPlayer(1000000) - Helper::getAllLeveExpForPlayer(60); }, 0},
    {"CoinsLevel1", [] { return Helper::getCoinByLeve(1); }, 4},
    {"CoinsLevel30", [] { return Helper::getCoinByLeve(30); }, 1860},
    {"CoinsLevel31", [] { return Helper::getCoinByLeve(31); }, 31 * 3150},
    {"CoinsLevel60", [] { return Helper::getCoinByLeve(60); }, 363000},
    {"CoinsLevel61", [] { return Helper::getCoinByLeve(61); }, 0},
    {"CoinsLevel0", [] { return Helper::getCoinByLeve(0); }, 0},
    {"UpgradeWeaponLevel10Star3", [] { return Helper::getEquipUpdateCost(2001, 10, 3); }, 1650},
    {"UpgradeHorseLevel10Star3", [] { return Helper::getEquipUpdateCost(4001, 10, 3); }, 1650},
    {"UpgradeArmourLevel10Star3", [] { return Helper::getEquipUpdateCost(3001, 10, 3); }, 1320},
    {"UpgradeOrnamentLevel10Star3", [] { return Helper::getEquipUpdateCost(5001, 10, 3); }, 1320},
    {"UpgradeSkillLevel10", [] { return Helper::getEquipUpdateCost(1001, 10, 3); }, 3300},
    {"UpgradeWeaponLevel70Star5", [] { return Helper::getEquipUpdateCost(2001, 70, 5); }, 70 * 1830},
    {"UpgradeWeaponLevel71Star5", [] { return Helper::getEquipUpdateCost(2001, 71, 5); }, 71 * 35750},
    {"UpgradeWeaponStar1IsFree", [] { return Helper::getEquipUpdateCost(2001, 10, 1); }, 0},
    // Single precision: 6873750 x 1.25 is 8592187.5, which a float rounds up before the cut
    // (a double gives 8592187); 7110250 x 0.8 is 7110249.6 in float products (a double
    // gives 7110250).
    {"UpgradeWeaponLevel117Star6InSinglePrecision", [] { return Helper::getEquipUpdateCost(2001, 117, 6); }, 8592188},
    {"UpgradeArmourLevel119Star6InSinglePrecision", [] { return Helper::getEquipUpdateCost(3001, 119, 6); }, 7110249},
    {"SkillExpLevel8Star3AboveTheTop", [] { return Helper::getExpForSkillLevel(8, 3); }, 252},
    {"SkillExpLevel9Star6", [] { return Helper::getExpForSkillLevel(9, 6); }, 33012},
    {"SkillExpLevel3Star4", [] { return Helper::getExpForSkillLevel(3, 4); }, 18},
    {"SkillExpLevel9Star5", [] { return Helper::getExpForSkillLevel(9, 5); }, 22008},
    {"SkillExpStar7", [] { return Helper::getExpForSkillLevel(1, 7); }, 0},
    {"SkillExpStar1", [] { return Helper::getExpForSkillLevel(1, 1); }, 0},
    {"SkillExpForLevel7Star2", [] { return Helper::getExpForSkill(7, 2); }, 252},
    {"SkillExpForLevel10Star6", [] { return Helper::getExpForSkill(10, 6); }, 94452},
    {"SkillExpForStar7", [] { return Helper::getExpForSkill(3, 7); }, 0},
    {"SkillLevel12Star2", [] { return Helper::getSkillLevelByExp(12, 2); }, 3},
    {"SkillLevel251Point5Star3", [] { return Helper::getSkillLevelByExp(251.5f, 3); }, 6},
    {"SkillLevel252Star3", [] { return Helper::getSkillLevelByExp(252, 3); }, 7},
    {"SkillLevel94452Star6", [] { return Helper::getSkillLevelByExp(94452, 6); }, 10},
    {"SkillLevel0Star4", [] { return Helper::getSkillLevelByExp(0, 4); }, 1},
    {"SkillLevelStar1", [] { return Helper::getSkillLevelByExp(1000, 1); }, 1},
    // The experience is a float: just below 252 in double precision is 252 in single.
    {"SkillLevelJustBelow252ReadsAsASingle", [] { return Helper::getSkillLevelByExp(251.9999999, 3); }, 7},
    {"HeroHp", [] { return Helper::heroHp(100, 10, 5, 3); }, 148},
    {"HeroAttackLevel1IsBasePlusExtra", [] { return Helper::heroAttack(80, 1, 9, 7); }, 87},
    {"HeroDefense", [] { return Helper::heroDefense(60, 3, 4, 0); }, 68},
    {"HeroForce", [] { return Helper::heroForce(40, 2, 2, -1); }, 41},
    {"HeroStatSaturates", [] { return Helper::heroHp(2000000000, 1000000, 1000000, 0); }, 2147483647},
    {"EquipTypeWeapon", [] { return Helper::getEquipTypeByID(2001); }, 1},
    {"EquipTypeArmour", [] { return Helper::getEquipTypeByID(3000); }, 2},
    {"EquipTypeHorse", [] { return Helper::getEquipTypeByID(4999); }, 3},
    {"EquipTypeOrnament", [] { return Helper::getEquipTypeByID(5000); }, 4},
    {"EquipTypeSkill", [] { return Helper::getEquipTypeByID(1000); }, 0},
    {"EquipTypeProp", [] { return Helper::getEquipTypeByID(6000); }, 0},
    {"EquipMaxLevel", [] { return Helper::getEquipMaxLevel(20); }, 60},
    {"HeroMaxLevel", [] { return Helper::getHeroMaxLevel(60); }, 180},
    {"HeroOfEquipPosition5", [] { return Helper::getHeroPositionByEquipPosition(5); }, 2},
    {"HeroOfEquipPosition8", [] { return Helper::getHeroPositionByEquipPosition(8); }, 2},
    {"HeroOfEquipPosition1", [] { return Helper::getHeroPositionByEquipPosition(1); }, 1},
    {"HeroOfEquipPosition0", [] { return Helper::getHeroPositionByEquipPosition(0); }, 0},
    {"HeroOfLowestEquipPosition", [] { return Helper::getHeroPositionByEquipPosition(INT_MIN); }, -536870911},
    {"HeroOfLowestSkillPosition", [] { return Helper::getHeroPositionBySkillPosition(INT_MIN); }, -536870911},
    {"SkillSlotOfPosition6", [] { return Helper::getSkillPosition(6); }, 1},
    {"SkillSlotOfPosition4", [] { return Helper::getSkillPosition(4); }, 3},
    {"SkillSlotOfPosition0", [] { return Helper::getSkillPosition(0); }, -1},
    {"HeroOfSkillPosition6", [] { return Helper::getHeroPositionBySkillPosition(6); }, 2},
    {"HeroOfSkillPosition0", [] { return Helper::getHeroPositionBySkillPosition(0); }, 1},
    {"ChapterOfStage205", [] { return Helper::getBigLevelByTaskType(205); }, 201},
    {"ChapterOfStage102", [] { return Helper::getBigLevelByTaskType(102); }, 101},
    {"NextStageOfNone", [] { return Helper::getNextTaskByTaskType(0); }, 2},
};

// Upgrade costs in the list scale with (star - 1) x 0.25 for equipment, and armour and ornaments
// pay 0.8 of the weapon price. At level 10 and star 3 a weapon costs 3300 x 0.5 = 1650 and armour
// 1650 x 0.8 = 1320, while a skill pays the full 3300. Star 1 makes the factor zero, hence the
// free upgrade.
class HelperFormula : public ::testing::TestWithParam<Formula>
{
};

// The position cases fit groups of four counted from 1. Skill position 6 gives (6 - 1) / 4 + 1 =
// hero 2 and (6 - 1) % 4 = slot 1; position 0 gives slot -1, because a C++ remainder keeps the
// sign of the dividend. The INT_MIN cases guard the same arithmetic against overflow at the lowest
// int.
TEST_P(HelperFormula, GivesItsFigure)
{
    // Some cases use a level outside its range, such as level 8 at star 3. Their log lines are not
    // compared here; ClampedLevelIsLogged does that for clamped skill levels.
    testkit::LogCapture log;
    EXPECT_EQ(GetParam().expected, GetParam().compute());
}

INSTANTIATE_TEST_SUITE_P(Rules, HelperFormula, ::testing::ValuesIn(kFormulas),
                         [](const ::testing::TestParamInfo<Formula>& info) { return std::string(info.param.name); });

// The same products in double precision land on the other integer: the single-precision
// rule is what tells the two apart.
TEST(HelperPrecision, DoublePrecisionWouldGiveOtherCosts)
{
    // The factor 5 x 0.25 is star 6 in (star - 1) x 0.25. Between 2^23 and 2^24 neighbouring
    // floats are 1 apart, so 8592187.5 cannot be held and rounds to the even 8592188; a double
    // keeps the half, and the cast then cuts it off. Moving the cost rule to double would
    // therefore change prices.
    const double weapon = 5 * 0.25 * 6873750;
    // Here 5 x 0.25 x 7110250 is 8887812.5, another half that a float of this size cannot hold, so
    // the product with 0.8 ends just under 7110250 and is cut to 7110249.
    const double armour = 5 * 0.25 * 7110250 * 0.8;
    EXPECT_EQ(8592187, static_cast<int>(weapon));
    EXPECT_EQ(7110250, static_cast<int>(armour));
    EXPECT_NE(static_cast<int>(weapon), Helper::getEquipUpdateCost(2001, 117, 6));
    EXPECT_NE(static_cast<int>(armour), Helper::getEquipUpdateCost(3001, 119, 6));
}

// The upper limit depends on the star: 7 at stars 2 and 3, 10 at star 6. An out-of-range level is
// moved to the nearest limit, so level 12 at star 6 gives the 94452 of level 10, and levels 0 and
// -4 give the 0 of level 1. Comparing the whole list also proves that each call logs exactly one
// line, in call order.
TEST(HelperSkillLevels, ClampedLevelIsLogged)
{
    testkit::LogCapture log;
    EXPECT_EQ(0, Helper::getExpForSkill(0, 2));
    EXPECT_EQ(94452, Helper::getExpForSkill(12, 6));
    EXPECT_EQ(0, Helper::getExpForSkillLevel(-4, 3));
    EXPECT_EQ(std::vector<std::string>({"Engine2d: Helper: skill level 0 is outside 1 to 7, 1 is used",
                                        "Engine2d: Helper: skill level 12 is outside 1 to 10, 10 is used",
                                        "Engine2d: Helper: skill level -4 is outside 1 to 7, 1 is used"}),
              log.lines());
}

// A cost above the largest 32-bit int must stop at 2147483647; a wrapped value could come out
// small or negative and make the upgrade nearly free.
TEST(HelperCosts, CostBeyondInt32IsLoggedAndSaturated)
{
    testkit::LogCapture log;
    EXPECT_EQ(2147483647, Helper::getEquipUpdateCost(1001, 100000, 3));
    EXPECT_EQ(std::vector<std::string>{"Engine2d: Helper: the upgrade cost of 1001 at level 100000 is out of range"},
              log.lines());
}

// Supplies design tables small enough to check by hand. Tests either call loadTables or write
// their own files and then call load; a table left unwritten is how the missing-row cases are
// made.
class HelperTables : public DesignDataFixture
{
protected:
    // Altar needs 10, 20, 30 for levels 0-2; hero experience 0, 100, 300 for levels 1-3;
    // chapter 1 with stages 2-6 and chapter 101 with stages 102-103.
    void loadTables()
    {
        writeTable("altar.bin", DesignTableWriter().levelExp({0, 10}).levelExp({1, 20}).levelExp({2, 30}));
        writeXml("hero_exp.xml", heroLevels(3));
        DesignTableWriter campaign;
        campaign.chapter(1);
        for (int k = 1; k <= 5; ++k)
        {
            // The id is the chapter id plus the stage number, so chapter 1 gets ids 2 to 6 and its
            // own id is not a stage.
            campaign.stage(stage(1 + k, k));
        }
        campaign.chapter(101).stage(stage(102, 1)).stage(stage(103, 2));
        writeTable("level.bin", campaign);
        load();
    }

    // Sets the two fields the stage order rests on and leaves the rest of the row at its defaults.
    static resgen::StageRow stage(int id, int number)
    {
        resgen::StageRow row;
        row.id = id;
        row.number = number;
        return row;
    }

    // Levels 1 to `count` with the cumulative experience 0, 100, 300, 600, ...
    static XmlTableWriter heroLevels(int count)
    {
        XmlTableWriter table("root");
        int exp = 0;
        for (int level = 1; level <= count; ++level)
        {
            table.entry("level", {{"level", std::to_string(level)}, {"exp", std::to_string(exp)},
                                  {"to_next_level", std::to_string(100 * level)}});
            // Added after the row is written, so each row holds the total needed to reach its
            // level: 0 for level 1, 100 for level 2, 100 + 200 = 300 for level 3.
            exp += 100 * level;
        }
        return table;
    }
};

TEST_F(HelperTables, AltarLevelsAndTheExperienceWithinThem)
{
    loadTables();
    testkit::LogCapture log;
    // The costs 10, 20 and 30 add up to thresholds at 10, 30 and 60, and reaching a threshold
    // exactly already counts: 29 is level 1 and 30 is level 2.
    const int levels[][2] = {{0, 0}, {9, 0}, {10, 1}, {29, 1}, {30, 2}, {59, 2}};
    for (const auto& level : levels)
    {
        EXPECT_EQ(level[1], Helper::getAltarLevel(level[0])) << "experience " << level[0];
    }
    // What remains after the levels already paid for: 35 - (10 + 20) = 5. Below zero there is
    // nothing to subtract, so -7 comes back unchanged with level -1.
    EXPECT_EQ(5, Helper::getAlterCurrentExp(35));
    EXPECT_EQ(9, Helper::getAlterCurrentExp(9));
    EXPECT_EQ(0, Helper::getAlterCurrentExp(10));
    EXPECT_EQ(-1, Helper::getAltarLevel(-1));
    EXPECT_EQ(-7, Helper::getAlterCurrentExp(-7));
    EXPECT_EQ(20, Helper::getAlterLevelExp(1));
    EXPECT_TRUE(log.lines().empty());
}

// At 60 all three costs are met, but there is no row 3 to move to, so the level stays at 2. The
// experience within the level is then 60 - 30 = 30, a full bar and not zero. The largest int must
// end at the same level.
TEST_F(HelperTables, AltarExperiencePastTheTableStopsAtTheLastLevel)
{
    loadTables();
    testkit::LogCapture log;
    EXPECT_EQ(2, Helper::getAltarLevel(60));
    EXPECT_EQ(30, Helper::getAlterCurrentExp(60));
    EXPECT_EQ(2, Helper::getAltarLevel(2147483647));
    EXPECT_TRUE(log.contains("Engine2d: Helper: altar experience 60 passes the last altar level 2"));
    EXPECT_TRUE(log.contains("Engine2d: cData: no row 3 in res/altar.bin"));
}

// load runs with no altar table written, so no level has a cost: the level stays at 0 and the
// experience is handed back whole.
TEST_F(HelperTables, EmptyAltarTableStaysAtLevelZero)
{
    load();
    testkit::LogCapture log;
    EXPECT_EQ(0, Helper::getAltarLevel(50));
    EXPECT_EQ(50, Helper::getAlterCurrentExp(50));
    EXPECT_EQ(0, Helper::getAlterLevelExp(0));
}

TEST_F(HelperTables, HeroLevelByExperienceAtStar3)
{
    loadTables();
    // Star 3 halves the table's totals, (3 - 1) x 0.25 = 0.5, so level 2 starts at 50 and level 3
    // at 150. Past the last row the hero keeps level 3.
    const int levels[][2] = {{0, 1}, {49, 1}, {50, 2}, {149, 2}, {150, 3}, {100000, 3}};
    for (const auto& level : levels)
    {
        EXPECT_EQ(level[1], Helper::getHeroLevelByExp(level[0], 3)) << "experience " << level[0];
    }
    // Reads the table's total without the star factor, and gives 0 for a level that has no row.
    EXPECT_EQ(100, Helper::getTotalExpForHero(2));
    EXPECT_EQ(0, Helper::getTotalExpForHero(4));
}

TEST_F(HelperTables, HeroLevelStopsAt180)
{
    // The table runs to 200, beyond the limit of 180, so the result shows the limit itself and not
    // the end of the rows.
    writeXml("hero_exp.xml", heroLevels(200));
    load();
    EXPECT_EQ(180, Helper::getHeroLevelByExp(2100000000, 6));
    EXPECT_EQ(1, Helper::getHeroLevelByExp(0, 2));
}

// A star below the curves' would make every threshold zero: a little experience must not
// take such a hero to the top level, so its level follows the lowest curve, and the log says so.
TEST_F(HelperTables, AHeroBelowStarTwoGainingALittleExperienceFollowsTheStarTwoCurve)
{
    writeXml("hero_exp.xml", heroLevels(200));
    load();
    const int stars[] = {1, 0, -3};
    for (int star : stars)
    {
        testkit::LogCapture log;
        // At star 2 the factor is 0.25, so level 2 starts at 100 x 0.25 = 25. With 1000 the hero
        // is at level 9, since level 9 needs 3600 x 0.25 = 900 and level 10 needs 4500 x 0.25 =
        // 1125.
        for (int exp : {0, 30, 24, 25, 1000})
        {
            EXPECT_EQ(Helper::getHeroLevelByExp(exp, 2), Helper::getHeroLevelByExp(exp, star))
                << "star " << star << ", experience " << exp;
        }
        EXPECT_EQ(1, Helper::getHeroLevelByExp(24, star));
        EXPECT_EQ(2, Helper::getHeroLevelByExp(25, star));
        EXPECT_TRUE(log.contains("Engine2d: Helper: a hero of star " + std::to_string(star)
                                 + " has no experience curve, its level follows star 2"));
    }
}

TEST_F(HelperTables, HeroThresholdProductDoesNotOverflow)
{
    writeXml("hero_exp.xml", XmlTableWriter("root")
                                 .entry("level", {{"level", "1"}, {"exp", "0"}})
                                 .entry("level", {{"level", "2"}, {"exp", "2000000000"}}));
    load();
    // 2000000000 x 5 x 0.25 needs more than 32 bits on the way.
    EXPECT_EQ(1, Helper::getHeroLevelByExp(2100000000, 6));
}

// Level 1 is the least a hero can have, so a table with no rows still gives 1 and not 0. The exact
// list shows that the reason is logged once.
TEST_F(HelperTables, HeroLevelWithoutLevelOneIsLoggedAsOne)
{
    load();
    testkit::LogCapture log;
    EXPECT_EQ(1, Helper::getHeroLevelByExp(500, 3));
    EXPECT_EQ(std::vector<std::string>{"Engine2d: Helper: hero_exp.xml has no level 1, the hero stays at level 1"},
              log.lines());
}

TEST_F(HelperTables, NextStageFollowsTheCampaign)
{
    loadTables();
    testkit::LogCapture log;
    // Chapters start at 1, 101, 201 and so on. Inside a chapter the next listed stage follows, 2
    // to 3; after the last one comes the first stage of the next chapter, 6 to 102 and 103 to 202,
    // even though chapter 201 is not in the table.
    EXPECT_EQ(2, Helper::getNextTaskByTaskType(0));
    EXPECT_EQ(3, Helper::getNextTaskByTaskType(2));
    EXPECT_EQ(102, Helper::getNextTaskByTaskType(6));
    EXPECT_EQ(103, Helper::getNextTaskByTaskType(102));
    EXPECT_EQ(202, Helper::getNextTaskByTaskType(103));
    // An id the chapter does not list.
    EXPECT_EQ(151, Helper::getNextTaskByTaskType(150));
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(HelperTables, NextStageOfAMissingChapterIsLoggedAndTheNextId)
{
    loadTables();
    testkit::LogCapture log;
    // Stage 305 belongs to chapter 301, which has no row, so the answer falls back to 305 + 1. The
    // table lookup logs first and Helper second, and the list fixes that order.
    EXPECT_EQ(306, Helper::getNextTaskByTaskType(305));
    EXPECT_EQ(std::vector<std::string>({"Engine2d: cData: no row 301 in res/level.bin",
                                        "Engine2d: Helper: stage 305 has no chapter, the next stage is taken as 306"}),
              log.lines());
}

TEST_F(HelperTables, NextStageAfterTheLastPossibleIdSaturates)
{
    // Stage number 46 of chapter 2147483601 has the largest int as its id. Stepping to the next
    // chapter would overflow, so the same id is returned; 2147483646 still has room for a plain +
    // 1.
    resgen::StageRow last = stage(2147483647, 46);
    writeTable("level.bin", DesignTableWriter().chapter(2147483601).stage(last));
    load();
    EXPECT_EQ(2147483647, Helper::getNextTaskByTaskType(2147483647));
    EXPECT_EQ(2147483647, Helper::getNextTaskByTaskType(2147483646));
}

// Uses no fixture and calls no load, so it depends on the tables being absent. With the fixture's
// tables, experience 10 would be altar level 1; here it is level 0 and the 10 is returned
// untouched.
TEST(HelperWithoutTables, TableRulesLogAndFallBack)
{
    testkit::LogCapture log;
    EXPECT_EQ(0, Helper::getAltarLevel(10));
    EXPECT_EQ(10, Helper::getAlterCurrentExp(10));
    EXPECT_EQ(0, Helper::getAlterLevelExp(1));
    EXPECT_EQ(306, Helper::getNextTaskByTaskType(305));
    EXPECT_FALSE(log.lines().empty());
}

} // namespace
