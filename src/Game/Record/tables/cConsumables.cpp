/*
 * Loads consumable rows and gives each a star index entry.
 */
#include "Game/Record/tables/cConsumables.h"

int cConsumables::Read(const char* path)
{
    ReadRecords<cConsumablesItem>(path, &cConsumablesItem::StarOf);
    return 1;
}

int cConsumables::GetType() const
{
    return 6;
}
