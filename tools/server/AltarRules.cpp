/*
 * Lets a player give up heroes and souls to raise one of four altar totals. sacrifice() first runs
 * the type, card and soul checks, each returning 0 or an error code with a cause, and changes the
 * player only once all have passed. The experience comes from tables by star and is added to the
 * chosen total, and the items given are removed. level() separately reads a total against the
 * world's level table.
 */
#include "AltarRules.h"

#include "ErrorCodes.h"

#include <algorithm>
#include <climits>
#include <set>

namespace standin {

namespace {

constexpr int kFirstStar = 2;
constexpr int kLastStar = 6;
// Indexed by star minus kFirstStar, so this table and the next need one value for each star from 2
// to 6.
constexpr int kHeroExp[] = {1, 6, 27, 72, 150};
constexpr int kSoulExp[] = {1, 2, 3, 4, 5};
constexpr size_t kMaxDigits = 9;
// A hero type without a grade in the world.
constexpr int kDefaultStar = 2;

int starOf(const PlayerWorld& world, int cardType)
{
    for (const CardGrade& grade : world.card_grades())
    {
        if (grade.card_type() == cardType)
        {
            return grade.star();
        }
    }
    return kDefaultStar;
}

bool parseCount(const std::string& text, int& out)
{
    // Nine digits at most keep the value at or below 999999999, which fits an int, so stoi cannot
    // overflow. Signs and spaces are refused too.
    if (text.empty() || text.size() > kMaxDigits ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    {
        return false;
    }
    out = std::stoi(text);
    return true;
}

const game::Card* cardOf(const Player& player, const std::string& id)
{
    for (const game::Card& card : player.cards())
    {
        if (card.id() == id)
        {
            return &card;
        }
    }
    return nullptr;
}

const game::CardGhost* soulsOf(const Player& player, const std::string& id)
{
    for (const game::CardGhost& stack : player.souls())
    {
        if (stack.id() == id)
        {
            return &stack;
        }
    }
    return nullptr;
}

} // namespace

// The player level at which a type opens. The -1 for an unknown type is also how readType()
// recognises one.
int AltarRules::unlockLevel(int type)
{
    switch (type)
    {
    case kLife: return 5;
    case kQi: return 10;
    case kDefence: return 15;
    case kAttack: return 20;
    default: return -1;
    }
}

int AltarRules::heroExp(int star)
{
    return star >= kFirstStar && star <= kLastStar ? kHeroExp[star - kFirstStar] : 0;
}

int AltarRules::soulExp(int star)
{
    return star >= kFirstStar && star <= kLastStar ? kSoulExp[star - kFirstStar] : 0;
}

int AltarRules::total(const Player& player, int type)
{
    const AltarTotals& altar = player.altar();
    switch (type)
    {
    case kAttack: return altar.attack();
    case kDefence: return altar.defense();
    case kLife: return altar.blood();
    // Takes kQi and any other value; addToTotal() must keep the same mapping.
    default: return altar.force();
    }
}

int AltarRules::level(const PlayerWorld& world, int total)
{
    const LevelRange& table = world.altar_levels();
    const int levels = world.has_altar_levels() ? table.last() - table.first() + 1 : 0;
    // Each level costs base plus step times its index, subtracted until the rest falls below zero.
    // With base 100, step 50 and at least three levels, a total of 260 leaves 160, then 10, then
    // -190, so the level is 2. An exact 100 already reaches level 1.
    long long rest = total;
    for (int level = 0; level < levels; ++level)
    {
        rest -= table.base() + static_cast<long long>(table.step()) * level;
        if (rest < 0)
        {
            return level;
        }
    }
    // A total beyond the whole table stays at the last level, and a world without a table gives 0.
    return std::max(levels - 1, 0);
}

void AltarRules::addToTotal(Player& player, int type, long long gain)
{
    // A negative stored total counts as 0, and the sum is taken in 64 bits and capped at INT_MAX
    // instead of wrapping.
    const int raised = static_cast<int>(std::min<long long>(std::max(total(player, type), 0) + gain, INT_MAX));
    AltarTotals& altar = *player.mutable_altar();
    switch (type)
    {
    case kAttack: altar.set_attack(raised); break;
    case kDefence: altar.set_defense(raised); break;
    case kLife: altar.set_blood(raised); break;
    default: altar.set_force(raised); break;
    }
}

int AltarRules::readType(const Player& player, const std::string& typeText, int& type, std::string& cause)
{
    if (!parseCount(typeText, type) || unlockLevel(type) < 0)
    {
        cause = "an altar type outside 0 to 3";
        return ErrorCodes::kBadAltarType;
    }
    if (player.profile().level() < unlockLevel(type))
    {
        cause = "altar type " + typeText + " opens at level " + std::to_string(unlockLevel(type));
        return ErrorCodes::kAltarLocked;
    }
    return 0;
}

int AltarRules::checkCards(const Player& player, const std::vector<std::string>& cardIds, std::string& cause)
{
    std::set<std::string> seen;
    for (const std::string& id : cardIds)
    {
        const game::Card* card = cardOf(player, id);
        // The insert fails when the id was seen before, so a repeated id is refused like an
        // unknown one.
        if (!card || !seen.insert(id).second)
        {
            cause = "a hero the player does not hold, or one named twice: " + id;
            return ErrorCodes::kUnknownCard;
        }
        if (card->position() > 0)
        {
            cause = "hero " + id + " is in the line-up";
            return ErrorCodes::kTeamSacrifice;
        }
    }
    return 0;
}

int AltarRules::readSouls(const Player& player, const std::map<std::string, std::string>& souls,
                          std::map<std::string, int>& counts, std::string& cause)
{
    for (const auto& entry : souls)
    {
        const game::CardGhost* stack = soulsOf(player, entry.first);
        int count = 0;
        if (!stack || !parseCount(entry.second, count) || count < 1)
        {
            cause = "souls the player does not hold, or a count below 1: " + entry.first;
            return ErrorCodes::kUnknownSouls;
        }
        // Asking for more than the stack holds is not an error: 10 asked of a stack of 3 gives 3.
        counts[entry.first] = std::min(count, stack->num());
    }
    return 0;
}

int AltarRules::sacrifice(const PlayerWorld& world, Player& player, const std::string& typeText,
                          const std::vector<std::string>& cardIds, const std::map<std::string, std::string>& souls,
                          std::string& cause)
{
    int type = 0;
    std::map<std::string, int> counts;
    if (int refused = readType(player, typeText, type, cause))
    {
        return refused;
    }
    if (int refused = checkCards(player, cardIds, cause))
    {
        return refused;
    }
    if (int refused = readSouls(player, souls, counts, cause))
    {
        return refused;
    }
    // Nothing has been changed up to here, so every refusal leaves the player as it was.
    if (cardIds.empty() && counts.empty())
    {
        cause = "an altar sacrifice of nothing";
        return ErrorCodes::kEmptySacrifice;
    }
    long long gain = 0;
    auto* cards = player.mutable_cards();
    // Runs backwards because removing an item shifts the later ones down, and those have been
    // handled already.
    for (int i = cards->size() - 1; i >= 0; --i)
    {
        if (std::find(cardIds.begin(), cardIds.end(), cards->Get(i).id()) != cardIds.end())
        {
            gain += heroExp(starOf(world, cards->Get(i).card_type()));
            cards->DeleteSubrange(i, 1);
        }
    }
    auto* stacks = player.mutable_souls();
    for (int i = stacks->size() - 1; i >= 0; --i)
    {
        game::CardGhost& stack = *stacks->Mutable(i);
        const auto given = counts.find(stack.id());
        if (given == counts.end())
        {
            continue;
        }
        // Counted before the stack may be removed below. Five souls of star 3 give 5 x 2 = 10.
        gain += static_cast<long long>(given->second) * soulExp(starOf(world, stack.card_type()));
        stack.set_num(stack.num() - given->second);
        if (stack.num() <= 0)
        {
            stacks->DeleteSubrange(i, 1);
        }
    }
    addToTotal(player, type, gain);
    return 0;
}

} // namespace standin
