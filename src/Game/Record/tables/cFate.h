#ifndef GAME_RECORD_CFATE_H
#define GAME_RECORD_CFATE_H

#include "Game/Record/tables/cData.h"
#include "Game/Record/rows/cFateItem.h"

#include <vector>

// "fate.bin": the bonds of heroes.
class cFate : public cData
{
public:
    int Read(const char* path) override;
    int GetType() const override;

    // Appends a copy of every bond of the hero, in file order; returns the vector's size.
    int GetFateByHero(int heroId, std::vector<cFateItem>& fates) const;
};

#endif
