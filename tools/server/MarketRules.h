#ifndef TOOLS_SERVER_MARKETRULES_H
#define TOOLS_SERVER_MARKETRULES_H

#include "World.h"

#include <cstdint>
#include <string>

namespace standin {

// The market's recruit draws and gift packages. Draw 1 is free five times, ten minutes
// apart; draws 2 and 3 are free a day and three days after their last free draw; a paid
// draw costs 10, 100 or 300 gold. Each answers 0 or the error code, with the cause.
class MarketRules
{
public:
    static constexpr int kDraws = 3;
    static constexpr int kFreeFirstDraws = 5;

    // The counters as GET /explorations answers them, at the given time (epoch seconds).
    static void state(const Player& player, std::int64_t now, game::m_explorations_index& out);
    // Settles a draw before the world's answer is drawn: takes its price when it is paid,
    // or counts the free draw. Refused for a type outside 1-3, too little gold, or a free
    // draw that is not due.
    static int settleDraw(Player& player, int type, bool paid, std::int64_t now, std::string& cause);
    // Sells count packages of the type for their charged price and puts them in the bag.
    static int buyPackage(World& world, Player& player, int packageType, int count, game::m_packages_create& out,
                          std::string& cause);

private:
    static std::int64_t freeAt(const RecruitCounters& counters, int type);
    static void setFreeAt(RecruitCounters& counters, int type, std::int64_t when);
    static bool isFree(const RecruitCounters& counters, int type, std::int64_t now);
    static int secondsLeft(const RecruitCounters& counters, int type, std::int64_t now);
};

} // namespace standin

#endif
