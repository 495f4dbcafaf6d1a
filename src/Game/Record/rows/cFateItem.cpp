/*
 * Reads the fixed fields first and the condition ids after them, skipping the list when the fixed
 * fields fail.
 */
#include "Game/Record/rows/cFateItem.h"

#include "Game/Record/tables/RecordReader.h"

bool cFateItem::ReadFields(RecordReader& in, cFateItem& row)
{
    return in.ReadFields(row.id, row.heroId, row.reserved, row.conditionKind, row.bonusStat, row.bonus) &&
           in.ReadIdList(row.conditionIds, kMaxConditions, row.conditionCount);
}
