/*
 * Hands the members to the reader in declared order: 4 + 1 + 1 + 10 x 4 = 46 bytes.
 */
#include "Game/Record/rows/cHeroItem.h"

#include "Game/Record/tables/RecordReader.h"

bool cHeroItem::ReadFields(RecordReader& in, cHeroItem& row)
{
    return in.ReadFields(row.id, row.star, row.country, row.life, row.power, row.attack, row.defence,
                         row.lifeGrowth, row.powerGrowth, row.attackGrowth, row.defenceGrowth, row.skillId,
                         row.linkedId);
}
