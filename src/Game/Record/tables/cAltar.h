#ifndef GAME_RECORD_CALTAR_H
#define GAME_RECORD_CALTAR_H

#include "Game/Record/tables/cData.h"
#include "Game/Record/rows/cLevelExpItem.h"

// "altar.bin": the experience each altar level needs, levels from 0.
class cAltar : public cData
{
public:
    int Read(const char* path) override;
    int GetType() const override;
};

#endif
