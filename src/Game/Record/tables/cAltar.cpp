/*
 * Loads level-experience rows with no star index, under type 10.
 */
#include "Game/Record/tables/cAltar.h"

int cAltar::Read(const char* path)
{
    ReadRecords<cLevelExpItem>(path);
    return 1;
}

int cAltar::GetType() const
{
    return 10;
}
