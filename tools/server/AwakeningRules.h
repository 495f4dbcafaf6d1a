#ifndef TOOLS_SERVER_AWAKENINGRULES_H
#define TOOLS_SERVER_AWAKENINGRULES_H

#include "world.pb.h"

#include <string>

namespace standin {

// The awakening of a held hero with held souls: one stage up to the last, for the souls the
// game's cost table asks at the hero's star and stage, adding the potential the new stage
// grants. A stack spent to nothing is gone. Answers 0 or the error code, with the cause.
class AwakeningRules
{
public:
    static constexpr int kLastStage = 10;

    // `level` is the hero's level, which the reply carries.
    static int awaken(const PlayerWorld& world, Player& player, const std::string& soulId, const std::string& cardId,
                      int& level, std::string& cause);
    // The souls an awakening from the stage costs a hero of the star; -1 outside the table.
    static int cost(int star, int stage);
    // The potential reaching the stage (1 to the last) grants; 0 outside.
    static int potentialGain(int stage);
    // The star grade of a hero type from the world's grades (2 when absent).
    static int starOf(const PlayerWorld& world, int cardType);
};

} // namespace standin

#endif
