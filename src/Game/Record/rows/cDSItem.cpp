/*
 * Turns an item id into the string table key of its name or description, with the id's range
 * choosing the prefix and the numbering. GetText asks ItemKeyOf for the name key and looks it up,
 * or logs when there is none.
 */
#include "Game/Record/rows/cDSItem.h"

#include <cstdio>

#include "Common/StringManager.h"
#include "platform/CCCommon.h"

namespace {

const char* const kNoNameKey = "cDSItem: id %d has no name key";

// Items of one kind span 1000 ids.
const int kKindSpan = 1000;
const int kFirstNpc = 8000;
const int kFirstFragment = 9000;
const int kLastFragment = 9999;
const int kDescription = 1;

// The letters of the kinds from heroes (ids 1-999) to props (6000-6999).
const char* const kKindLetters[] = {"J", "K", "L", "M", "N", "P", "Q"};
const int kKindsWithLetters = sizeof(kKindLetters) / sizeof(kKindLetters[0]);

std::string numberedKey(const char* prefix, long long number)
{
    char key[48];
    std::snprintf(key, sizeof(key), "%s%lld", prefix, number);
    return key;
}

} // namespace

cDSItem::cDSItem(int32_t id, int32_t star)
    : id(id)
    , star(star)
{
}

std::string cDSItem::GetText() const
{
    std::string key;
    if (!ItemKeyOf(id, 0, key))
    {
        engine2d::CCLog(kNoNameKey, id);
        return std::string();
    }
    return StringManager::GetSingletonPtr()->GetString(key.c_str());
}

// Equal stars give false both ways, as the strict ordering of a standard sort requires.
bool cDSItem::my_sort(const cDSItem* a, const cDSItem* b)
{
    return a->star > b->star;
}

bool cDSItem::ItemKeyOf(int id, int text, std::string& key)
{
    if (id < 1 || id > kLastFragment)
    {
        return false;
    }
    // Id 1 gives "J1" and "J2", id 2 gives "J3" and "J4". Id 1000 starts its kind at "K1", and id
    // 6005 has kind 6, so it gives 2 x 5 + 1 = 11: "Q11" and "Q12".
    const int kind = id / kKindSpan;
    if (kind < kKindsWithLetters)
    {
        // Heroes count their texts from 1, the other kinds from their first id.
        const long long first = kind == 0 ? 2LL * id - 1 : 2LL * (id - kind * kKindSpan) + 1;
        key = numberedKey(kKindLetters[kind], first + text);
        return true;
    }
    // Tested before the NPC range, whose lower bound these ids also pass. Ids 7000-7999 match
    // neither test and end in false.
    if (id >= kFirstFragment)
    {
        key = numberedKey("CS_", id);
        return true;
    }
    if (id >= kFirstNpc && text != kDescription)
    {
        key = numberedKey("NPC_", id);
        return true;
    }
    return false;
}
