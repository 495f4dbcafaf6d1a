/*
 * Settles the market's recruit draws and package sales against the player's gold and counters.
 * Each draw's wait is stored as the epoch second at which it ends, and the remaining seconds and
 * the free or paid state are worked out from that and the caller's time; no clock is read here.
 * settleDraw and buyPackage make their checks before they change gold or counters, so a refusal
 * leaves both as they were.
 */
#include "MarketRules.h"

#include "ErrorCodes.h"

namespace standin {

namespace {

// Both tables are indexed by type - 1, and the waits are in seconds: draw 2 reads 100 gold and
// 86400, one day.
const int kPrices[MarketRules::kDraws] = {10, 100, 300};
const int kWaits[MarketRules::kDraws] = {600, 86400, 259200};
const int kMaxPackages = 999;

} // namespace

// Any type other than 1 or 2 lands on the third counter, here and in setFreeAt, so the type must
// be checked before, as settleDraw does.
std::int64_t MarketRules::freeAt(const RecruitCounters& counters, int type)
{
    switch (type)
    {
    case 1: return counters.first_free_at();
    case 2: return counters.second_free_at();
    default: return counters.third_free_at();
    }
}

void MarketRules::setFreeAt(RecruitCounters& counters, int type, std::int64_t when)
{
    switch (type)
    {
    case 1: counters.set_first_free_at(when); break;
    case 2: counters.set_second_free_at(when); break;
    default: counters.set_third_free_at(when); break;
    }
}

int MarketRules::secondsLeft(const RecruitCounters& counters, int type, std::int64_t now)
{
    const std::int64_t left = freeAt(counters, type) - now;
    // A wait ending at 1000 leaves 60 at time 940 and 0 from 1000 on, never a negative number.
    return left > 0 ? static_cast<int>(left) : 0;
}

bool MarketRules::isFree(const RecruitCounters& counters, int type, std::int64_t now)
{
    if (secondsLeft(counters, type, now) > 0)
    {
        return false;
    }
    // Draw 1 also runs out: after five free draws it is not free even with no seconds left.
    return type != 1 || counters.first_free_used() < kFreeFirstDraws;
}

void MarketRules::state(const Player& player, std::int64_t now, game::m_explorations_index& out)
{
    const RecruitCounters& counters = player.recruit();
    out.set_exploration_1_count(counters.first_free_used());
    out.set_exploration_1_seconds(secondsLeft(counters, 1, now));
    out.set_exploration_2_seconds(secondsLeft(counters, 2, now));
    out.set_exploration_3_seconds(secondsLeft(counters, 3, now));
    out.set_exploration_pay_2(!isFree(counters, 2, now));
    out.set_exploration_pay_3(!isFree(counters, 3, now));
}

int MarketRules::settleDraw(Player& player, int type, bool paid, std::int64_t now, std::string& cause)
{
    if (type < 1 || type > kDraws)
    {
        cause = "a draw type outside 1 to 3";
        return ErrorCodes::kBadForm;
    }
    RecruitCounters& counters = *player.mutable_recruit();
    // A paid draw returns before the counters are touched, so it neither uses up a free draw nor
    // restarts a wait.
    if (paid)
    {
        Profile& profile = *player.mutable_profile();
        const int price = kPrices[type - 1];
        if (profile.gold() < price)
        {
            cause = "not enough gold";
            return ErrorCodes::kNoGold;
        }
        profile.set_gold(profile.gold() - price);
        return 0;
    }
    if (!isFree(counters, type, now))
    {
        cause = "the free draw is not due";
        return ErrorCodes::kDrawNotFree;
    }
    if (type == 1)
    {
        counters.set_first_free_used(counters.first_free_used() + 1);
    }
    // The wait starts at the draw, not at the moment it fell due: draw 1 taken at 5000 is next due
    // at 5600.
    setFreeAt(counters, type, now + kWaits[type - 1]);
    return 0;
}

int MarketRules::buyPackage(World& world, Player& player, int packageType, int count, game::m_packages_create& out,
                            std::string& cause)
{
    if (count < 1 || count > kMaxPackages)
    {
        cause = "a count outside 1 to 999";
        return ErrorCodes::kBadForm;
    }
    // The first entry of the type wins; later duplicates are ignored.
    const game::Item* package = nullptr;
    for (const game::Item& entry : world.data().gift_bags())
    {
        package = !package && entry.gift_type() == packageType ? &entry : package;
    }
    if (!package)
    {
        cause = "a package the market does not sell";
        return ErrorCodes::kUnknownItem;
    }
    Profile& profile = *player.mutable_profile();
    // The product is widened because 999 times a large price can exceed an int. A negative cost is
    // refused below, as subtracting it would add gold.
    const long long cost = static_cast<long long>(count) * package->discount();
    if (cost < 0 || cost > profile.gold())
    {
        cause = "not enough gold";
        return ErrorCodes::kNoGold;
    }
    // The cost lies between 0 and the gold held, so the result fits an int again.
    profile.set_gold(static_cast<int>(profile.gold() - cost));
    game::Gift& bought = *out.add_gifts();
    bought.set_gift_type(packageType);
    bought.set_num(count);
    world.grant(player, bought);
    return 0;
}

} // namespace standin
