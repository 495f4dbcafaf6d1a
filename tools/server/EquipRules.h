#ifndef TOOLS_SERVER_EQUIPRULES_H
#define TOOLS_SERVER_EQUIPRULES_H

#include "world.pb.h"

#include <string>
#include <vector>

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

    // Sells the held, unworn items of the ids for their sale price and the enhancement cost
    // one level below theirs, all or none: false, with the cause, when the list is empty or
    // names an item twice, or an item that is worn or not held.
    static bool sell(const PlayerWorld& world, Player& player, const std::vector<std::string>& equipIds,
                     std::string& cause);
    // The silver one item brings.
    static long long saleCredit(const PlayerWorld& world, const game::Equip& item);

private:
    static const EquipGrade* gradeOf(const PlayerWorld& world, int equipType);
    static int starOf(const PlayerWorld& world, int equipType);
};

} // namespace standin

#endif
