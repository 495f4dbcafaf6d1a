/*
 * Turns a grade, kind, slot, stage or level gain into a file name or a number through constant
 * tables local to each function. The picture lookups go through pick(), which checks the index
 * against the table's own length and shifts it by the first valid value. The cost and experience
 * lookups check their ranges themselves and fill an out parameter only on success. Nothing is
 * cached or changed between calls, so they can be made in any order.
 */
#include "Game/Layer/GradePictures.h"

#include <cstddef>

#include "Common/Helper.h"
#include "platform/CCCommon.h"

using namespace engine2d;

namespace {

constexpr int kFirstGrade = 2;
// Bounds only the lookups that test grades themselves; those going through pick() take their upper
// end from the table length. Raising it needs a new entry in each cost and experience table too:
// the tables sized from it would fill the gap with zeros, and the altar ones would be read past
// their end.
constexpr int kLastGrade = 6;
constexpr int kFirstWeaponSlot = 4;

// N is deduced from the array passed in, so adding a picture widens the accepted range without
// another constant. With five pictures and a first index of 2, index 6 gives entry 4 and index 7
// gives null.
template <size_t N>
const char* pick(const char* table, const char* const (&pictures)[N], int index, int first)
{
    // Compared before subtracting: the index may be any int a table update brings.
    if (index < first || index - first >= static_cast<int>(N))
    {
        CCLog("GradePictures: no %s picture for %d", table, index);
        return nullptr;
    }
    return pictures[index - first];
}

} // namespace

const char* GradePictures::cardFrame(int grade)
{
    static const char* const kPictures[] = {"KP01_1.png", "KP02_1.png", "KP03_1.png", "KP04_1.png", "KP05_1.png"};
    return pick("card frame", kPictures, grade, kFirstGrade);
}

const char* GradePictures::cardBack(int grade)
{
    static const char* const kPictures[] = {"KP01_2.png", "KP02_2.png", "KP03_2.png", "KP04_2.png", "KP05_2.png"};
    return pick("card back", kPictures, grade, kFirstGrade);
}

const char* GradePictures::skillFrame(int grade)
{
    static const char* const kPictures[] = {"B_wk1.png", "B_wk2.png", "B_wk3.png", "B_wk4.png", "B_wk5.png"};
    return pick("skill frame", kPictures, grade, kFirstGrade);
}

const char* GradePictures::talentFrame(int grade)
{
    static const char* const kPictures[] = {"S_wk1.png", "S_wk2.png", "S_wk3.png", "S_wk4.png", "S_wk5.png"};
    return pick("talent frame", kPictures, grade, kFirstGrade);
}

const char* GradePictures::itemFrame(int grade)
{
    // These continue the S_wk numbers of the talent frames, so the file number is the grade plus
    // five: grade 2 gives S_wk7.
    static const char* const kPictures[] = {"S_wk7.png", "S_wk8.png", "S_wk9.png", "S_wk10.png", "S_wk11.png"};
    return pick("item frame", kPictures, grade, kFirstGrade);
}

const char* GradePictures::kindBadge(int kind)
{
    // Position is the kind and the file numbers follow no order, so sorting the list would swap
    // badges.
    static const char* const kPictures[] = {"KP18.png", "KP11.png", "KP21.png", "KP20.png", "KP19.png"};
    return pick("kind badge", kPictures, kind, 0);
}

const char* GradePictures::valuePicture(int index)
{
    static const char* const kPictures[] = {"KP15_1.png", "KP15.png", "KP13.png", "KP12.png", "KP14.png"};
    return pick("value", kPictures, index, 0);
}

const char* GradePictures::enhanceKindPicture(int kind)
{
    static const char* const kPictures[] = {"Gy81.png", "Gy82.png", "Gy83.png", "Gy80.png"};
    return pick("enhance kind", kPictures, kind, 1);
}

const char* GradePictures::enhanceResult(int gain)
{
    static const char* const kPictures[] = {"Qh_4.png", "Qh_1.png", "Qh_1_1.png", "Qh_2.png", "Qh_2_1.png", "Qh_3.png"};
    return pick("enhance result", kPictures, gain, 1);
}

const char* GradePictures::countryBadge(int country)
{
    // HeroCard_layer.cpp holds the same four names in the same order; a change here has to be made
    // there as well.
    static const char* const kPictures[] = {"KP07.png", "KP09.png", "KP10.png", "KP08.png"};
    return pick("country", kPictures, country, 0);
}

const char* GradePictures::starAnimation(int grade, int& sheets)
{
    static const char* const kPrefixes[] = {"1xing", "2xing", "3xing", "4xing", "5xing"};
    // Runs parallel to kPrefixes: grade 5 is entry 3, the prefix 4xing with 2 sheets.
    static const int kSheets[] = {3, 3, 3, 2, 4};
    const char* prefix = pick("star animation", kPrefixes, grade, kFirstGrade);
    // A null prefix means the grade is out of range, so it also guards this index. Unlike the cost
    // lookups, a failure still writes the out parameter, as 0.
    sheets = prefix ? kSheets[grade - kFirstGrade] : 0;
    return prefix;
}

bool GradePictures::enhanceCost(int id, int level, int grade, int& cost)
{
    if (grade < kFirstGrade || grade > kLastGrade || level < 1)
    {
        CCLog("GradePictures: no enhance cost for grade %d at level %d", grade, level);
        return false;
    }
    cost = Helper::getEquipUpdateCost(id, level, grade);
    return true;
}

const char* GradePictures::starStrip(int grade)
{
    static const char* const kPictures[] = {"XJ1.png", "XJ2.png", "XJ3.png", "XJ4.png", "XJ5.png"};
    return pick("star strip", kPictures, grade, kFirstGrade);
}

bool GradePictures::awakeningCost(int grade, int stage, int& souls)
{
    constexpr int kStages = 10;
    // One row per grade, one column per stage being left: grade 4 at stage 2 reads row 2, column
    // 2, which is 60.
    static const int kSouls[kLastGrade - kFirstGrade + 1][kStages] = {
        {6, 15, 30, 45, 60, 75, 90, 105, 120, 135},
        {15, 35, 45, 60, 75, 90, 105, 120, 135, 150},
        {30, 45, 60, 75, 90, 105, 120, 135, 150, 165},
        {45, 60, 75, 90, 105, 120, 135, 150, 165, 180},
        {75, 90, 105, 120, 135, 150, 165, 180, 195, 210},
    };
    if (grade < kFirstGrade || grade > kLastGrade || stage < 0 || stage >= kStages)
    {
        CCLog("GradePictures: no awakening cost for grade %d at stage %d", grade, stage);
        return false;
    }
    souls = kSouls[grade - kFirstGrade][stage];
    return true;
}

bool GradePictures::recruitCost(int grade, int& souls)
{
    static const int kSouls[kLastGrade - kFirstGrade + 1] = {1, 6, 15, 30, 50};
    if (grade < kFirstGrade || grade > kLastGrade)
    {
        CCLog("GradePictures: no recruit cost for grade %d", grade);
        return false;
    }
    souls = kSouls[grade - kFirstGrade];
    return true;
}

int GradePictures::awakeningPotential(int stage)
{
    // Entry 0 belongs to stage 1, so stage 10 reads the last entry. Stage 0 gives 0 without a log
    // line.
    static const int kPotential[] = {25, 50, 100, 200, 400, 800, 1600, 3200, 6400, 112775};
    constexpr int kStages = static_cast<int>(sizeof(kPotential) / sizeof(kPotential[0]));
    return stage >= 1 && stage <= kStages ? kPotential[stage - 1] : 0;
}

const char* GradePictures::slotValuePicture(int slot)
{
    // The same pictures as enhanceKindPicture, reached by slot: slot 4 matches kind 1, slot 7 kind
    // 4.
    static const char* const kPictures[] = {"Gy81.png", "Gy82.png", "Gy83.png", "Gy80.png"};
    return pick("slot value", kPictures, slot, kFirstWeaponSlot);
}

int GradePictures::starCount(int grade)
{
    // Grades 0 and 1 pass here although the picture tables start at 2.
    if (grade < 0 || grade > kMostStars)
    {
        CCLog("GradePictures: no stars for grade %d", grade);
        return 0;
    }
    return grade;
}

bool GradePictures::altarHeroExp(int grade, int& exp)
{
    // Sized by its entries, not by the grade constants, so the range test below must stay in step
    // with it. Grade 4 gives 27.
    static const int kExp[] = {1, 6, 27, 72, 150};
    if (grade < kFirstGrade || grade > kLastGrade)
    {
        CCLog("GradePictures: no altar hero experience for grade %d", grade);
        return false;
    }
    exp = kExp[grade - kFirstGrade];
    return true;
}

bool GradePictures::altarSoulExp(int grade, int& exp)
{
    static const int kExp[] = {1, 2, 3, 4, 5};
    if (grade < kFirstGrade || grade > kLastGrade)
    {
        CCLog("GradePictures: no altar soul experience for grade %d", grade);
        return false;
    }
    exp = kExp[grade - kFirstGrade];
    return true;
}
