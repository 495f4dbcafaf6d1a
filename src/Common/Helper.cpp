/*
 * Computes the game's experience, cost, reward and slot numbers, and adds small text, image,
 * animation and sharing helpers. Hero and altar rows come from loaded tables and skill thresholds
 * from the arrays below; a missing row ends a walk or leads to a fixed fallback. The level lookups
 * climb from the lowest level until the next threshold exceeds the experience. Position codes are
 * split into a hero and a slot before an item or skill is attached. Sharing calls go through
 * shareService(), and their outcomes reach the two free callbacks at the end, which inform the
 * server through Client.
 */
#include "Common/Helper.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "Common/ResManager.h"
#include "Common/SocialShare.h"
#include "Common/StringManager.h"
#include "Editor/Armature/CCArmature.h"
#include "Editor/Armature/animation/CCArmatureAnimation.h"
#include "Editor/Armature/utils/CCArmatureDataManager.h"
#include "Editor/GUI/UIWidget.h"
#include "network/Client.h"
#include "network/MD5.h"
#include "sprite_nodes/CCSprite.h"

#include "Game/Record/CDataManager.h"
#include "Game/Record/Defence.h"
#include "Game/Record/GameEnable.h"
#include "Game/Record/Hero.h"
#include "Game/Record/Horse.h"
#include "Game/Record/Ornament.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/SLayer/ToastLayer.h"
#include "Game/Record/RecordMath.h"
#include "Game/Record/Skill.h"
#include "Game/Record/Weapon.h"
#include "platform/CCCommon.h"
#include "xml/XmlHeroExp.h"

namespace {

// These texts are passed to CCLog as printf formats, so the number and order of their "%d" must
// match the arguments at each call.
const char* const kNoFirstHeroLevel = "Helper: hero_exp.xml has no level 1, the hero stays at level 1";
const char* const kHeroStarBelowCurve = "Helper: a hero of star %d has no experience curve, its level follows star %d";
const char* const kPastLastAltarLevel = "Helper: altar experience %d passes the last altar level %d";
const char* const kNoChapter = "Helper: stage %d has no chapter, the next stage is taken as %d";
const char* const kSkillLevelClamped = "Helper: skill level %d is outside 1 to %d, %d is used";
const char* const kCostOutOfRange = "Helper: the upgrade cost of %d at level %d is out of range";

const int kPlayerCurveSplit = 30;
const int kHighestPlayerLevel = 60;
const int kHighestHeroLevel = 180;
// Below this star every threshold is zero and any experience would reach the top level.
const int kLowestHeroStar = 2;
// A chapter takes one hundred ids: base + 1 is the chapter itself and base + 2 its first stage, so
// 101 is a chapter and 102 a stage.
const int kStagesPerChapter = 100;
const int kFirstStage = 2;
// The first stage of the next chapter, counted from the chapter base t / 100 x 100.
const int kNextChapterFirstStage = 102;
const int kCostSplitLevel = 70;
// The thousands of an equipment id give its kind: 3017 / 1000 = 3, which getEquipTypeByID() turns
// into 2, armour.
const int kKindSpan = 1000;
const int kSlotsPerHero = 4;

// The hero level threshold adds the single-precision 0.0001 widened to double.
const double kHeroLevelEpsilon = static_cast<double>(0.0001f);
// Multiplied by star - 1, so star 5 gives exactly 1 and needs the plain table value, while star 3
// needs half of it.
const double kHeroLevelStarFactor = 0.25;
const float kEquipStarFactor = 0.25f;
const float kArmourCostFactor = 0.8f;

const int kSecondsPerHour = 3600;
const int kSecondsPerMinute = 60;

// In UTF-8 a byte whose top two bits are 10 continues a character; the mask keeps just those two
// bits.
const int kContinuationMask = 0xC0;
const int kContinuationBits = 0x80;

// Frame images by grade band of five: S_wk7 for 1-5 up to S_wk11 for 21-25.
const int kGradesPerFrame = 5;
const int kFirstFrameImage = 7;
const int kLastFramedGrade = 25;

// Digit images run from ZJM42 for 0 down to ZJM33 for 9.
const int kZeroDigitImage = 42;
const int kDigitGap = 2;

// Loop arguments for playByIndex(): 1 repeats the animation, -1 leaves the choice to the exported
// data.
const int kPlayForever = 1;
const int kPlayAsExported = -1;
const int kPlayEasing = 10000;

const char* const kShareImageKey = "A572";
const char* const kShareDoneTextKey = "A430";
const char* const kAuthFailedTextKey = "A276";

// Set-up of the service for one call: the key and target URL are settings, never logged.
SocialShare* shareService()
{
    // getenv gives null for a setting that is not there, hence the replacement by an empty text
    // before open(). The service is opened again on every call, so a caller needs no set-up of its
    // own.
    const char* key = std::getenv(SocialShare::kShareKeySetting);
    SocialShare* service = SocialShare::getInstance();
    service->open(key ? key : "");
    return service;
}

void showFadingToast(const char* key)
{
    ToastLayer::show(StringManager::GetSingletonPtr()->GetString(key), true);
}

engine2d::CCSprite* digitSprite(int digit)
{
    char name[32];
    // The image numbers run against the digits: digit 3 is 42 - 3, "ZJM39.png".
    std::snprintf(name, sizeof(name), "ZJM%d.png", kZeroDigitImage - digit);
    return engine2d::CCSprite::create(ResManager::GetSingletonPtr()->GetImagePath(name));
}

// Local date and time to the millisecond: "YYYYmmddHHMMSSmmm".
std::string preciseLocalTime()
{
    // Seconds and milliseconds are both taken from this one reading; two readings could straddle a
    // second and pair the wrong halves.
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const long long millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[32];
    const size_t length = std::strftime(text, sizeof(text), "%Y%m%d%H%M%S", &local);
    // Written over the terminator strftime left after 14 characters. Padding to three digits keeps
    // the width fixed, so 7 ms becomes "007"; the 17 characters and their terminator fit the
    // buffer.
    std::snprintf(text + length, sizeof(text) - length, "%03lld", millis);
    return text;
}

// May be null, which is why the table lookups below test the result before using it.
const CDataManager* tables()
{
    return CDataManager::Instance();
}

} // namespace

bool Helper::need_to_sync_data = false;

// Entry i is the total for level i + 1, and the leading 0 makes level 1 free. The values must
// ascend, as getSkillLevelByExp() stops at the first one above the experience. The digit in a name
// is not the star: skillTable() uses _2 for stars 2 and 3, _3 for 4, _4 for 5 and _5 for 6. A
// changed length must be changed there too.
const int Helper::SKILL_UPDATE_EXP_2[7] = {0, 4, 12, 28, 60, 124, 252};
const int Helper::SKILL_UPDATE_EXP_3[8] = {0, 6, 18, 42, 90, 186, 378, 1146};
const int Helper::SKILL_UPDATE_EXP_4[9] = {0, 8, 24, 56, 120, 248, 504, 1528, 22008};
const int Helper::SKILL_UPDATE_EXP_5[10] = {0, 12, 36, 84, 180, 372, 756, 2292, 33012, 94452};

// Two quadratic curves meet after level 30: level 30 gives 30 x 253 + 110 = 7700 and level 31
// gives 31 x 1585 - 30000 = 19135.
int Helper::getTotalExpForPlayer(int level)
{
    if (level >= 1 && level <= kPlayerCurveSplit)
    {
        return level * (8 * level + 13) + 110;
    }
    if (level > kPlayerCurveSplit && level <= kHighestPlayerLevel)
    {
        return level * (50 * level + 35) - 30000;
    }
    return 0;
}

int Helper::getAllLeveExpForPlayer(int level)
{
    // Levels past the curve add nothing.
    const int last = std::min(level, kHighestPlayerLevel);
    // A level of 0 or less never enters the loop and leaves the sum at 0.
    int sum = 0;
    for (int i = 1; i <= last; ++i)
    {
        sum += getTotalExpForPlayer(i);
    }
    return sum;
}

int Helper::getTotalExpForHero(int level)
{
    const st_hero_exp* entry = XmlHeroExp::getInstance()->getExpInfoByLevel(level);
    return entry ? entry->exp : 0;
}

// Climbs one level at a time and compares the experience with the star-scaled total of the next
// level. The answer is the level of the last row passed, so a table that ends early caps the hero
// at its last row.
int Helper::getHeroLevelByExp(int exp, int star)
{
    if (star < kLowestHeroStar)
    {
        engine2d::CCLog(kHeroStarBelowCurve, star, kLowestHeroStar);
        star = kLowestHeroStar;
    }
    const XmlHeroExp* table = XmlHeroExp::getInstance();
    const st_hero_exp* current = table->getExpInfoByLevel(1);
    if (!current)
    {
        engine2d::CCLog(kNoFirstHeroLevel);
        return 1;
    }
    for (int level = 1;; ++level)
    {
        const st_hero_exp* next = table->getExpInfoByLevel(level + 1);
        if (!next)
        {
            return current->level;
        }
        // The product is taken in 64 bits: table values are outside input and must not
        // overflow into a wrong level.
        const double product = static_cast<double>(static_cast<int64_t>(next->exp) * (static_cast<int64_t>(star) - 1));
        // With star 3 and a table value of 101 the product is 202, a quarter of it 50.5, and the
        // cast cuts it to 50. The test below is strict, so exactly 50 experience already reaches
        // that level.
        const int64_t threshold = static_cast<int64_t>(product * kHeroLevelStarFactor + kHeroLevelEpsilon);
        if (threshold > exp)
        {
            return current->level;
        }
        // At level 179 the threshold of 180 has just been passed, so the top level is returned
        // without asking for a row 181.
        if (level + 2 > kHighestHeroLevel)
        {
            return kHighestHeroLevel;
        }
        current = next;
    }
}

// Level 1 adds no growth: base 100, level 11, growth 5 and extra 20 give 100 + 50 + 20 = 170. The
// sum is built in 64 bits and saturated, so extreme values cannot wrap to the other sign.
int Helper::heroStat(int base, int level, int growth, int extra)
{
    return RecordMath::Saturate(static_cast<int64_t>(base) + (static_cast<int64_t>(level) - 1) * growth + extra);
}

int Helper::heroHp(int base, int level, int growth, int extra)
{
    return heroStat(base, level, growth, extra);
}

int Helper::heroAttack(int base, int level, int growth, int extra)
{
    return heroStat(base, level, growth, extra);
}

int Helper::heroDefense(int base, int level, int growth, int extra)
{
    return heroStat(base, level, growth, extra);
}

int Helper::heroForce(int base, int level, int growth, int extra)
{
    return heroStat(base, level, growth, extra);
}

int Helper::getEquipTypeByID(int id)
{
    switch (id / kKindSpan)
    {
    case 2: return 1;
    case 3: return 2;
    case 4: return 3;
    case 5: return 4;
    default: return 0;
    }
}

unsigned int Helper::getEquipMaxLevel(unsigned int playerLevel)
{
    return 3 * playerLevel;
}

unsigned int Helper::getHeroMaxLevel(unsigned int playerLevel)
{
    return 3 * playerLevel;
}

// The base cost is level x (25 x level + 80) up to level 70 and level x (500 x level + 250) above:
// 128100 at level 70, 2538250 at 71. Kinds 2 to 5 are then scaled by star, and kinds 3 and 5 once
// more by 0.8. Level 10 at star 3 has base 3300, so a weapon comes to 1650 and armour to 1320.
int Helper::getEquipUpdateCost(int id, int level, int star)
{
    const int64_t n = level;
    const int64_t c = n <= kCostSplitLevel ? 25 * n + 80 : 500 * n + 250;
    // Levels come from server replies: a cost beyond int32 is logged and saturated.
    const double wideBase = static_cast<double>(n) * static_cast<double>(c);
    // Tested in double because for the largest levels the product passes even 64 bits. The integer
    // multiplication below runs only once the result is known to fit an int.
    if (wideBase > INT_MAX || wideBase < INT_MIN)
    {
        engine2d::CCLog(kCostOutOfRange, id, level);
        return wideBase > 0 ? INT_MAX : INT_MIN;
    }
    const int base = static_cast<int>(n * c);
    const float starred = static_cast<float>(static_cast<int64_t>(star) - 1) * kEquipStarFactor * static_cast<float>(base);
    switch (id / kKindSpan)
    {
    case 2:
    case 4: return RecordMath::Cut(starred);
    case 3:
    case 5:
    {
        const float reduced = starred * kArmourCostFactor;
        return RecordMath::Cut(reduced);
    }
    // An id of another kind pays the base cost, and its star has no influence.
    default: return base;
    }
}

// topLevel is both the highest level and the length of the returned array, so valid indexes are 0
// to topLevel - 1. It is set to 0 together with the null result, and callers must test for null
// before indexing.
const int* Helper::skillTable(int star, int& topLevel)
{
    switch (star)
    {
    case 2:
    case 3: topLevel = 7; return SKILL_UPDATE_EXP_2;
    case 4: topLevel = 8; return SKILL_UPDATE_EXP_3;
    case 5: topLevel = 9; return SKILL_UPDATE_EXP_4;
    case 6: topLevel = 10; return SKILL_UPDATE_EXP_5;
    default: topLevel = 0; return nullptr;
    }
}

int Helper::getExpForSkillLevel(int level, int star)
{
    int top = 0;
    const int* table = skillTable(star, top);
    if (!table)
    {
        return 0;
    }
    // Only a level below 1 is logged here; one above the top quietly takes the last entry.
    // getExpForSkill() logs both cases.
    if (level < 1)
    {
        engine2d::CCLog(kSkillLevelClamped, level, top, 1);
        return table[0];
    }
    return table[std::min(level, top) - 1];
}

int Helper::getSkillLevelByExp(float exp, int star)
{
    int top = 0;
    const int* table = skillTable(star, top);
    if (!table)
    {
        return 1;
    }
    // table[i] is where level i + 1 begins, so an amount below it belongs to level i. At star 4,
    // 17 is not below 6 but is below 18, giving level 2; 18 itself gives level 3.
    for (int i = 1; i < top; ++i)
    {
        if (exp < static_cast<float>(table[i]))
        {
            return i;
        }
    }
    return top;
}

int Helper::getExpForSkill(int level, int star)
{
    int top = 0;
    const int* table = skillTable(star, top);
    if (!table)
    {
        return 0;
    }
    // skillTable() returns a top of at least 7 with a non-null table, so the bounds of the clamp
    // are in order.
    const int held = std::clamp(level, 1, top);
    if (held != level)
    {
        engine2d::CCLog(kSkillLevelClamped, level, top, held);
    }
    return table[held - 1];
}

// Altar rows hold the need of one level, not a running total, so each is subtracted in turn. With
// needs of 100 and 200, an experience of 250 leaves 150 after level 0 and falls below zero at
// level 1: the result is level 1 with 150 within. Exactly 100 gives level 1 with 0. Both callers
// deal with negative experience beforehand.
void Helper::walkAltar(int exp, int& level, int& within)
{
    int64_t rest = exp;
    int64_t lastNeed = 0;
    for (int current = 0;; ++current)
    {
        const cLevelExpItem* row = tables() ? tables()->GetAltar(current) : nullptr;
        if (!row)
        {
            // Past the end of the table the altar stays at its last level.
            level = std::max(current - 1, 0);
            // The last row was already subtracted, so its need is added back to count from the
            // start of the last level. With needs of 100 and 200, an experience of 350 ends at
            // level 1 with 50 + 200 = 250. Without any table this gives level 0 and the whole
            // experience.
            within = RecordMath::Saturate(rest + lastNeed);
            engine2d::CCLog(kPastLastAltarLevel, exp, level);
            return;
        }
        rest -= row->exp;
        if (rest < 0)
        {
            level = current;
            within = RecordMath::Saturate(rest + row->exp);
            return;
        }
        lastNeed = row->exp;
    }
}

int Helper::getAltarLevel(int exp)
{
    if (exp < 0)
    {
        return -1;
    }
    int level = 0;
    int within = 0;
    walkAltar(exp, level, within);
    return level;
}

int Helper::getAlterCurrentExp(int exp)
{
    if (exp < 0)
    {
        return exp;
    }
    int level = 0;
    int within = 0;
    walkAltar(exp, level, within);
    return within;
}

int Helper::getAlterLevelExp(int level)
{
    const cLevelExpItem* row = tables() ? tables()->GetAltar(level) : nullptr;
    return row ? row->exp : 0;
}

// The reward jumps at the split: level 30 gives 2 x 30 x 31 = 1860, level 31 gives 31 x 3150 =
// 97650.
int Helper::getCoinByLeve(int level)
{
    if (level >= 1 && level <= kPlayerCurveSplit)
    {
        return 2 * level * (level + 1);
    }
    if (level > kPlayerCurveSplit && level <= kHighestPlayerLevel)
    {
        return level * (100 * level + 50);
    }
    return 0;
}

// Codes come from server replies: the arithmetic is 64-bit so no code overflows.
int Helper::getHeroPositionByEquipPosition(int position)
{
    // Codes 1 to 4 give hero 1 and code 5 gives 4 / 4 + 1 = 2. Zero needs its own case: (0 - 1) /
    // 4 truncates to 0, and an unequipped item would count as hero 1's.
    return position == 0 ? 0 : static_cast<int>((static_cast<int64_t>(position) - 1) / kSlotsPerHero + 1);
}

// The item must not be null. The code picks the hero and the slot, and the cast then checks that
// the object really is of that slot's kind; on a mismatch the hero is left unchanged.
void Helper::addEquipToHero(Equipment* item)
{
    const int position = item->getPosition();
    Hero* hero = PlayerRecord::GetSingletonPtr()->getHeroByPosition(getHeroPositionByEquipPosition(position));
    if (!hero || position < 1)
    {
        return;
    }
    switch (position % kSlotsPerHero)
    {
    case 1:
        if (Weapon* weapon = dynamic_cast<Weapon*>(item))
        {
            hero->SetWeapon(weapon);
        }
        break;
    case 2:
        if (Defence* armour = dynamic_cast<Defence*>(item))
        {
            hero->SetDefence(armour);
        }
        break;
    case 3:
        if (Horse* horse = dynamic_cast<Horse*>(item))
        {
            hero->SetHorse(horse);
        }
        break;
    // The fourth slot has remainder 0: code 8 is the ornament of hero 2.
    default:
        if (Ornament* ornament = dynamic_cast<Ornament*>(item))
        {
            hero->SetOrnament(ornament);
        }
        break;
    }
}

void Helper::addSkillToHero(Skill* skill)
{
    const int position = skill->getPosition();
    // This must come before the hero lookup, as getHeroPositionBySkillPosition() returns 1 for
    // code 0 and an unequipped skill would land on the first hero.
    if (position < 1)
    {
        return;
    }
    Hero* hero = PlayerRecord::GetSingletonPtr()->getHeroByPosition(getHeroPositionBySkillPosition(position));
    if (hero)
    {
        hero->SetSkill(skill, getSkillPosition(position), true);
    }
}

int Helper::getTeamMaxNumberByLevel(unsigned int)
{
    return GameEnable::Instance()->GetHeroSlotNum();
}

int Helper::getSkillPosition(int position)
{
    // Codes start at 1 and slots at 0, hence the subtraction: code 6 is slot 5 % 4 = 1, on hero 2.
    return position < 1 ? -1 : (position - 1) % kSlotsPerHero;
}

int Helper::getHeroPositionBySkillPosition(int position)
{
    return static_cast<int>((static_cast<int64_t>(position) - 1) / kSlotsPerHero + 1);
}

// Inside a chapter the next stage is the id plus one; after the chapter's last stage it skips to
// the next chapter's first. If 120 ends its chapter, the result is 100 + 102 = 202.
int Helper::getNextTaskByTaskType(int stageId)
{
    if (stageId == 0)
    {
        return kFirstStage;
    }
    // Stage ids come from server replies and the table: the last ids saturate.
    const int64_t chapterBase = stageId / kStagesPerChapter * kStagesPerChapter;
    const int next = RecordMath::Saturate(static_cast<int64_t>(stageId) + 1);
    const cLevelItem* chapter = tables() ? tables()->GetLevel(static_cast<int>(chapterBase + 1)) : nullptr;
    if (!chapter)
    {
        engine2d::CCLog(kNoChapter, stageId, next);
        return next;
    }
    // The empty test protects back(), which may not be called on an empty list.
    if (!chapter->stages.empty() && chapter->stages.back().id == stageId)
    {
        return RecordMath::Saturate(chapterBase + kNextChapterFirstStage);
    }
    return next;
}

int Helper::getBigLevelByTaskType(int stageId)
{
    // Stage 345 gives 345 - 45 + 1 = 301, the same id getNextTaskByTaskType() looks its chapter up
    // by.
    return stageId - stageId % kStagesPerChapter + 1;
}

int Helper::getTimeString(int seconds, char* text, size_t size)
{
    int hours = 0;
    int minutes = 0;
    int rest = 0;
    getTimeValue(seconds, hours, minutes, rest);
    if (text && size > 0)
    {
        std::snprintf(text, size, "%02d:%02d:%02d", hours, minutes, rest);
    }
    return 1;
}

int Helper::getTimeValue(int seconds, int& hours, int& minutes, int& secondsOut)
{
    // The remainder is taken before the minutes are: 3725 gives 1 hour, 125 / 60 = 2 minutes and 5
    // seconds.
    hours = seconds / kSecondsPerHour;
    minutes = seconds % kSecondsPerHour / kSecondsPerMinute;
    secondsOut = seconds % kSecondsPerMinute;
    return 1;
}

// Splitting "a,,b," at "," gives "a", "" and "b": the empty piece in the middle stays, the one
// after the last separator is dropped. The returned count is the size of the output, so entries
// already in it would be counted as well.
int Helper::str_split(const std::string& source, const std::string& separator, std::vector<std::string>& output)
{
    assert(output.empty());
    // Searching for an empty text succeeds at once without moving forward, so the loop below would
    // never end.
    if (separator.empty())
    {
        if (!source.empty())
        {
            output.push_back(source);
        }
        return static_cast<int>(output.size());
    }
    size_t start = 0;
    for (size_t found = source.find(separator); found != std::string::npos; found = source.find(separator, start))
    {
        output.push_back(source.substr(start, found - start));
        start = found + separator.size();
    }
    if (start < source.size())
    {
        output.push_back(source.substr(start));
    }
    return static_cast<int>(output.size());
}

int Helper::_calcCharCount(const char* text)
{
    int count = 0;
    // A null text counts as 0. A three-byte character has one leading byte and two continuation
    // bytes, so it adds one.
    for (const char* c = text; c && *c; ++c)
    {
        if ((static_cast<unsigned char>(*c) & kContinuationMask) != kContinuationBits)
        {
            ++count;
        }
    }
    return count;
}

const char* Helper::getItemBgByStar(int grade)
{
    int image = kFirstFrameImage;
    if (grade >= 1 && grade <= kLastFramedGrade)
    {
        // Grade 12 gives 7 + 11 / 5 = 9. A grade outside 1 to 25 keeps the first frame, so unlike
        // getFrameNameByStar() this has no null case for an unknown value.
        image += (grade - 1) / kGradesPerFrame;
    }
    char name[32];
    std::snprintf(name, sizeof(name), "S_wk%d.png", image);
    return ResManager::GetSingletonPtr()->GetImagePath(name);
}

const char* Helper::getFrameNameByStar(int star)
{
    // Static, so the returned pointer stays valid after the call. It is a bare image name, not a
    // path.
    static const char* const kFrames[] = {"S_wk7.png", "S_wk8.png", "S_wk9.png", "S_wk10.png", "S_wk11.png"};
    const int kFirstStar = 2;
    const int index = star - kFirstStar;
    if (index < 0 || index >= static_cast<int>(sizeof(kFrames) / sizeof(kFrames[0])))
    {
        return nullptr;
    }
    return kFrames[index];
}

const char* Helper::imagePath(const char* name)
{
    return ResManager::GetSingletonPtr()->GetImagePath(name);
}

const char* Helper::textOf(const char* key)
{
    return StringManager::GetSingletonPtr()->GetString(key);
}

engine2d::CCPoint Helper::centreOf(const engine2d::CCNode* node)
{
    const engine2d::CCSize& size = node->getContentSize();
    return engine2d::CCPoint(size.width / 2, size.height / 2);
}

// The units digit is the root sprite and the higher digits become its children, added from right
// to left. For 305 the root shows 5, then 0 and 3 are placed to its left. Null when the root image
// cannot be made.
engine2d::CCSprite* Helper::GetImgbyNum(int number, float scale, int* width)
{
    engine2d::CCSprite* root = digitSprite(number % 10);
    if (!root)
    {
        return nullptr;
    }
    root->setScale(scale);
    float x = 0;
    for (int rest = number; rest >= 10 || rest <= -10;)
    {
        rest /= 10;
        engine2d::CCSprite* digit = digitSprite(rest % 10);
        if (!digit)
        {
            // rest is already divided, so this goes on to the next digit; a missing image is
            // skipped and takes no room.
            continue;
        }
        // The digit's own width is taken off first because its anchor is its lower left corner.
        // With images 20 wide the children stand at -22 and -44.
        x -= digit->getContentSize().width + kDigitGap;
        digit->setAnchorPoint(engine2d::CCPoint(0, 0));
        digit->setPosition(engine2d::CCPoint(x, 0));
        root->addChild(digit);
    }
    // Children are placed in the root's unscaled space, so the scale is applied here for use
    // outside it. An x of -44 at scale 0.5 gives -22: width receives 22 and the root moves 11 to
    // the right to centre the whole number.
    const float scaled = x * scale;
    if (width)
    {
        *width = static_cast<int>(-scaled);
    }
    root->setPosition(engine2d::CCPoint(-0.5f * scaled, 0));
    return root;
}

engine2d::extension::CCArmature* Helper::playAnimation(engine2d::extension::UIWidget* parent, const char* prefix,
                                                       const char* name, int count, int index, bool loop, bool flip,
                                                       const engine2d::CCPoint& position)
{
    using engine2d::extension::CCArmature;
    if (!parent)
    {
        return nullptr;
    }
    ResManager* paths = ResManager::GetSingletonPtr();
    const std::string base = prefix ? prefix : "";
    // With prefix "fire" and count 2 this registers fire0 and fire1, image and plist, each with
    // the shared fire.ExportJson. It has to happen before create(), which finds the armature by
    // name; a count of 0 relies on an earlier registration.
    for (int i = 0; i < count; ++i)
    {
        const std::string image = paths->GetAnimationPath((base + std::to_string(i) + ".png").c_str());
        const std::string plist = paths->GetAnimationPath((base + std::to_string(i) + ".plist").c_str());
        const std::string config = paths->GetAnimationPath((base + ".ExportJson").c_str());
        engine2d::extension::CCArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(
            image.c_str(), plist.c_str(), config.c_str());
    }
    CCArmature* armature = CCArmature::create(name);
    if (!armature)
    {
        return nullptr;
    }
    armature->getAnimation()->playByIndex(index, -1, -1, loop ? kPlayForever : kPlayAsExported, kPlayEasing);
    armature->setPosition(position);
    if (flip)
    {
        // A negative horizontal scale mirrors the armature about its own origin, so its position
        // is unaffected.
        armature->setScaleX(-1);
    }
    parent->addRenderer(armature, 0);
    return armature;
}

// The number must differ for every purchase, or the pending-order list takes a second paid
// order for the first: the player id, the local time to the millisecond and a count of
// the numbers made in this run.
std::string Helper::haima_create_order()
{
    // The count begins again with each run, so numbers of different runs differ through the id and
    // time, and numbers made within one millisecond through the count.
    static unsigned long long made = 0;
    ++made;
    MD5 digest;
    digest.update(PlayerRecord::GetSingletonPtr()->getID() + preciseLocalTime() + "#" + std::to_string(made));
    return digest.toString();
}

void Helper::shareToWeiBo(int platform, const char* text, const char*)
{
    SocialShare* service = shareService();
    const char* url = std::getenv(SocialShare::kTargetUrlSetting);
    // The target URL is kept by the service rather than passed along, so it must be set before
    // directShare().
    service->setTargetUrl(url ? url : "");
    service->directShare(platform, text ? text : "", StringManager::GetSingletonPtr()->GetString(kShareImageKey),
                         shareCallback);
}

void Helper::authToWeiBo(int platform)
{
    shareService()->authorize(platform, authCallback);
}

void Helper::delAuthToWeiBo(int platform)
{
    shareService()->deleteAuthorization(platform, authCallback);
}

int Helper::isAuthToWeiBo(int platform)
{
    return shareService()->isAuthorized(platform) ? 1 : 0;
}

void shareCallback(int platform, int status, const std::string&)
{
    // Just a finished share is shown and reported to the server; other outcomes end with the log
    // line.
    if (status == SocialShare::kStatusDone)
    {
        showFadingToast(kShareDoneTextKey);
        Client::getInstance()->request_share(1);
    }
    engine2d::CCLog("platform num is : %d.", platform);
}

void authCallback(int, int status, const std::map<std::string, std::string>& data)
{
    if (status == SocialShare::kStatusFailed)
    {
        showFadingToast(kAuthFailedTextKey);
        return;
    }
    // Any status besides failed and done ends here without a message or a change to the record.
    if (status != SocialShare::kStatusDone)
    {
        return;
    }
    engine2d::CCLog("binding to weibo .. ok ..");
    // Map keys are unique, so at most one entry matches. Its value goes to the server and into the
    // local player record, which keeps the two in step.
    for (const auto& entry : data)
    {
        if (entry.first == SocialShare::kUidKey)
        {
            Client::getInstance()->request_set_weibo(entry.second.c_str());
            PlayerRecord::GetSingletonPtr()->setWeibo(entry.second);
        }
    }
}
