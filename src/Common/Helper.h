#ifndef GAME_COMMON_HELPER_H
#define GAME_COMMON_HELPER_H

// The game's numeric rules: experience curves, skill experience, hero stats, upgrade costs,
// altar levels, coin rewards, caps by player level, position codes and the succession of
// campaign stages. Arithmetic is on int32 ("/" truncates toward zero) unless a function
// says otherwise; where the game computes in single precision, so does this.
//
// Position codes tie items and skills to heroes: with h the hero's team position (from 1),
// an equipment slot j (1 weapon, 2 armour, 3 horse, 4 ornament) has the code 4 x (h - 1) + j
// and a skill slot s (0-3) the code 4 x (h - 1) + s + 1; 0 means not equipped.
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "cocoa/CCGeometry.h"

namespace engine2d {
class CCNode;
class CCSprite;
namespace extension {
class CCArmature;
class UIWidget;
} // namespace extension
} // namespace engine2d

class Equipment;
class Skill;

class Helper
{
public:
    // Set by the login once the session is open: the player's data is to be synchronised.
    static bool need_to_sync_data;

    // Cumulative experience a skill needs for level i + 1, by skill star: stars 2 and 3,
    // star 4, star 5, star 6.
    static const int SKILL_UPDATE_EXP_2[7];
    static const int SKILL_UPDATE_EXP_3[8];
    static const int SKILL_UPDATE_EXP_4[9];
    static const int SKILL_UPDATE_EXP_5[10];

    // The experience that passes player level L (1-60; 0 for any other level).
    static int getTotalExpForPlayer(int level);
    // The experience of every level up to L together; 0 for L <= 0.
    static int getAllLeveExpForPlayer(int level);
    // The cumulative experience of a hero level in hero_exp.xml; 0 when it is missing.
    static int getTotalExpForHero(int level);
    // The hero level the experience reaches at the star, at most 180.
    static int getHeroLevelByExp(int exp, int star);

    // base + (level - 1) x growth + extra, for each of the four stats.
    static int heroHp(int base, int level, int growth, int extra);
    static int heroAttack(int base, int level, int growth, int extra);
    static int heroDefense(int base, int level, int growth, int extra);
    static int heroForce(int base, int level, int growth, int extra);

    // 1 weapon, 2 armour, 3 horse, 4 ornament; 0 for an id of no equipment kind.
    static int getEquipTypeByID(int id);
    static unsigned int getEquipMaxLevel(unsigned int playerLevel);
    static unsigned int getHeroMaxLevel(unsigned int playerLevel);
    // The coins an upgrade to the level costs; in single precision for equipment.
    static int getEquipUpdateCost(int id, int level, int star);

    // The cumulative experience of the skill level at the star; the last value above the
    // top level; 0 for a star outside 2-6.
    static int getExpForSkillLevel(int level, int star);
    // The skill level the experience reaches, compared in single precision; 1 for a star
    // outside 2-6.
    static int getSkillLevelByExp(float exp, int star);
    // The star's table value of the level, the level held within 1 and the top level; 0 for
    // a star outside 2-6.
    static int getExpForSkill(int level, int star);

    // The altar level of the altar experience (levels from 0); -1 for a negative one.
    static int getAltarLevel(int exp);
    // The experience within the current altar level; a negative argument itself.
    static int getAlterCurrentExp(int exp);
    // The experience the altar level needs.
    static int getAlterLevelExp(int level);

    // The coins of level L (1-60; 0 for any other level).
    static int getCoinByLeve(int level);

    static int getHeroPositionByEquipPosition(int position);
    // Put an item or a skill into the slot of the line-up hero its position code names;
    // an unequipped one (code below 1), or one whose hero or slot kind does not match,
    // stays where it is.
    static void addEquipToHero(Equipment* item);
    static void addSkillToHero(Skill* skill);
    // The line-up's hero slots at the player's current level (the level given is not used).
    static int getTeamMaxNumberByLevel(unsigned int playerLevel);
    // The skill slot (0-3) of a skill position code; -1 below 1.
    static int getSkillPosition(int position);
    static int getHeroPositionBySkillPosition(int position);

    // The stage after the stage (0: none cleared yet gives the first stage, 2).
    static int getNextTaskByTaskType(int stageId);
    // The id of the stage's chapter.
    static int getBigLevelByTaskType(int stageId);

    // "hh:mm:ss" of the seconds into the buffer (hours not limited to two digits, the text cut
    // to the buffer's size); returns 1.
    static int getTimeString(int seconds, char* text, size_t size);
    static int getTimeValue(int seconds, int& hours, int& minutes, int& secondsOut);
    // Every piece before a separator, empty ones included, then the rest when it is not
    // empty; an empty separator gives the source as one piece. The output must be empty.
    static int str_split(const std::string& source, const std::string& separator, std::vector<std::string>& output);
    // UTF-8 characters: the bytes that are not continuation bytes.
    static int _calcCharCount(const char* text);
    // The item frame image of a grade.
    static const char* getItemBgByStar(int grade);
    // The frame image name of an item's star (2 to 6), or null for a star without one.
    static const char* getFrameNameByStar(int star);
    static const char* imagePath(const char* name);
    static const char* textOf(const char* key);
    static engine2d::CCPoint centreOf(const engine2d::CCNode* node);
    // The number in digit images, centred on the parent point; the scaled width of the
    // digits left of the units digit goes to width when it is given.
    static engine2d::CCSprite* GetImgbyNum(int number, float scale, int* width);
    // Registers count file pairs of the armature, creates it and plays the animation on the
    // widget's renderer; null without a parent.
    static engine2d::extension::CCArmature* playAnimation(engine2d::extension::UIWidget* parent, const char* prefix,
                                                          const char* name, int count, int index, bool loop, bool flip,
                                                          const engine2d::CCPoint& position);
    // A recharge bill number: 32 lower-case hex digits, different for every call of a run.
    static std::string haima_create_order();

    static void shareToWeiBo(int platform, const char* text, const char* unused);
    static void authToWeiBo(int platform);
    static void delAuthToWeiBo(int platform);
    static int isAuthToWeiBo(int platform);

private:
    // The star's table and its length; null for a star outside 2-6.
    static const int* skillTable(int star, int& topLevel);
    // The level the altar experience reaches and the experience within it.
    static void walkAltar(int exp, int& level, int& within);
    static int heroStat(int base, int level, int growth, int extra);
};

// The social-share answers.
void shareCallback(int platform, int status, const std::string& message);
void authCallback(int platform, int status, const std::map<std::string, std::string>& data);

#endif
