#ifndef TOOLS_SERVER_ALTARRULES_H
#define TOOLS_SERVER_ALTARRULES_H

#include "world.pb.h"

#include <map>
#include <string>
#include <vector>

namespace standin {

// The altar (POST /teams/upgrade): heroes outside the line-up and hero souls given to one of
// four beasts raise its experience total by their stars. Answers 0 or the error code, with
// the cause, and changes nothing when it refuses.
class AltarRules
{
public:
    // The request's "type": 0 attack, 1 defence, 2 life, 3 qi.
    enum Type
    {
        kAttack = 0,
        kDefence = 1,
        kLife = 2,
        kQi = 3,
    };

    // The player level that opens a type; -1 for no type.
    static int unlockLevel(int type);
    // What one hero, or one soul, of a star gives; 0 for a star without a row.
    static int heroExp(int star);
    static int soulExp(int star);
    static int total(const Player& player, int type);
    // The level an experience total reaches: the number of levels whose need it covers in
    // full, the last level past the table's end; 0 without a table.
    static int level(const PlayerWorld& world, int total);

    // Souls by stack id with the number given; a number above the stack gives the stack.
    static int sacrifice(const PlayerWorld& world, Player& player, const std::string& typeText,
                         const std::vector<std::string>& cardIds, const std::map<std::string, std::string>& souls,
                         std::string& cause);

private:
    static int readType(const Player& player, const std::string& typeText, int& type, std::string& cause);
    static int checkCards(const Player& player, const std::vector<std::string>& cardIds, std::string& cause);
    static int readSouls(const Player& player, const std::map<std::string, std::string>& souls,
                         std::map<std::string, int>& counts, std::string& cause);
    static void addToTotal(Player& player, int type, long long gain);
};

} // namespace standin

#endif
