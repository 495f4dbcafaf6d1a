/*
 * Holds equipment rows; GetSItem walks them by star and GetItem finds one by id.
 */
#ifndef GAME_RECORD_CWEAPON_H
#define GAME_RECORD_CWEAPON_H

#include "Game/Record/tables/cData.h"
#include "Game/Record/rows/cEquipItem.h"

// "weapon.bin": weapons, ids 2000-2999.
class cWeapon : public cData
{
public:
    int Read(const char* path) override;
    int GetType() const override;
};

#endif
