/*
 * Fills a skill row in file order, widths following the field types.
 */
#include "Game/Record/rows/cSkillItem.h"

#include "Game/Record/tables/RecordReader.h"

bool cSkillItem::ReadFields(RecordReader& in, cSkillItem& row)
{
    return in.ReadFields(row.id, row.star, row.type, row.baseValue, row.growth, row.feedExp);
}
