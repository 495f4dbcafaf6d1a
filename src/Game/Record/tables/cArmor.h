/*
 * Shares its row type with weapons, horses and ornaments; GetType tells the tables apart.
 */
#ifndef GAME_RECORD_CARMOR_H
#define GAME_RECORD_CARMOR_H

#include "Game/Record/tables/cData.h"
#include "Game/Record/rows/cEquipItem.h"

// "armor.bin": armour, ids 3000-3999.
class cArmor : public cData
{
public:
    int Read(const char* path) override;
    int GetType() const override;
};

#endif
