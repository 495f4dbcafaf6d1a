/*
 * Hands the members to the reader in declared order: 4 + 1 + 4 x 4 = 21 bytes.
 */
#include "Game/Record/rows/cEquipItem.h"

#include "Game/Record/tables/RecordReader.h"

bool cEquipItem::ReadFields(RecordReader& in, cEquipItem& row)
{
    return in.ReadFields(row.id, row.star, row.baseValue, row.reserved, row.growth, row.sellPrice);
}
