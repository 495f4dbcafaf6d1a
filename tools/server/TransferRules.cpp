/*
 * Moves experience from one hero to another at the price of a rune, editing the player in place
 * and only reading the world. The refusals all come before the first write. After them the new
 * experience is worked out from the rune's share, the level from that experience, and last the
 * consumed hero and the rune are removed. Cards and props are addressed by index, so a removal has
 * to follow the last use of any index it could shift.
 */
#include "TransferRules.h"

#include "AwakeningRules.h"
#include "ErrorCodes.h"
#include "ItemIndex.h"

#include <algorithm>

namespace standin {

namespace {

constexpr int kGrowthCapFactor = 3;
// Each level gained grants potential, as the client books it.
constexpr int kPotentialPerLevel = 15;
constexpr double kStarFactor = 0.25;
constexpr float kPercent = 100.0f;
// The largest float below 2^31. Converting a float of 2^31 or more to a 32-bit int is undefined,
// so larger totals stop here.
constexpr float kLargestExperience = 2147483520.0f;

bool runeType(const std::string& text, int& type)
{
    // Only these two exact spellings pass, so stoi meets nothing it could throw on.
    if (text == "6068" || text == "6069")
    {
        type = std::stoi(text);
        return true;
    }
    return false;
}

int findProp(const Player& player, int type)
{
    for (int i = 0; i < player.props_size(); ++i)
    {
        if (player.props(i).prop_type() == type)
        {
            return i;
        }
    }
    return -1;
}

} // namespace

int TransferRules::percentOf(const PlayerWorld& world, int rune)
{
    for (const PropEffect& share : world.transfer_shares())
    {
        if (share.prop_type() == rune)
        {
            return share.value();
        }
    }
    // A rune without a listed share counts as 0 percent and adds nothing to the receiver.
    return 0;
}

int TransferRules::experienceAfter(int receiverExp, int consumedExp, int percent)
{
    const float share = static_cast<float>(percent) / kPercent;
    const float total = static_cast<float>(receiverExp) + share * static_cast<float>(consumedExp);
    // The fraction is dropped: 1000 plus 50 percent of 301 is 1150.5 and gives 1150.
    return total >= kLargestExperience ? static_cast<int>(kLargestExperience) : static_cast<int>(total);
}

int TransferRules::levelFor(const PlayerWorld& world, int experience, int star)
{
    if (!world.has_hero_exp_curve())
    {
        return 1;
    }
    const HeroExpCurve& curve = world.hero_exp_curve();
    int level = 1;
    for (int next = 2; next <= curve.last_level(); ++next)
    {
        const long long steps = next - 1;
        const long long need = static_cast<long long>(curve.step()) * steps + curve.square() * steps * steps;
        // With step 100, square 10 and star 3, level 2 needs 110 * 2 * 0.25 = 55 and level 3 needs
        // 240 * 2 * 0.25 = 120, so an experience of 100 stops at level 2.
        if (static_cast<long long>(static_cast<double>(need * (star - 1)) * kStarFactor) > experience)
        {
            break;
        }
        level = next;
    }
    return level;
}

int TransferRules::transfer(const PlayerWorld& world, Player& player, const std::string& consumedId,
                            const std::string& receiverId, const std::string& propType, int& level, int& exp,
                            std::string& cause)
{
    const int consumed = ItemIndex::of(player.cards(), consumedId);
    const int receiver = ItemIndex::of(player.cards(), receiverId);
    if (consumed == ItemIndex::kAbsent || receiver == ItemIndex::kAbsent)
    {
        cause = "the player holds no hero " + consumedId + " or no hero " + receiverId;
        return ErrorCodes::kUnknownCard;
    }
    if (consumed == receiver)
    {
        cause = "hero " + consumedId + " cannot give its experience to itself";
        return ErrorCodes::kSelfTransfer;
    }
    if (player.cards(consumed).position() > 0)
    {
        cause = "hero " + consumedId + " stands in the line-up";
        return ErrorCodes::kTeamHeroConsumed;
    }
    int rune = 0;
    if (!runeType(propType, rune))
    {
        cause = "prop type \"" + propType + "\" is no transfer rune";
        return ErrorCodes::kNotARune;
    }
    const int prop = findProp(player, rune);
    if (prop < 0 || player.props(prop).num() < 1)
    {
        cause = "the player holds no rune " + propType;
        return ErrorCodes::kNoProp;
    }
    game::Card& taker = *player.mutable_cards(receiver);
    const int cap = kGrowthCapFactor * player.profile().level();
    if (taker.level() >= cap)
    {
        cause = "hero " + receiverId + " stands at three times the player's level";
        return ErrorCodes::kGrowthCap;
    }
    exp = experienceAfter(taker.exp(), player.cards(consumed).exp(), percentOf(world, rune));
    // The curve's level is held to the cap and then to no less than the present level, so a
    // transfer never lowers a hero. At player level 10 the cap is 30: a hero at 28 whom the curve
    // puts at 35 ends at 30, while its experience is stored in full.
    level = std::max(taker.level(), std::min(levelFor(world, exp, AwakeningRules::starOf(world, taker.card_type())), cap));
    taker.set_exp(exp);
    // This needs the old level, so it runs before set_level: going from 28 to 30 adds 2 * 15 = 30
    // potential.
    taker.set_potential(taker.potential() + (level - taker.level()) * kPotentialPerLevel);
    taker.set_level(level);
    // The cards behind the consumed one move up, so the receiver's index may be stale from here
    // on. The rune's index still holds, as it counts a different list.
    player.mutable_cards()->DeleteSubrange(consumed, 1);
    game::Prop& paid = *player.mutable_props(prop);
    paid.set_num(paid.num() - 1);
    if (paid.num() == 0)
    {
        player.mutable_props()->DeleteSubrange(prop, 1);
    }
    return 0;
}

} // namespace standin
