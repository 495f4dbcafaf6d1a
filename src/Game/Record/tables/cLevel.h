#ifndef GAME_RECORD_CLEVEL_H
#define GAME_RECORD_CLEVEL_H

#include "Game/Record/tables/cData.h"
#include "Game/Record/rows/cLevelItem.h"

// "level.bin": the campaign. A chapter record (id, stage number 0) is followed by the
// records of its stages; the rows are the chapters.
class cLevel : public cData
{
public:
    int Read(const char* path) override;
    int GetType() const override;

private:
    // Reads the rest of a stage record; false when the file ends inside it.
    static bool ReadStage(RecordReader& in, subLevel& stage);
};

#endif
