#include "TeamRules.h"

#include "ErrorCodes.h"

#include <algorithm>
#include <cstdlib>
#include <map>

namespace standin {

namespace {

constexpr int kMaxOrderDigits = 9;

} // namespace

bool TeamRules::parseOrders(const std::vector<std::string>& texts, std::vector<int>& orders)
{
    for (const std::string& text : texts)
    {
        if (text.empty() || text.size() > kMaxOrderDigits ||
            !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        {
            return false;
        }
        orders.push_back(std::atoi(text.c_str()));
    }
    return true;
}

int TeamRules::reorder(Player& player, const std::vector<std::string>& texts, std::string& cause)
{
    std::vector<int> orders;
    if (!parseOrders(texts, orders))
    {
        cause = "an order that is not a decimal number";
        return ErrorCodes::kBadForm;
    }
    // The team's cards by their order number; a card of order 0 or less is not in the team.
    std::map<int, game::Card*> team;
    for (game::Card& card : *player.mutable_cards())
    {
        if (card.orderable() > 0)
        {
            team[card.orderable()] = &card;
        }
    }
    std::vector<int> sorted = orders;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> teamOrders;
    for (const auto& entry : team)
    {
        teamOrders.push_back(entry.first);
    }
    if (sorted != teamOrders)
    {
        cause = "orders that are not a permutation of the team's";
        return ErrorCodes::kBadOrders;
    }
    for (size_t place = 0; place < orders.size(); ++place)
    {
        team[orders[place]]->set_orderable(static_cast<int>(place) + 1);
    }
    return 0;
}

} // namespace standin
