/*
 * Loads weapons as starred equipment rows, under type 2.
 */
#include "Game/Record/tables/cWeapon.h"

int cWeapon::Read(const char* path)
{
    ReadRecords<cEquipItem>(path, &cEquipItem::StarOf);
    return 1;
}

int cWeapon::GetType() const
{
    return 2;
}
