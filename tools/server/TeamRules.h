#ifndef TOOLS_SERVER_TEAMRULES_H
#define TOOLS_SERVER_TEAMRULES_H

#include "world.pb.h"

#include <string>
#include <vector>

namespace standin {

// The new line-up order of a player's team: entry p of the list is the order number the
// hero placed p-th held so far, so that hero's order becomes p + 1. A list that is not a
// permutation of the team's order numbers changes nothing. Answers 0 or the error code,
// with the cause.
class TeamRules
{
public:
    static int reorder(Player& player, const std::vector<std::string>& orders, std::string& cause);

private:
    static bool parseOrders(const std::vector<std::string>& texts, std::vector<int>& orders);
};

} // namespace standin

#endif
