#ifndef TOOLS_SERVER_SOULRECRUITRULES_H
#define TOOLS_SERVER_SOULRECRUITRULES_H

#include "world.pb.h"

#include <string>

namespace standin {

// A recruit from souls: a new hero of the stack's type at level 1, for the souls the game's
// recruit table asks at the hero's star; refused for a type the player already holds. A
// stack spent to nothing is gone. Answers 0 or the error code, with the cause.
class SoulRecruitRules
{
public:
    // The souls recruiting a hero of the star costs; -1 outside the table.
    static int cost(int star);
    // `cardId` is the id the caller made for the new hero, which the reply carries.
    static int recruit(const PlayerWorld& world, Player& player, const std::string& soulId,
                       const std::string& cardType, const std::string& cardId, std::string& cause);
};

} // namespace standin

#endif
