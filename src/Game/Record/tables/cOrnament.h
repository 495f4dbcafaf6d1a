/*
 * Differs from the other equipment tables in its type number, not in its rows.
 */
#ifndef GAME_RECORD_CORNAMENT_H
#define GAME_RECORD_CORNAMENT_H

#include "Game/Record/tables/cData.h"
#include "Game/Record/rows/cEquipItem.h"

// "ornament.bin": ornaments, ids 5000-5999.
class cOrnament : public cData
{
public:
    int Read(const char* path) override;
    int GetType() const override;
};

#endif
