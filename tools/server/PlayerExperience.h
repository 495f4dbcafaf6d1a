#ifndef TOOLS_SERVER_PLAYEREXPERIENCE_H
#define TOOLS_SERVER_PLAYEREXPERIENCE_H

#include "world.pb.h"

namespace standin {

// The player (lord) experience and level. The game credits them itself after the fights that
// end on its result panel and after each fight of a repeat series, and shows the level from its
// own record; the world credits the same amounts by the same rules, so that a login or a sync
// gives the player back the level the game showed and the world's level checks see it.
class PlayerExperience
{
public:
    // What a fight gives at the level: the world's lord level table, none outside it.
    static int lordExperience(const PlayerWorld& world, int level);
    // What the level takes to pass, on the game's player level curve; none past its last level.
    static int levelSpan(int level);
    // What the levels from the first up to the given one take together.
    static long long spansThrough(int level);
    // Adds the amount to the running total; the level rises by one at most, when the
    // experience into the level reaches its span.
    static void credit(Profile& profile, int amount);
    // A single campaign fight of the grade on the stage, credited before the fight is recorded:
    // the lord experience, tripled for the highest grade on the next new stage or on a stage
    // cleared below three stars.
    static void creditStageFight(const PlayerWorld& world, Player& player, int taskType, int grade);
    // A repeat series: the lord experience of the level it began at, once a fight.
    static void creditRepeatSeries(const PlayerWorld& world, Profile& profile, int fights);
    // A fragment hunt or arena fight: the lord experience of the level.
    static void creditOtherFight(const PlayerWorld& world, Profile& profile);
};

} // namespace standin

#endif
