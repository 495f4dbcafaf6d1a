/*
 * Reads level and experience, then copies the level into the id once the read succeeded.
 */
#include "Game/Record/rows/cLevelExpItem.h"

#include "Game/Record/tables/RecordReader.h"

bool cLevelExpItem::ReadFields(RecordReader& in, cLevelExpItem& row)
{
    if (!in.ReadFields(row.level, row.exp))
    {
        return false;
    }
    row.id = row.level;
    return true;
}
