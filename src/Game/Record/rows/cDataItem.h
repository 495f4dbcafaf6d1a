#ifndef GAME_RECORD_CDATAITEM_H
#define GAME_RECORD_CDATAITEM_H

#include <cstdint>

// The head every record of "level.bin" starts with: an id and a stage number, 0 for a
// chapter.
struct cDataItem
{
    int32_t id = 0;
    int8_t stageNumber = 0;
};

#endif
