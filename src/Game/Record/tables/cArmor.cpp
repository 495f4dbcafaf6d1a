/*
 * Loads starred equipment rows; an unreadable file still returns 1.
 */
#include "Game/Record/tables/cArmor.h"

int cArmor::Read(const char* path)
{
    ReadRecords<cEquipItem>(path, &cEquipItem::StarOf);
    return 1;
}

int cArmor::GetType() const
{
    return 3;
}
