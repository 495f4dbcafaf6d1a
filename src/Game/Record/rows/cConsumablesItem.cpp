/*
 * Hands the members to the reader in declared order: 4 + 1 + 1 + 4 + 4 + 4 = 18 bytes.
 */
#include "Game/Record/rows/cConsumablesItem.h"

#include "Game/Record/tables/RecordReader.h"

bool cConsumablesItem::ReadFields(RecordReader& in, cConsumablesItem& row)
{
    return in.ReadFields(row.id, row.grade, row.reserved, row.effect, row.reserved2, row.reserved3);
}
