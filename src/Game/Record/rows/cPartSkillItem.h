#ifndef GAME_RECORD_CPARTSKILLITEM_H
#define GAME_RECORD_CPARTSKILLITEM_H

#include <cstdint>

class RecordReader;

// A row of "partskill.bin" (17 bytes in the file): a fragment of a passive skill.
struct cPartSkillItem
{
    int32_t id;
    int32_t reserved;
    // How many different fragments the passive skill needs.
    int8_t needed;
    int32_t skillId;
    // The fragment's small image is "CZ" + (icon + 16) + ".png".
    int32_t icon;

    static bool ReadFields(RecordReader& in, cPartSkillItem& row);
};

#endif
