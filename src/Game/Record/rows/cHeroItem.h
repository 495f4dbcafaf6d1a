#ifndef GAME_RECORD_CHEROITEM_H
#define GAME_RECORD_CHEROITEM_H

#include <cstdint>

class RecordReader;

// A row of "hero.bin" (46 bytes in the file): a hero's level-1 values and their growth.
struct cHeroItem
{
    int32_t id;
    int8_t star;
    int8_t country;
    int32_t life;
    int32_t power;
    int32_t attack;
    int32_t defence;
    float lifeGrowth;
    float powerGrowth;
    float attackGrowth;
    float defenceGrowth;
    // The hero's own skill, put in its first skill slot.
    int32_t skillId;
    // 0 when none; only heroes with a positive value are offered by the script hero choice.
    int32_t linkedId;

    static bool ReadFields(RecordReader& in, cHeroItem& row);
    static int StarOf(const cHeroItem& row) { return row.star; }
};

#endif
