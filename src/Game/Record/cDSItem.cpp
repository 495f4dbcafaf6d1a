#include "Game/Record/cDSItem.h"

#include <cstdio>

#include "Common/StringManager.h"
#include "platform/CCCommon.h"

namespace {

const char* const kNoNameKey = "cDSItem: id %d has no name key";

// Items of one kind span 1000 ids; their keys number two texts per item, name first.
const int kKindSpan = 1000;

struct KindKey
{
    int first;
    const char* letter;
};

const KindKey kKindKeys[] = {{1000, "K"}, {2000, "L"}, {3000, "M"}, {4000, "N"}, {5000, "P"}, {6000, "Q"}};

// The key of the id's name, or false for an id of no named kind.
bool nameKeyOf(int id, char* key, size_t size)
{
    if (id >= 1 && id < kKindSpan)
    {
        std::snprintf(key, size, "J%d", 2 * id - 1);
        return true;
    }
    for (const KindKey& kind : kKindKeys)
    {
        if (id >= kind.first && id < kind.first + kKindSpan)
        {
            std::snprintf(key, size, "%s%d", kind.letter, 2 * (id % kKindSpan) + 1);
            return true;
        }
    }
    if (id >= 8000 && id < 9000)
    {
        std::snprintf(key, size, "NPC_%d", id);
        return true;
    }
    if (id >= 9000 && id < 10000)
    {
        std::snprintf(key, size, "CS_%d", id);
        return true;
    }
    return false;
}

} // namespace

cDSItem::cDSItem(int32_t id, int32_t star)
    : id(id)
    , star(star)
{
}

std::string cDSItem::GetText() const
{
    char key[32];
    if (!nameKeyOf(id, key, sizeof(key)))
    {
        engine2d::CCLog(kNoNameKey, id);
        return std::string();
    }
    return StringManager::GetSingletonPtr()->GetString(key);
}

bool cDSItem::my_sort(const cDSItem* a, const cDSItem* b)
{
    return a->star > b->star;
}
