/*
 * Runs a shared boss fight whose whole state, from blood and attackers to ranking and last user,
 * lives in the world's one crusade message. The index and ranking replies only read that state. An
 * attack first passes its checks and pays, then works out the battle round, lowers the boss's
 * blood, updates the attacker's totals, grants gifts and re-sorts the ranking. The reply is filled
 * after those changes, so it shows the state the attack left behind.
 */
#include "CrusadeRules.h"

#include "ErrorCodes.h"

#include <algorithm>
#include <vector>

namespace standin {

namespace {

constexpr int kFullLife = 100;

// Collects the cards with a position above 0, in position order. The pointers refer into the
// player's own cards, so the result must not outlive a change to them.
std::vector<const game::Card*> teamOf(const Player& player)
{
    std::vector<const game::Card*> team;
    for (const game::Card& card : player.cards())
    {
        if (card.position() > 0)
        {
            team.push_back(&card);
        }
    }
    std::stable_sort(team.begin(), team.end(),
                     [](const game::Card* a, const game::Card* b) { return a->position() < b->position(); });
    return team;
}

// The ranking reply and the final ranking of an attack reply carry the same fields.
template <class Top>
void fillTop(const Crusade& crusade, int secondsOpen, Top& reply)
{
    reply.set_level(crusade.level());
    reply.set_seconds(secondsOpen);
    *reply.mutable_users() = crusade.ranking();
    // A reply carries a last user only once the crusade has one.
    if (crusade.has_last_user())
    {
        *reply.mutable_last_user() = crusade.last_user();
    }
}

} // namespace

// Open from opens_in up to, but not including, opens_in + open_for, while the boss has blood. With
// 60 and 300 that is second 60 to 359. Without open_for only the boss's blood ends it.
bool CrusadeRules::isOpen(const Crusade& crusade, int now)
{
    const bool begun = now >= crusade.opens_in();
    const bool over = crusade.has_open_for() && now >= crusade.opens_in() + crusade.open_for();
    return crusade.blood() > 0 && begun && !over;
}

// A boss still standing shows at least 1 percent.
int CrusadeRules::lifePercent(const Crusade& crusade)
{
    if (crusade.blood() <= 0 || crusade.max_blood() <= 0)
    {
        return 0;
    }
    const long long blood = crusade.blood();
    // Rounds up, so 1 blood of 5000 gives (100 + 4999) / 5000 = 1, not 0. The product is taken in
    // long long because blood times 100 can pass the int range, and the result is capped at 100
    // should blood exceed max_blood.
    return static_cast<int>(std::min<long long>((blood * kFullLife + crusade.max_blood() - 1) / crusade.max_blood(),
                                                kFullLife));
}

// Counts from the opening and stops at the end of the window: opening at 60 for 300 seconds,
// second 500 gives 360 - 60 = 300. Before the opening it gives 0.
int CrusadeRules::secondsOpen(const Crusade& crusade, int now)
{
    int end = now;
    if (crusade.has_open_for())
    {
        end = std::min(end, crusade.opens_in() + crusade.open_for());
    }
    return std::max(end - crusade.opens_in(), 0);
}

// Places count from 1, and 0 means unranked. The index serves as the place only because rank()
// leaves the list sorted by damage.
int CrusadeRules::placeOf(const Crusade& crusade, const std::string& userId)
{
    for (int i = 0; i < crusade.ranking_size(); ++i)
    {
        if (!userId.empty() && crusade.ranking(i).id() == userId)
        {
            return i + 1;
        }
    }
    return 0;
}

// Null until the player's first attack, which the callers read as no wait and zero totals.
const CrusadeAttacker* CrusadeRules::attackerOf(const Crusade& crusade, const std::string& userId)
{
    for (const CrusadeAttacker& attacker : crusade.attackers())
    {
        if (attacker.user_id() == userId)
        {
            return &attacker;
        }
    }
    return nullptr;
}

CrusadeAttacker& CrusadeRules::addAttacker(Crusade& crusade, const std::string& userId)
{
    for (CrusadeAttacker& attacker : *crusade.mutable_attackers())
    {
        if (attacker.user_id() == userId)
        {
            return attacker;
        }
    }
    CrusadeAttacker& attacker = *crusade.add_attackers();
    attacker.set_user_id(userId);
    attacker.set_count(0);
    attacker.set_damage(0);
    attacker.set_free_at(0);
    return attacker;
}

void CrusadeRules::state(const World& world, const Player& player, int now, game::m_crusades_index& reply)
{
    const Crusade& crusade = world.data().crusade();
    // Presence is tested as well, because protobuf hands out a default instance for a crusade that
    // is not set.
    const bool open = world.data().has_crusade() && isOpen(crusade, now);
    reply.set_finished(!open);
    reply.set_seconds(world.data().has_crusade() ? std::max(crusade.opens_in() - now, 0) : 0);
    reply.set_level(crusade.level());
    reply.set_blood(lifePercent(crusade));
    reply.set_rank(placeOf(crusade, player.profile().id()));
    const CrusadeAttacker* attacker = attackerOf(crusade, player.profile().id());
    reply.set_wait(attacker ? std::max(attacker->free_at() - now, 0) : 0);
    reply.set_total_seconds(secondsOpen(crusade, now));
    reply.set_total_damage(attacker ? attacker->damage() : 0);
    reply.set_total_count(attacker ? attacker->count() : 0);
    if (attacker)
    {
        *reply.mutable_total_gifts() = attacker->gifts();
    }
}

void CrusadeRules::top(const World& world, int now, game::m_crusades_top& reply)
{
    const Crusade& crusade = world.data().crusade();
    fillTop(crusade, secondsOpen(crusade, now), reply);
}

int CrusadeRules::payFor(Player& player, int type, std::string& cause)
{
    if (type == kNormalAttack)
    {
        return 0;
    }
    // Relies on attack() having limited the type to 0 to 2, as every type other than the normal
    // attack and the revive is charged the rebirth price.
    const int price = type == kPaidRevive ? kReviveGold : kRebirthGold;
    Profile& profile = *player.mutable_profile();
    if (profile.gold() < price)
    {
        cause = "not enough gold for the revive";
        return ErrorCodes::kNoGold;
    }
    profile.set_gold(profile.gold() - price);
    return 0;
}

// Each hero of the team hits the boss once; the round's damage is the sum.
int CrusadeRules::strike(const Crusade& crusade, const Player& player, game::BattleRound& round)
{
    // Runs ahead of the boss's stored blood, which stays unchanged here; attack() subtracts the
    // returned sum.
    int damage = 0;
    const std::vector<const game::Card*> team = teamOf(player);
    for (size_t i = 0; i < team.size(); ++i)
    {
        game::BattleEvent& event = *round.add_events();
        // Heroes get the even positions 0, 2, 4 by their order in the team, not by their card's
        // own position.
        event.set_position(static_cast<int>(2 * i));
        event.set_skill_type(0);
        game::BattleFight& fight = *event.add_fights();
        fight.set_position(kBossPosition);
        fight.set_damage(crusade.hit());
        // Shows the blood left after this hit. With 250 blood, a hit of 100 and three heroes, the
        // events show 150, 50 and 0, while the returned damage is the full 300.
        fight.set_blood(std::max(crusade.blood() - damage - crusade.hit(), 0));
        damage += crusade.hit();
    }
    return damage;
}

void CrusadeRules::rank(Crusade& crusade, const Player& player, int damage)
{
    game::CrusadeUser* entry = nullptr;
    for (game::CrusadeUser& user : *crusade.mutable_ranking())
    {
        entry = user.id() == player.profile().id() ? &user : entry;
    }
    if (!entry)
    {
        entry = crusade.add_ranking();
        entry->set_id(player.profile().id());
        entry->set_damage(0);
    }
    // Name and level are refreshed on each attack, so the ranking follows a player who was renamed
    // or levelled up.
    entry->set_name(player.profile().name());
    entry->set_level(player.profile().level());
    entry->set_damage(entry->damage() + damage);
    std::vector<game::CrusadeUser> ordered(crusade.ranking().begin(), crusade.ranking().end());
    // Highest total first. The stable sort keeps the earlier order on equal damage, so a newcomer
    // who only ties stays below.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const game::CrusadeUser& a, const game::CrusadeUser& b) { return a.damage() > b.damage(); });
    // The list is rebuilt from the sorted copies, so entry must not be used from here on.
    crusade.clear_ranking();
    for (const game::CrusadeUser& user : ordered)
    {
        *crusade.add_ranking() = user;
    }
}

// Keeps one running total per gift type: two attacks that each give 5 of a type leave one entry of
// 10.
void CrusadeRules::keepGift(CrusadeAttacker& attacker, const game::Gift& gift)
{
    for (game::Gift& kept : *attacker.mutable_gifts())
    {
        if (kept.gift_type() == gift.gift_type())
        {
            kept.set_num(kept.num() + gift.num());
            return;
        }
    }
    *attacker.add_gifts() = gift;
}

int CrusadeRules::attack(World& world, Player& player, int type, int now, game::m_crusades_create& reply,
                         std::string& cause)
{
    if (type < kNormalAttack || type > kPaidRebirth)
    {
        cause = "unknown attack type " + std::to_string(type);
        return ErrorCodes::kBadForm;
    }
    Crusade& crusade = *world.data().mutable_crusade();
    if (!world.data().has_crusade() || !isOpen(crusade, now))
    {
        cause = "the crusade is not open";
        return ErrorCodes::kCrusadeClosed;
    }
    const std::string& userId = player.profile().id();
    const CrusadeAttacker* before = attackerOf(crusade, userId);
    // Only the free attack has to wait; the paid types buy their way past it.
    if (type == kNormalAttack && before && before->free_at() > now)
    {
        cause = "still waiting " + std::to_string(before->free_at() - now) + " s";
        return ErrorCodes::kCrusadeWaiting;
    }
    // Comes after the other checks because it takes the gold: a closed crusade or a running wait
    // must not cost anything.
    const int paid = payFor(player, type, cause);
    if (paid != 0)
    {
        return paid;
    }
    const int damage = strike(crusade, player, *reply.mutable_battle());
    crusade.set_blood(std::max(crusade.blood() - damage, 0));
    CrusadeAttacker& attacker = addAttacker(crusade, userId);
    attacker.set_count(attacker.count() + 1);
    attacker.set_damage(attacker.damage() + damage);
    // Paid attacks restart the wait too.
    attacker.set_free_at(now + crusade.wait());
    for (const game::Gift& gift : crusade.gifts())
    {
        game::Gift& granted = *reply.add_gifts();
        granted = gift;
        // The grant gets the reply's copy, while the attacker's totals are kept from the world's
        // own gift.
        world.grant(player, granted);
        keepGift(attacker, gift);
    }
    // Must precede the reply's rank and users, which read the re-sorted list.
    rank(crusade, player, damage);
    const bool last = crusade.blood() <= 0;
    reply.set_blood(lifePercent(crusade));
    reply.set_last(last);
    reply.set_damage(damage);
    reply.set_total_seconds(secondsOpen(crusade, now));
    reply.set_total_count(attacker.count());
    reply.set_total_damage(attacker.damage());
    reply.set_rank(placeOf(crusade, userId));
    *reply.mutable_total_gifts() = attacker.gifts();
    *reply.mutable_users() = crusade.ranking();
    // Reached by the attack that takes the last blood, since isOpen() refuses a boss without any.
    if (last)
    {
        for (const game::CrusadeUser& user : crusade.ranking())
        {
            if (user.id() == userId)
            {
                *crusade.mutable_last_user() = user;
            }
        }
        // Follows the storing of the last user, which fillTop copies into the final ranking.
        fillTop(crusade, secondsOpen(crusade, now), *reply.mutable_top());
    }
    return 0;
}

} // namespace standin
