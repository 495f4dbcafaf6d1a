/*
 * Plain value record for one enemy entry; a default-constructed one has empty strings and zero
 * numbers, so no field starts uninitialised.
 */
#ifndef GAME_NETWORK_RELATIONSENEMIES_H
#define GAME_NETWORK_RELATIONSENEMIES_H

#include <string>

#include "network/RecordObject.h"

class relationsEnemies : public RecordObject
{
public:
    relationsEnemies() = default;
    relationsEnemies(const std::string& id, const std::string& name, int level, int type)
        : id(id), name(name), level(level), type(type)
    {
    }

    std::string id;
    std::string name;
    int level = 0;
    int type = 0;
};

#endif
