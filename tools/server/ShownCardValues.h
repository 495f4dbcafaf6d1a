#ifndef TOOLS_SERVER_SHOWNCARDVALUES_H
#define TOOLS_SERVER_SHOWNCARDVALUES_H

#include "game.pb.h"
#include "world.pb.h"

namespace standin {

// A player's own client works out its heroes' values from its tables and takes the card's
// four combat fields as the bonuses refinement added; a view of another player's heroes shows
// those fields as they come. So a card shown to someone else carries the values its type
// reaches at its level, bonuses included, as the game's tables count them.
class ShownCardValues
{
public:
    // The card with its combat fields turned from bonuses into the values shown.
    static game::Card shown(const PlayerWorld& world, const game::Card& held);
};

} // namespace standin

#endif
