/*
 * Seats cards, skills and equipment in a player's team and renumbers the line-up, working directly
 * on the player's protobuf records. A card's place is its position from 1 up, with 0 for out of
 * the team, while its order number is a separate field and the one a reordering changes. Skills
 * and items hold a slot code that counts four slots for each team position in turn. Each request
 * parses its text, looks up the records and makes its checks before the first write, so a new
 * check belongs above that point.
 */
#include "TeamRules.h"

#include "ErrorCodes.h"

#include <algorithm>
#include <cstdlib>
#include <map>

namespace standin {

namespace {

// Nine digits reach 999999999, which fits a 32-bit int, so the conversion in parseOrders cannot
// overflow.
constexpr int kMaxOrderDigits = 9;
constexpr int kMaxTeam = 8;
constexpr int kSlotsPerHero = 4;
// Slot number 1 of a hero holds its own skill, which no request replaces.
constexpr int kOwnSkillSlot = 1;
constexpr int kFirstEquipType = 2000;
constexpr int kTypesPerKind = 1000;

// The slot number (1 to 4) of a slot code.
int slotNumberOf(int code)
{
    // Codes count from 1, so 1 is taken off before the division and put back after it: code 7
    // gives 6 % 4 + 1 = slot number 3, and teamPositionOf gives 6 / 4 + 1 = position 2.
    return (code - 1) % kSlotsPerHero + 1;
}

int teamPositionOf(int code)
{
    return (code - 1) / kSlotsPerHero + 1;
}

// Weapons (2000s) go to slot number 1, armour 2, mounts 3, ornaments 4; 0 for no item kind.
int slotNumberOfType(int equipType)
{
    // Type 3500 gives 3 - 2 = 1 and so slot number 2, while 6000 gives 4 and falls out as 0. Types
    // under 2000 are turned away by the first test below, as their kind would be negative.
    const int kind = equipType / kTypesPerKind - kFirstEquipType / kTypesPerKind;
    return equipType >= kFirstEquipType && kind < kSlotsPerHero ? kind + 1 : 0;
}

template <typename Item>
Item* findById(google::protobuf::RepeatedPtrField<Item>& items, const std::string& id)
{
    for (Item& item : items)
    {
        // An empty id matches no record, not even one whose own id is empty.
        if (!id.empty() && item.id() == id)
        {
            return &item;
        }
    }
    return nullptr;
}

// Whatever sits at the code is freed, then the item takes it.
template <typename Item>
void occupy(google::protobuf::RepeatedPtrField<Item>& items, Item& item, int code)
{
    for (Item& other : items)
    {
        // The item may sit at this code already; it is then freed too and gets the code back
        // below. Its former slot needs no clearing, since its single position field is
        // overwritten.
        if (other.position() == code)
        {
            other.set_position(0);
        }
    }
    item.set_position(code);
}

} // namespace

bool TeamRules::parseNumber(const std::string& text, int& number)
{
    std::vector<int> parsed;
    // Going through parseOrders holds both kinds of number to the same digit rule. Success means
    // exactly one entry, so front() has something to return; on failure the caller's number keeps
    // its value.
    if (!parseOrders({text}, parsed))
    {
        return false;
    }
    number = parsed.front();
    return true;
}

int TeamRules::teamSize(const Player& player)
{
    int size = 0;
    for (const game::Card& card : player.cards())
    {
        size += card.position() > 0 ? 1 : 0;
    }
    return size;
}

int TeamRules::readSlotCode(const Player& player, const std::string& positionText, int& code, std::string& cause)
{
    if (!parseNumber(positionText, code))
    {
        cause = "a slot code that is not a decimal number";
        return ErrorCodes::kBadForm;
    }
    if (!codeOfTeamHero(player, code))
    {
        cause = "a slot code of no team hero";
        return ErrorCodes::kBadTeamPosition;
    }
    return 0;
}

bool TeamRules::codeOfTeamHero(const Player& player, int code)
{
    // Division truncates toward zero, so code 0 would give -1 / 4 + 1 = position 1 and pass for a
    // slot of the first hero.
    if (code < 1)
    {
        return false;
    }
    const int position = teamPositionOf(code);
    for (const game::Card& card : player.cards())
    {
        if (card.position() == position)
        {
            return true;
        }
    }
    return false;
}

int TeamRules::placeCard(Player& player, const std::string& cardId, const std::string& positionText,
                         const std::string& oldCardId, std::string& cause)
{
    int position = 0;
    if (!parseNumber(positionText, position))
    {
        cause = "a team position that is not a decimal number";
        return ErrorCodes::kBadForm;
    }
    const int size = teamSize(player);
    // With three team cards places 1 to 4 are open, the fourth extending the team; with eight,
    // only 1 to 8 are, so a full team can swap but not grow.
    if (position < 1 || position > size + 1 || position > kMaxTeam)
    {
        cause = "a team position past the team size + 1";
        return ErrorCodes::kBadTeamPosition;
    }
    game::Card* card = findById(*player.mutable_cards(), cardId);
    // The old id, when given, only has to name a held card; the card that leaves is found by its
    // position below.
    if (!card || (!oldCardId.empty() && !findById(*player.mutable_cards(), oldCardId)))
    {
        cause = "a card the player does not hold";
        return ErrorCodes::kUnknownCard;
    }
    if (card->position() > 0)
    {
        cause = "a card already in the team";
        return ErrorCodes::kBadTeamPosition;
    }
    // This order stands when the place is empty: a fourth card gets order 4. When a card leaves,
    // its order is handed on instead, so the team's set of order numbers stays the same.
    int order = position;
    for (game::Card& leaving : *player.mutable_cards())
    {
        if (leaving.position() == position)
        {
            order = leaving.orderable();
            leaving.set_position(0);
            leaving.set_orderable(0);
        }
    }
    card->set_position(position);
    card->set_orderable(order);
    return 0;
}

int TeamRules::placeSkill(Player& player, const std::string& skillId, const std::string& positionText,
                          const std::string& oldSkillId, std::string& cause)
{
    int code = 0;
    // Any result but 0 is the refusal to pass on. Past this point the code is at least 1 and its
    // team position is filled.
    if (const int refused = readSlotCode(player, positionText, code, cause))
    {
        return refused;
    }
    game::Skill* skill = findById(*player.mutable_skills(), skillId);
    if (!skill || (!oldSkillId.empty() && !findById(*player.mutable_skills(), oldSkillId)))
    {
        cause = "a skill the player does not hold";
        return ErrorCodes::kUnknownSkill;
    }
    if (slotNumberOf(code) == kOwnSkillSlot)
    {
        cause = "a skill put into a hero's own-skill slot";
        return ErrorCodes::kWrongSlotKind;
    }
    occupy(*player.mutable_skills(), *skill, code);
    return 0;
}

int TeamRules::placeEquip(Player& player, const std::string& equipId, const std::string& positionText,
                          const std::string& oldEquipId, std::string& cause)
{
    int code = 0;
    if (const int refused = readSlotCode(player, positionText, code, cause))
    {
        return refused;
    }
    game::Equip* item = findById(*player.mutable_equips(), equipId);
    if (!item || (!oldEquipId.empty() && !findById(*player.mutable_equips(), oldEquipId)))
    {
        cause = "equipment the player does not hold";
        return ErrorCodes::kUnknownEquip;
    }
    // A type of no item kind gives 0, which equals no slot number from 1 to 4, so it is refused
    // here as well.
    if (slotNumberOfType(item->equip_type()) != slotNumberOf(code))
    {
        cause = "an item put into a slot of another kind";
        return ErrorCodes::kWrongSlotKind;
    }
    occupy(*player.mutable_equips(), *item, code);
    return 0;
}

bool TeamRules::parseOrders(const std::vector<std::string>& texts, std::vector<int>& orders)
{
    for (const std::string& text : texts)
    {
        // Signs, spaces and empty text must fail here, because atoi would take them without
        // complaint. The list may already hold earlier numbers when this returns false, so a
        // caller must not use it then.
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
    // The request's own sequence is needed for the new numbering, so a copy is sorted.
    std::vector<int> sorted = orders;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> teamOrders;
    for (const auto& entry : team)
    {
        teamOrders.push_back(entry.first);
    }
    // The map yields its keys in ascending order, so equal lists mean that each team order was
    // named exactly once; a repeated, left-out or foreign number makes them differ.
    if (sorted != teamOrders)
    {
        cause = "orders that are not a permutation of the team's";
        return ErrorCodes::kBadOrders;
    }
    for (size_t place = 0; place < orders.size(); ++place)
    {
        // The map stays keyed by the old orders while the cards get new ones, so no write upsets a
        // later lookup. The list 3, 1, 2 gives the hero of order 3 the order 1, that of 1 the
        // order 2 and that of 2 the order 3. Gaps close too: 5, 2 become 1, 2.
        team[orders[place]]->set_orderable(static_cast<int>(place) + 1);
    }
    return 0;
}

} // namespace standin
