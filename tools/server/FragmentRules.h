#ifndef TOOLS_SERVER_FRAGMENTRULES_H
#define TOOLS_SERVER_FRAGMENTRULES_H

#include "World.h"

#include <string>
#include <vector>

namespace standin {

// Fragment fights on the player world: the opponents offered for the fragments a player
// misses, a fight against the opponent of one offered slot, and the compound of a skill
// from its complete set. Each changing operation answers 0 or the error code, with the cause.
class FragmentRules
{
public:
    // Every opponent the world lists, each for the next of the asked fragment types in turn;
    // the offer is remembered by slot for the fights that follow. No types: no opponents.
    static void offer(const World& world, Player& player, const std::vector<int>& fragmentTypes,
                      game::m_fragments_list& reply);
    // One combat point a fight; a won fight grants the slot's fragment.
    static int fight(World& world, Player& player, int slot, const std::string& battleDirectory,
                     game::m_fragments_create& reply, std::string& cause);
    // Takes one of each fragment of the skill and grants the skill.
    static int compound(World& world, Player& player, int skillType, game::m_skills_create& reply,
                        std::string& cause);
};

} // namespace standin

#endif
