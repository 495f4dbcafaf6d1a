/*
 * Loads skill rows and indexes them by star, under type 1.
 */
#include "Game/Record/tables/cSkill.h"

int cSkill::Read(const char* path)
{
    ReadRecords<cSkillItem>(path, &cSkillItem::StarOf);
    return 1;
}

int cSkill::GetType() const
{
    return 1;
}
