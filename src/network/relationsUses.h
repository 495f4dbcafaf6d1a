#ifndef GAME_NETWORK_RELATIONSUSES_H
#define GAME_NETWORK_RELATIONSUSES_H

#include <string>

#include "network/RecordObject.h"

// A friend, or a player found by a search.
class relationsUses : public RecordObject
{
public:
    relationsUses() = default;
    relationsUses(const std::string& id, const std::string& name, int level) : id(id), name(name), level(level) {}

    std::string id;
    std::string name;
    int level = 0;
};

#endif
