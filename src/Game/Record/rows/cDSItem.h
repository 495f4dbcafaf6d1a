#ifndef GAME_RECORD_CDSITEM_H
#define GAME_RECORD_CDSITEM_H

#include <cstdint>
#include <string>

// One entry of a table's star index: a row's id and its star grade.
class cDSItem
{
public:
    cDSItem(int32_t id, int32_t star);
    virtual ~cDSItem() = default;

    // The name of the id from the string table; an id of no named kind logs and gives an
    // empty text.
    virtual std::string GetText() const;

    // Highest star first.
    static bool my_sort(const cDSItem* a, const cDSItem* b);

    // The string key of an item id's name (text 0) or description (text 1): heroes "J",
    // skills "K", weapons "L", armour "M", horses "N", ornaments "P", props "Q" numbered two
    // texts an item, NPCs "NPC_" + id (a name only), fragments "CS_" + id for both. False
    // for an id of no such kind.
    static bool ItemKeyOf(int id, int text, std::string& key);

    int32_t id;
    int32_t star;
};

#endif
