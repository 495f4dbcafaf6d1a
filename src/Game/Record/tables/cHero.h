/*
 * Leaves loading order, ownership and lookup to cData and chooses just the row.
 */
#ifndef GAME_RECORD_CHERO_H
#define GAME_RECORD_CHERO_H

#include "Game/Record/tables/cData.h"
#include "Game/Record/rows/cHeroItem.h"

// "hero.bin": heroes, ids 1-999.
class cHero : public cData
{
public:
    int Read(const char* path) override;
    int GetType() const override;
};

#endif
