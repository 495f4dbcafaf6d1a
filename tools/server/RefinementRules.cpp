/*
 * Refines a hero in two steps: propose charges the player and stores a change to the hero's four
 * values, and apply later adds it. The pending refinement on the player links the two and holds
 * one proposal at a time, so a new one replaces the last. A proposal is cut to the potential the
 * hero has left before it is stored; apply adds it without measuring again.
 */
#include "RefinementRules.h"

#include "ErrorCodes.h"

#include <algorithm>
#include <limits>

namespace standin {

namespace {

struct Price
{
    const char* type;
    int props;
    int gold;
};

// The props of each type, and the gold the same type costs when paid partly in gold.
const Price kPrices[] = {{"0", 5, 1}, {"1", 50, 10}};

const Price* priceOf(const std::string& type)
{
    for (const Price& price : kPrices)
    {
        if (type == price.type)
        {
            return &price;
        }
    }
    return nullptr;
}

game::Card* cardOf(Player& player, const std::string& id)
{
    for (game::Card& card : *player.mutable_cards())
    {
        if (card.id() == id)
        {
            return &card;
        }
    }
    return nullptr;
}

// Gives an index rather than a pointer because removing the entry needs one.
int propIndex(const Player& player)
{
    for (int i = 0; i < player.props_size(); ++i)
    {
        if (player.props(i).prop_type() == RefinementRules::kRefiningProp)
        {
            return i;
        }
    }
    return -1;
}

// Adds in 64 bits and holds the result within int, so INT_MAX plus 5 stays INT_MAX.
int sum(int value, int change)
{
    const long long total = static_cast<long long>(value) + change;
    if (total > std::numeric_limits<int>::max())
    {
        return std::numeric_limits<int>::max();
    }
    return total < std::numeric_limits<int>::min() ? std::numeric_limits<int>::min() : static_cast<int>(total);
}

// The potential a hero has earned and not yet spent on its four values.
long long unallocatedPotential(const game::Card& card)
{
    return static_cast<long long>(card.potential()) - card.attack() - card.defense() - card.blood() - card.force();
}

// Cuts the gains, in the order the result screen lists them, until the changes spend no more
// than the hero has left: a kept proposal then never leaves the hero owing potential.
void fitWithin(RefinementChange& change, long long unallocated)
{
    int gains[] = {change.blood(), change.attack(), change.defense(), change.force()};
    // Losses offset gains. With 4 left and changes of 5, 4, -2 and 3, the total is 10 and the
    // excess 6: blood drops to 0, attack to 3, and the new total is 4. A hero already owing
    // potential counts as having 0 left.
    long long excess = static_cast<long long>(gains[0]) + gains[1] + gains[2] + gains[3] - std::max(0LL, unallocated);
    for (int& gain : gains)
    {
        if (excess > 0 && gain > 0)
        {
            const int cut = static_cast<int>(std::min<long long>(gain, excess));
            gain -= cut;
            excess -= cut;
        }
    }
    change.set_blood(gains[0]);
    change.set_attack(gains[1]);
    change.set_defense(gains[2]);
    change.set_force(gains[3]);
}

} // namespace

int RefinementRules::propose(const PlayerWorld& world, Player& player, const std::string& cardId,
                             const std::string& type, bool useGold, long long refinement, RefinementChange& proposal,
                             std::string& cause)
{
    const Price* price = priceOf(type);
    if (!price)
    {
        cause = "a refinement of type \"" + type + "\", which is neither 0 nor 1";
        return ErrorCodes::kBadRefinement;
    }
    const game::Card* hero = cardOf(player, cardId);
    if (!hero)
    {
        cause = "the player holds no hero " + cardId;
        return ErrorCodes::kUnknownCard;
    }
    const int props = propIndex(player);
    if (props < 0 || player.props(props).num() < price->props)
    {
        cause = "refinement type " + type + " takes " + std::to_string(price->props) + " refining props";
        return ErrorCodes::kNoRefiningProps;
    }
    // Gold comes on top of the props: type 1 with gold takes 50 props and 10 gold.
    const int gold = useGold ? price->gold : 0;
    if (player.profile().gold() < gold)
    {
        cause = "refinement type " + type + " with gold takes " + std::to_string(gold) + " gold";
        return ErrorCodes::kNoGold;
    }
    // The checks above come before the first change, so a refused refinement costs nothing.
    game::Prop& held = *player.mutable_props(props);
    held.set_num(held.num() - price->props);
    if (held.num() == 0)
    {
        // held must not be used after the removal.
        player.mutable_props()->DeleteSubrange(props, 1);
    }
    player.mutable_profile()->set_gold(player.profile().gold() - gold);
    proposal.Clear();
    // These zeros stand when the world lists no refinements.
    proposal.set_attack(0);
    proposal.set_defense(0);
    proposal.set_blood(0);
    proposal.set_force(0);
    if (world.refinements_size() > 0)
    {
        // The list is used in rotation: with 3 entries, refinement 7 takes index 1. The number
        // must not be negative, or the index could be too.
        proposal = world.refinements(static_cast<int>(refinement % world.refinements_size()));
    }
    fitWithin(proposal, unallocatedPotential(*hero));
    PendingRefinement& pending = *player.mutable_pending_refinement();
    pending.set_card_id(cardId);
    *pending.mutable_change() = proposal;
    return 0;
}

bool RefinementRules::apply(Player& player, const std::string& cardId)
{
    // Only the hero the proposal was made for can take it; a mismatch leaves it pending.
    if (!player.has_pending_refinement() || player.pending_refinement().card_id() != cardId)
    {
        return false;
    }
    game::Card* card = cardOf(player, cardId);
    if (!card)
    {
        return false;
    }
    const RefinementChange& change = player.pending_refinement().change();
    card->set_attack(sum(card->attack(), change.attack()));
    card->set_defense(sum(card->defense(), change.defense()));
    card->set_blood(sum(card->blood(), change.blood()));
    card->set_force(sum(card->force(), change.force()));
    // change refers into the pending refinement, so this waits until the last value is read.
    // Clearing it also keeps a proposal from being applied twice.
    player.clear_pending_refinement();
    return true;
}

} // namespace standin
