#ifndef GAME_RECORD_CLEVELEXPITEM_H
#define GAME_RECORD_CLEVELEXPITEM_H

#include <cstdint>

class RecordReader;

// A row of "altar.bin" and "exp.bin" (8 bytes in the file): a level and its experience.
// The id is a copy of the level, the key of the row.
struct cLevelExpItem
{
    int32_t id;
    int32_t level;
    int32_t exp;

    static bool ReadFields(RecordReader& in, cLevelExpItem& row);
};

#endif
