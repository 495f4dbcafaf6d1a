#ifndef TOOLS_SERVER_TRANSFERRULES_H
#define TOOLS_SERVER_TRANSFERRULES_H

#include "world.pb.h"

#include <string>

namespace standin {

// The experience transfer: a pack hero is consumed and a share of its experience, the
// percentage of the rune paid, goes to the receiving hero, whose level follows the world's
// experience curve at its star, at most three times the player's level. The consumed hero
// and one rune leave the player. Answers 0 or the error code, with the cause.
class TransferRules
{
public:
    static constexpr int kRuneSmall = 6068;
    static constexpr int kRuneLarge = 6069;

    // `level` and `exp` are the receiver's new values, which the reply carries.
    static int transfer(const PlayerWorld& world, Player& player, const std::string& consumedId,
                        const std::string& receiverId, const std::string& propType, int& level, int& exp,
                        std::string& cause);
    // The level experience reaches at a star on the world's curve (1 without a curve).
    static int levelFor(const PlayerWorld& world, int experience, int star);
    // The experience a receiver holds after taking `percent` of the consumed experience,
    // summed in single precision as the client's preview does.
    static int experienceAfter(int receiverExp, int consumedExp, int percent);

private:
    static int percentOf(const PlayerWorld& world, int runeType);
};

} // namespace standin

#endif
