/*
 * Declares the armour table, which plugs into cData through its own read and type number.
 */
#ifndef GAME_RECORD_CARMOR_H
#define GAME_RECORD_CARMOR_H

#include "Game/Record/cData.h"
#include "Game/Record/cEquipItem.h"

// "armor.bin": armour, ids 3000-3999.
class cArmor : public cData
{
public:
    int Read(const char* path) override;
    int GetType() const override;
};

#endif
