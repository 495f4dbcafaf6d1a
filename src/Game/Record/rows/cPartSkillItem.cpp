/*
 * Fills a row field by field; the argument order is the byte layout.
 */
#include "Game/Record/rows/cPartSkillItem.h"

#include "Game/Record/tables/RecordReader.h"

bool cPartSkillItem::ReadFields(RecordReader& in, cPartSkillItem& row)
{
    return in.ReadFields(row.id, row.reserved, row.needed, row.skillId, row.icon);
}
