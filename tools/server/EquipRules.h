#ifndef TOOLS_SERVER_EQUIPRULES_H
#define TOOLS_SERVER_EQUIPRULES_H

#include "world.pb.h"

#include <string>

namespace standin {

// The enhancement of a held equipment item: at most up to three times the player's level,
// for the silver the game's cost rule asks, gaining the levels the world's seeded table
// gives in turn (one level when it gives none). Answers 0 or the error code, with the cause.
class EquipRules
{
public:
    static int enhance(const PlayerWorld& world, Player& player, const std::string& equipId, long long enhancement,
                       int& newLevel, std::string& cause);
    // The silver one enhancement costs at the level, for an item of the type and star.
    static int cost(int equipType, int level, int star);

private:
    static int starOf(const PlayerWorld& world, int equipType);
};

} // namespace standin

#endif
