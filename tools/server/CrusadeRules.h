#ifndef TOOLS_SERVER_CRUSADERULES_H
#define TOOLS_SERVER_CRUSADERULES_H

#include "World.h"

#include <string>

namespace standin {

// The crusade on the player world: its state for one player, its ranking, and an attack,
// which takes the boss's hit points, answers one battle round and ranks the attacker. Times
// are seconds since the stand-in started.
class CrusadeRules
{
public:
    static constexpr int kNormalAttack = 0;
    static constexpr int kPaidRevive = 1;
    static constexpr int kPaidRebirth = 2;
    static constexpr int kReviveGold = 2;
    static constexpr int kRebirthGold = 20;
    static constexpr int kBossPosition = 1;

    static void state(const World& world, const Player& player, int now, game::m_crusades_index& reply);
    static void top(const World& world, int now, game::m_crusades_top& reply);
    // Answers 0 or the error code, with the cause.
    static int attack(World& world, Player& player, int type, int now, game::m_crusades_create& reply,
                      std::string& cause);

private:
    static bool isOpen(const Crusade& crusade, int now);
    static int lifePercent(const Crusade& crusade);
    static int secondsOpen(const Crusade& crusade, int now);
    static int placeOf(const Crusade& crusade, const std::string& userId);
    static const CrusadeAttacker* attackerOf(const Crusade& crusade, const std::string& userId);
    static CrusadeAttacker& addAttacker(Crusade& crusade, const std::string& userId);
    static int payFor(Player& player, int type, std::string& cause);
    static int strike(const Crusade& crusade, const Player& player, game::BattleRound& round);
    static void rank(Crusade& crusade, const Player& player, int damage);
    static void keepGift(CrusadeAttacker& attacker, const game::Gift& gift);
};

} // namespace standin

#endif
