/*
 * Fills one equipment row by handing its six fields to the reader together.
 */
#include "Game/Record/cEquipItem.h"

#include "Game/Record/RecordReader.h"

bool cEquipItem::ReadFields(RecordReader& in, cEquipItem& row)
{
    return in.ReadFields(row.id, row.star, row.baseValue, row.reserved, row.growth, row.sellPrice);
}
