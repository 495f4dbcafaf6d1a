#include "RefinementRules.h"

#include "ErrorCodes.h"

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

int sum(int value, int change)
{
    const long long total = static_cast<long long>(value) + change;
    if (total > std::numeric_limits<int>::max())
    {
        return std::numeric_limits<int>::max();
    }
    return total < std::numeric_limits<int>::min() ? std::numeric_limits<int>::min() : static_cast<int>(total);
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
    if (!cardOf(player, cardId))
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
    const int gold = useGold ? price->gold : 0;
    if (player.profile().gold() < gold)
    {
        cause = "refinement type " + type + " with gold takes " + std::to_string(gold) + " gold";
        return ErrorCodes::kNoGold;
    }
    game::Prop& held = *player.mutable_props(props);
    held.set_num(held.num() - price->props);
    if (held.num() == 0)
    {
        player.mutable_props()->DeleteSubrange(props, 1);
    }
    player.mutable_profile()->set_gold(player.profile().gold() - gold);
    proposal.Clear();
    proposal.set_attack(0);
    proposal.set_defense(0);
    proposal.set_blood(0);
    proposal.set_force(0);
    if (world.refinements_size() > 0)
    {
        proposal = world.refinements(static_cast<int>(refinement % world.refinements_size()));
    }
    PendingRefinement& pending = *player.mutable_pending_refinement();
    pending.set_card_id(cardId);
    *pending.mutable_change() = proposal;
    return 0;
}

bool RefinementRules::apply(Player& player, const std::string& cardId)
{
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
    player.clear_pending_refinement();
    return true;
}

} // namespace standin
