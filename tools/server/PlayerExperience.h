#ifndef TOOLS_SERVER_PLAYEREXPERIENCE_H
#define TOOLS_SERVER_PLAYEREXPERIENCE_H

#include "world.pb.h"

namespace standin {

// The player (lord) experience and level, and the silver that comes with fights and levels.
// The game credits them itself after the fights that end on its result panel and after each
// fight of a repeat series, and shows the level and silver from its own record; the world
// credits the same amounts by the same rules, so that a login or a sync gives the player back
// the level and silver the game showed and the world's level checks see it. The gold of a new
// level is the one figure the game does not credit itself: it arrives as a present.
class PlayerExperience
{
public:
    // The gold each new level brings, which the game's level-up panel shows.
    static constexpr int kLevelUpGold = 10;
    // The silver the level-up panel credits on reaching the level; none outside the curve.
    static int levelSilver(int level);
    // What a fight gives at the level: the world's lord level table, none outside it.
    static int lordExperience(const PlayerWorld& world, int level);
    // What the level takes to pass, on the game's player level curve; none past its last level.
    static int levelSpan(int level);
    // What the levels from the first up to the given one take together.
    static long long spansThrough(int level);
    // Adds the amount to the running total; the level rises by one at most, when the
    // experience into the level reaches its span, and brings its silver and gold.
    static void credit(Profile& profile, int amount);
    // A single campaign fight of the grade on the stage, credited before the fight is recorded:
    // the lord experience and the stage's silver, both tripled for the highest grade on the next
    // new stage or on a stage cleared below three stars; a lost fight brings no silver.
    static void creditStageFight(const PlayerWorld& world, Player& player, const Stage& stage, int grade);
    // The line-up's heroes after a fight of the grade, credited after the player's experience
    // as the game's result panel does: each hero below three times the player's level gains the
    // hero experience (for a campaign fight the stage's, tripled with the player's), rises to
    // the level that experience reaches and earns 15 potential points a level; a lost fight
    // gives none, and neither does a grade past the highest, which the panel shows as a loss.
    static void creditTeamHeroes(const PlayerWorld& world, Player& player, int heroExp, int grade);
    // A repeat series: the lord experience of the level it began at and the stage's silver,
    // once a fight; each new level's silver is that of the level the series ends at.
    static void creditRepeatSeries(const PlayerWorld& world, Profile& profile, const Stage& stage, int fights);
    // A fragment hunt or arena fight of the grade: the lord experience of the level, then, for a
    // win, the line-up's heroes as after a campaign fight, with the hero experience of the level
    // the fight began at.
    static void creditOtherFight(const PlayerWorld& world, Player& player, int grade);

private:
    // Adds the amount and raises the level by one at most; true when it rose.
    static bool raise(Profile& profile, int amount);
    // The silver and gold of the given number of new levels, at the level now held.
    static void creditLevelRewards(Profile& profile, int levels);
};

} // namespace standin

#endif
