/*
 * Loads bond rows and finds a hero's bonds by scanning them, as the id index is keyed by bond.
 */
#include "Game/Record/tables/cFate.h"

int cFate::Read(const char* path)
{
    ReadRecords<cFateItem>(path);
    return 1;
}

int cFate::GetType() const
{
    return 9;
}

int cFate::GetFateByHero(int heroId, std::vector<cFateItem>& fates) const
{
    for (const auto& row : Rows())
    {
        // The cast holds because Read adds only cFateItem rows.
        const cFateItem& fate = *static_cast<const cFateItem*>(row.get());
        if (fate.heroId == heroId)
        {
            fates.push_back(fate);
        }
    }
    return static_cast<int>(fates.size());
}
