#ifndef GAME_RECORD_CCONSUMABLESITEM_H
#define GAME_RECORD_CCONSUMABLESITEM_H

#include <cstdint>

class RecordReader;

// A row of "consumables.bin" (18 bytes in the file): a prop.
struct cConsumablesItem
{
    int32_t id;
    // 1-25; CDataManager::GetStartById turns it into a star.
    int8_t grade;
    int8_t reserved;
    int32_t effect;
    int32_t reserved2;
    int32_t reserved3;

    static bool ReadFields(RecordReader& in, cConsumablesItem& row);
    // The star index of props is ordered by grade.
    static int StarOf(const cConsumablesItem& row) { return row.grade; }
};

#endif
