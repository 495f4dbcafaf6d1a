/*
 * Fills one skill row by handing its six fields to the reader together.
 */
#include "Game/Record/cSkillItem.h"

#include "Game/Record/RecordReader.h"

bool cSkillItem::ReadFields(RecordReader& in, cSkillItem& row)
{
    return in.ReadFields(row.id, row.star, row.type, row.baseValue, row.growth, row.feedExp);
}
