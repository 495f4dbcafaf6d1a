#ifndef GAME_RECORD_CSKILLITEM_H
#define GAME_RECORD_CSKILLITEM_H

#include <cstdint>

class RecordReader;

// A row of "skill.bin" (21 bytes in the file).
struct cSkillItem
{
    int32_t id;
    int8_t star;
    // 7000 single-target attack, 7001 group attack, 7002-7005 a percentage added to
    // attack, defence, life or power.
    int32_t type;
    float baseValue;
    float growth;
    // What a skill of this row gives when it is consumed to train another skill.
    float feedExp;

    static bool ReadFields(RecordReader& in, cSkillItem& row);
    static int StarOf(const cSkillItem& row) { return row.star; }
};

#endif
