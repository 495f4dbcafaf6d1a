/*
 * Groups two lists of relation records, users and enemies, held by value, so copying the record
 * copies both.
 */
#ifndef GAME_NETWORK_RELATIONSDATA_H
#define GAME_NETWORK_RELATIONSDATA_H

#include <vector>

#include "network/RecordObject.h"
#include "network/relationsEnemies.h"
#include "network/relationsUses.h"

class relationsData : public RecordObject
{
public:
    std::vector<relationsUses> users;
    std::vector<relationsEnemies> enemies;
};

#endif
