#ifndef TOOLS_SERVER_REFINEMENTRULES_H
#define TOOLS_SERVER_REFINEMENTRULES_H

#include "world.pb.h"

#include <string>

namespace standin {

// The refinement of a held hero: type 0 takes 5 refining props, type 1 takes 50, and with
// gold 1 or 10 gold more; the proposal is the world's seeded change of this number, its gains
// cut to what the hero has of unallocated potential, kept as the player's pending one until
// it is applied or replaced. Applying adds the pending changes
// to the hero's four values once. Answers 0 or the error code, with the cause.
class RefinementRules
{
public:
    static constexpr int kRefiningProp = 6072;

    static int propose(const PlayerWorld& world, Player& player, const std::string& cardId, const std::string& type,
                       bool useGold, long long refinement, RefinementChange& proposal, std::string& cause);
    // True when a pending proposal for the hero was applied; false when none was pending.
    static bool apply(Player& player, const std::string& cardId);
};

} // namespace standin

#endif
