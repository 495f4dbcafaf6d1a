#ifndef GAME_RECORD_SUBLEVEL_H
#define GAME_RECORD_SUBLEVEL_H

#include <cstdint>

// One stage of a campaign chapter (29 to 69 bytes in "level.bin").
struct subLevel
{
    static const int kMaxDrops = 4;
    static const int kMaxSeconds = 8;
    static const int32_t kNoId = -1;

    int32_t id = 0;
    // The 1-based position in the chapter.
    int8_t stageNumber = 0;
    // Experience each hero of the line-up gains for a win.
    int32_t exp = 0;
    // Coins the player gains for a win.
    int32_t coin = 0;
    // Attempts allowed.
    int32_t times = 0;
    // Items shown as possible drops.
    int32_t dropIds[kMaxDrops] = {kNoId, kNoId, kNoId, kNoId};
    int32_t dropCount = 0;
    int32_t secondIds[kMaxSeconds] = {kNoId, kNoId, kNoId, kNoId, kNoId, kNoId, kNoId, kNoId};
    int32_t secondCount = 0;
    // The number of the record in the file, from 1; it numbers the stage's text keys.
    int32_t runningNumber = 0;
    int32_t recommendedLevel = 0;
};

#endif
