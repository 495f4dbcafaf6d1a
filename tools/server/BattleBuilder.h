#ifndef TOOLS_SERVER_BATTLEBUILDER_H
#define TOOLS_SERVER_BATTLEBUILDER_H

#include "game.pb.h"
#include "world.pb.h"

#include <map>
#include <string>
#include <vector>

namespace standin {

// Plays a fight between two line-ups into the report the game replays, so that a player
// sees the own heroes meet the opponent shown. The attacking side takes the even places,
// the defending side the odd ones. The first round trades blows that fell no one; in the
// second the winner fells the loser's every fighter, or, for a narrow result the duel
// decides, blows are traded again. The same sides and result give the same report.
class BattleBuilder
{
public:
    struct Fighter
    {
        int cardType = 0;
        int blood = 0;
        int force = 0;
    };

    struct Side
    {
        std::string name;
        int renown = 0;
        std::vector<Fighter> fighters;
    };

    // A hero as the game shows the card: the life and force its type reaches at its level,
    // with the bonuses the card carries.
    static Fighter hero(const PlayerWorld& world, const game::Card& card);
    // The player's fielded heroes in the order of their places, with what the altar adds.
    static Side teamOf(const PlayerWorld& world, const Player& player);
    // A listed player's heroes, all at its level.
    static Side listedTeam(const PlayerWorld& world, const std::string& name, int level,
                           const std::vector<int>& cardTypes);
    // A stored report's team as it stands, in the order of its places.
    static Side sideOf(const game::BattleTeam& team);

    // rank: the signed result as the attacking side sees it.
    static game::BattleReport build(const Side& attack, const Side& defense, int rank);

private:
    static void fillTeam(const Side& side, int firstPosition, game::BattleTeam& team);
    // Each standing fighter, row by row the attacker before the defender, hits the first
    // standing enemy from its own row on for a third of that enemy's life at most.
    static void tradeBlows(const Side& attack, const Side& defense, std::map<int, int>& lives,
                           game::BattleRound& round);
    // The winner's fighters in turn fell the loser's until none stands.
    static void rout(const Side& winner, int winnerFirst, const Side& loser, int loserFirst,
                     std::map<int, int>& lives, game::BattleRound& round);
    static void hit(int from, int target, int damage, std::map<int, int>& lives, game::BattleRound& round);
    // The first standing fighter of the side (first position, count) from the row on, or -1.
    static int standingTarget(int first, int count, int row, const std::map<int, int>& lives);
};

} // namespace standin

#endif
