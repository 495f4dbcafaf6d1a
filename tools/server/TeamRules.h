#ifndef TOOLS_SERVER_TEAMRULES_H
#define TOOLS_SERVER_TEAMRULES_H

#include "world.pb.h"

#include <string>
#include <vector>

namespace standin {

// Changes to a player's team. Each answers 0 or the error code, with the cause, and changes
// nothing when it refuses.
class TeamRules
{
public:
    // The new line-up order: entry p of the list is the order number the hero placed p-th
    // held so far, so that hero's order becomes p + 1. A list that is not a permutation of
    // the team's order numbers changes nothing.
    static int reorder(Player& player, const std::vector<std::string>& orders, std::string& cause);

    // A card into team position 1 to team size + 1: the card held there leaves the team, and
    // the new one takes its place and order (the items worn at the place stay with it).
    static int placeCard(Player& player, const std::string& cardId, const std::string& positionText,
                         const std::string& oldCardId, std::string& cause);
    // A skill into a learnt-skill slot of a team hero, or an item into the slot of its kind,
    // by slot code: whatever sat there is freed, and the one put there leaves its old wearer.
    static int placeSkill(Player& player, const std::string& skillId, const std::string& positionText,
                          const std::string& oldSkillId, std::string& cause);
    static int placeEquip(Player& player, const std::string& equipId, const std::string& positionText,
                          const std::string& oldEquipId, std::string& cause);

private:
    static bool parseOrders(const std::vector<std::string>& texts, std::vector<int>& orders);
    static bool parseNumber(const std::string& text, int& number);
    static int teamSize(const Player& player);
    // The slot code's team position names a team card.
    static bool codeOfTeamHero(const Player& player, int code);
    // The slot code of a form field naming a team hero's slot; otherwise the refusal's code.
    static int readSlotCode(const Player& player, const std::string& positionText, int& code, std::string& cause);
};

} // namespace standin

#endif
