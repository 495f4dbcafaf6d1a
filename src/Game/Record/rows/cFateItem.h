#ifndef GAME_RECORD_CFATEITEM_H
#define GAME_RECORD_CFATEITEM_H

#include <cstdint>

class RecordReader;

// A row of "fate.bin" (22 to 46 bytes in the file): a bond of a hero with other heroes,
// items or skills. Its name is the string key "V_" + id.
struct cFateItem
{
    static const int kMaxConditions = 7;

    int32_t id;
    int32_t heroId;
    int32_t reserved;
    // 0 heroes, 1 equipment, 2 skill: what the condition ids name.
    int8_t conditionKind;
    // 0 life, 1 power, 2 attack, 3 defence.
    int8_t bonusStat;
    // Percent of the stat.
    int32_t bonus;
    int32_t conditionIds[kMaxConditions];
    int32_t conditionCount;

    static bool ReadFields(RecordReader& in, cFateItem& row);
};

#endif
