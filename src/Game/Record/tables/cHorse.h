/*
 * Uses the common equipment row, so a row from GetItem is cast to cEquipItem.
 */
#ifndef GAME_RECORD_CHORSE_H
#define GAME_RECORD_CHORSE_H

#include "Game/Record/tables/cData.h"
#include "Game/Record/rows/cEquipItem.h"

// "horse.bin": horses, ids 4000-4999.
class cHorse : public cData
{
public:
    int Read(const char* path) override;
    int GetType() const override;
};

#endif
