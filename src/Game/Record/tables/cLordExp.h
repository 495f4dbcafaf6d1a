#ifndef GAME_RECORD_CLORDEXP_H
#define GAME_RECORD_CLORDEXP_H

#include "Game/Record/tables/cData.h"
#include "Game/Record/rows/cLevelExpItem.h"

// "exp.bin": the lord experience a won fight gives at each player level.
class cLordExp : public cData
{
public:
    int Read(const char* path) override;
    int GetType() const override;
};

#endif
