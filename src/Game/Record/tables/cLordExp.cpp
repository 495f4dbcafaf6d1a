/*
 * Loads cLevelExpItem rows, as cAltar does, but under type 11.
 */
#include "Game/Record/tables/cLordExp.h"

int cLordExp::Read(const char* path)
{
    ReadRecords<cLevelExpItem>(path);
    return 1;
}

int cLordExp::GetType() const
{
    return 11;
}
