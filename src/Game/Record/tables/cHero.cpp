/*
 * Loads hero rows, each with a star entry, as type 0.
 */
#include "Game/Record/tables/cHero.h"

int cHero::Read(const char* path)
{
    ReadRecords<cHeroItem>(path, &cHeroItem::StarOf);
    return 1;
}

int cHero::GetType() const
{
    return 0;
}
