/*
 * Loads horses as starred equipment rows; the type is 4.
 */
#include "Game/Record/tables/cHorse.h"

int cHorse::Read(const char* path)
{
    ReadRecords<cEquipItem>(path, &cEquipItem::StarOf);
    return 1;
}

int cHorse::GetType() const
{
    return 4;
}
