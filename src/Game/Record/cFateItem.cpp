/*
 * Fills one fate row: the plain fields first, then the condition ids, which are skipped if the
 * fields fail.
 */
#include "Game/Record/cFateItem.h"

#include "Game/Record/RecordReader.h"

bool cFateItem::ReadFields(RecordReader& in, cFateItem& row)
{
    return in.ReadFields(row.id, row.heroId, row.reserved, row.conditionKind, row.bonusStat, row.bonus) &&
           in.ReadIdList(row.conditionIds, kMaxConditions, row.conditionCount);
}
