#ifndef TOOLS_RESOURCES_WRITERS_DESIGNROWS_H
#define TOOLS_RESOURCES_WRITERS_DESIGNROWS_H

#include <cstdint>
#include <vector>

namespace resgen {

// One record of each binary design table, field for field as the file holds it.

struct HeroRow
{
    int32_t id = 0;
    int star = 0;
    int country = 0;
    int32_t life = 0;
    int32_t power = 0;
    int32_t attack = 0;
    int32_t defence = 0;
    float lifeGrowth = 0;
    float powerGrowth = 0;
    float attackGrowth = 0;
    float defenceGrowth = 0;
    int32_t skillId = 0;
    int32_t linkedId = 0;
};

struct SkillRow
{
    int32_t id = 0;
    int star = 0;
    int32_t type = 0;
    float baseValue = 0;
    float growth = 0;
    float feedExp = 0;
};

// Weapons, armour, horses and ornaments share one layout.
struct EquipRow
{
    int32_t id = 0;
    int star = 0;
    float baseValue = 0;
    int32_t reserved = 0;
    float growth = 0;
    int32_t sellPrice = 0;
};

struct ConsumableRow
{
    int32_t id = 0;
    int grade = 0;
    int reserved = 0;
    int32_t effect = 0;
    int32_t reserved2 = 0;
    int32_t reserved3 = 0;
};

struct PartSkillRow
{
    int32_t id = 0;
    int32_t reserved = 0;
    int needed = 0;
    int32_t skillId = 0;
    int32_t icon = 0;
};

struct FateRow
{
    int32_t id = 0;
    int32_t heroId = 0;
    int32_t reserved = 0;
    int conditionKind = 0;
    int bonusStat = 0;
    int32_t bonus = 0;
    std::vector<int32_t> conditionIds; // up to 7
};

struct LevelExpRow
{
    int32_t level = 0;
    int32_t exp = 0;
};

struct StageRow
{
    int32_t id = 0;
    int number = 0; // 1-based position in its chapter; 0 would read as a chapter
    int32_t exp = 0;
    int32_t coin = 0;
    int32_t times = 0;
    std::vector<int32_t> dropIds;   // up to 4
    std::vector<int32_t> secondIds; // up to 8
    int32_t recommendedLevel = 0;
};

} // namespace resgen

#endif
