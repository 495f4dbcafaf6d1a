#ifndef GAME_RECORD_CEQUIPITEM_H
#define GAME_RECORD_CEQUIPITEM_H

#include <cstdint>

class RecordReader;

// A row of the four equipment tables (21 bytes in the file).
struct cEquipItem
{
    int32_t id;
    int8_t star;
    // Attack of a weapon, defence of armour, life of a horse, power of an ornament, at level 1.
    float baseValue;
    int32_t reserved;
    float growth;
    // The sale price adds the upgrade cost of the item to this.
    int32_t sellPrice;

    static bool ReadFields(RecordReader& in, cEquipItem& row);
    static int StarOf(const cEquipItem& row) { return row.star; }
};

#endif
