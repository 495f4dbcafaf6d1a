/*
 * Loads ornaments as starred equipment rows, under type 5.
 */
#include "Game/Record/tables/cOrnament.h"

int cOrnament::Read(const char* path)
{
    ReadRecords<cEquipItem>(path, &cEquipItem::StarOf);
    return 1;
}

int cOrnament::GetType() const
{
    return 5;
}
