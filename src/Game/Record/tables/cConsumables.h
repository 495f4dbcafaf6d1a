/*
 * Supplies only the row type and the type number; storage and lookups come from cData.
 */
#ifndef GAME_RECORD_CCONSUMABLES_H
#define GAME_RECORD_CCONSUMABLES_H

#include "Game/Record/tables/cData.h"
#include "Game/Record/rows/cConsumablesItem.h"

// "consumables.bin": props, ids 6000-6999.
class cConsumables : public cData
{
public:
    int Read(const char* path) override;
    int GetType() const override;
};

#endif
