/*
 * Keeps the arena as a list of entries whose rank field gives the order, since a win exchanges
 * rank values and leaves entries where they are in the list. Showing the ladder and challenging
 * both go through join first, so the caller has a rank and an up-to-date entry before other ranks
 * are measured against it. A won challenge lowers the best rank, which later decides the
 * milestones that can be claimed. Refusals come before the count, score or milestone they guard is
 * changed.
 */
#include "ArenaRules.h"

#include "BattleBuilder.h"
#include "ErrorCodes.h"

#include <algorithm>
#include <cstdlib>

namespace standin {

namespace {

constexpr int kLowVip = 3;
constexpr int kHighVip = 13;
constexpr int kVipBonus = 4;
constexpr int kPlainAllowance = 6;
constexpr int kGold = 21002;
constexpr int kHighestGrade = 3;

struct Milestone
{
    int rank;
    int gold;
};

// Ranks run from the easiest to the hardest, and index offers the open ones in this order.
const Milestone kMilestones[] = {{1000, 300}, {500, 300}, {200, 300}, {100, 300}, {50, 300}, {10, 600}, {1, 600}};

game::Rank* entryOf(PlayerWorld& world, const std::string& id)
{
    for (game::Rank& entry : *world.mutable_arena_ladder())
    {
        // Entries without an account have an empty id, so an empty id must never match, or a
        // caller would get some listed fighter's entry.
        if (!id.empty() && entry.id() == id)
        {
            return &entry;
        }
    }
    return nullptr;
}

// The magnitude of the stored battle's rank (1 to 3), signed by the outcome.
int gradeOf(const game::Battle& stored, bool won)
{
    // Only the size of the stored rank is used: -2 gives 2, 0 is raised to 1 and 7 is cut to 3.
    // The sign then comes from the outcome of this challenge.
    const int magnitude = std::min(kHighestGrade, std::max(1, std::abs(stored.rank())));
    return won ? magnitude : -magnitude;
}

// The team a ladder entry fields: its player's when it has an account, else its listed heroes.
BattleBuilder::Side sideOf(const PlayerWorld& world, const game::Rank& entry)
{
    for (const Player& player : world.players())
    {
        if (!entry.id().empty() && player.profile().id() == entry.id())
        {
            return BattleBuilder::teamOf(world, player);
        }
    }
    // Reached when no account stands behind the entry; every listed hero then fights at the
    // entry's level.
    return BattleBuilder::listedTeam(world, entry.name(), entry.level(), {entry.cards().begin(), entry.cards().end()});
}

} // namespace

int ArenaRules::allowance(int vip)
{
    // VIP 2 gets 6, VIP 3 gets 7 and VIP 13 gets 17.
    return vip >= kLowVip && vip <= kHighVip ? vip + kVipBonus : kPlainAllowance;
}

int ArenaRules::milestoneReward(int milestone)
{
    for (const Milestone& m : kMilestones)
    {
        if (m.rank == milestone)
        {
            return m.gold;
        }
    }
    // takeMilestone relies on 0 to recognise a number that is no milestone.
    return 0;
}

const game::Rank* ArenaRules::entryAt(const PlayerWorld& world, int rank)
{
    for (const game::Rank& entry : world.arena_ladder())
    {
        if (entry.rank() == rank)
        {
            return &entry;
        }
    }
    return nullptr;
}

// An existing entry keeps its rank, but its name, level and heroes are rewritten on each call, so
// the ladder follows the player's present state.
int ArenaRules::join(PlayerWorld& world, const Player& player)
{
    const Profile& profile = player.profile();
    game::Rank* own = entryOf(world, profile.id());
    if (!own)
    {
        // The highest rank is searched for because the last entry in the list need not hold it. An
        // empty ladder leaves 0, so the first player gets rank 1.
        int last = 0;
        for (const game::Rank& entry : world.arena_ladder())
        {
            last = std::max(last, entry.rank());
        }
        own = world.add_arena_ladder();
        own->set_id(profile.id());
        own->set_rank(last + 1);
    }
    own->set_name(profile.name());
    own->set_level(profile.level());
    // Without clearing, the heroes of earlier calls would pile up in the entry.
    own->clear_cards();
    for (const game::Card& card : player.cards())
    {
        // Position 0 means the hero is outside the line-up.
        if (card.position() > 0)
        {
            own->add_cards(card.card_type());
        }
    }
    return own->rank();
}

// From rank 10, ranks 5 to 9 can be challenged, 4 and better are out of reach, and 11 on are
// below. The own rank would count as a challenge, so callers rule it out first.
int ArenaRules::typeOf(const game::Rank& entry, int ownRank)
{
    if (entry.rank() > ownRank)
    {
        return kBelow;
    }
    if (entry.rank() < ownRank - kReach)
    {
        return kOutOfReach;
    }
    return entry.id().empty() ? kUnnamedChallenge : kChallenge;
}

// Tells only whether the milestone is still untaken; whether it was reached is checked in
// takeMilestone.
bool ArenaRules::milestoneOpen(const Player& player, int milestone)
{
    const ArenaState& arena = player.arena();
    return std::find(arena.taken_milestones().begin(), arena.taken_milestones().end(), milestone) ==
           arena.taken_milestones().end();
}

void ArenaRules::index(PlayerWorld& world, Player& player, game::m_ranks_index& reply)
{
    const int own = join(world, player);
    const ArenaState& arena = player.arena();
    reply.set_rank(own);
    reply.set_score(arena.score());
    reply.set_count(arena.used());
    reply.set_max_rank(arena.best_rank());
    for (const game::Rank& entry : world.arena_ladder())
    {
        if (entry.rank() == own)
        {
            continue;
        }
        game::Rank& listed = *reply.add_users();
        // The row is copied before its type is set, because the type depends on who is asking and
        // must not end up in the shared ladder.
        listed = entry;
        listed.set_type(typeOf(entry, own));
    }
    for (const Milestone& m : kMilestones)
    {
        if (milestoneOpen(player, m.rank))
        {
            reply.add_awards(m.rank);
        }
    }
}

int ArenaRules::challenge(PlayerWorld& world, Player& player, const FormFields& form, const game::Battle& stored,
                          game::m_ranks_create& reply, std::string& cause)
{
    int rank = 0;
    if (!form.number("rank", rank))
    {
        cause = "no rank";
        return ErrorCodes::kBadForm;
    }
    // Joining comes before the opponent is looked up, so reach is measured from a real rank. The
    // entry stays even if the challenge is then refused.
    const int own = join(world, player);
    game::Rank* opponent = nullptr;
    for (game::Rank& entry : *world.mutable_arena_ladder())
    {
        opponent = entry.rank() == rank ? &entry : opponent;
    }
    const std::string userId = form.value("user_id");
    // The user id is optional. When sent, it must belong to the present holder of the rank, so a
    // player whose list is out of date does not fight someone else.
    if (!opponent || rank == own || (!userId.empty() && opponent->id() != userId))
    {
        cause = "no such opponent at that rank";
        return ErrorCodes::kLadderMoved;
    }
    if (typeOf(*opponent, own) == kBelow || typeOf(*opponent, own) == kOutOfReach)
    {
        cause = "the rank is out of reach";
        return ErrorCodes::kOutOfReach;
    }
    ArenaState& arena = *player.mutable_arena();
    if (arena.used() >= allowance(player.profile().vip()))
    {
        cause = "no challenges left today";
        return ErrorCodes::kNoChallenges;
    }
    // Counted only after the checks have passed, and for a loss as well as a win.
    arena.set_used(arena.used() + 1);
    const bool won = player.profile().level() >= opponent->level();
    // Set before the report is built, because the report takes its result from the reply.
    reply.set_rank(gradeOf(stored, won));
    *reply.mutable_report() = BattleBuilder::build(BattleBuilder::teamOf(world, player), sideOf(world, *opponent), reply.rank());
    if (won)
    {
        // With own rank 10 and target 7, the opponent takes 10 and the player 7. For a moment both
        // hold 10, so the player's entry is found by id and not by rank.
        opponent->set_rank(own);
        entryOf(world, player.profile().id())->set_rank(rank);
        player.mutable_profile()->set_rank(rank);
        // A best rank of 0 means no win yet; otherwise a smaller number is better.
        if (arena.best_rank() == 0 || rank < arena.best_rank())
        {
            arena.set_best_rank(rank);
        }
    }
    return 0;
}

int ArenaRules::exchange(Player& player, game::m_ranks_exchange& reply, std::string& cause)
{
    ArenaState& arena = *player.mutable_arena();
    const int props = arena.score() / kScorePerExchange;
    if (props <= 0)
    {
        cause = "not enough score";
        return ErrorCodes::kNoScore;
    }
    // Only whole props are paid and the rest is kept: a score of 450 gives 2 props and leaves 50.
    arena.set_score(arena.score() % kScorePerExchange);
    game::Gift& gift = *reply.add_gifts();
    gift.set_gift_type(kExchangeProp);
    gift.set_num(props);
    return 0;
}

int ArenaRules::takeMilestone(Player& player, const FormFields& form, game::m_ranks_gift& reply, std::string& cause)
{
    int milestone = 0;
    if (!form.number("type", milestone))
    {
        cause = "no type";
        return ErrorCodes::kBadForm;
    }
    ArenaState& arena = *player.mutable_arena();
    const int gold = milestoneReward(milestone);
    // A best rank of 80 reaches 1000, 500, 200 and 100 but not 50. The test above 0 is needed
    // because 0, no win yet, would otherwise pass for every milestone.
    const bool reached = arena.best_rank() > 0 && arena.best_rank() <= milestone;
    if (gold == 0 || !reached || !milestoneOpen(player, milestone))
    {
        cause = "a milestone not reached, unknown or taken";
        return ErrorCodes::kMilestoneClosed;
    }
    // Recording the milestone is what makes milestoneOpen refuse it next time.
    arena.add_taken_milestones(milestone);
    game::Gift& gift = *reply.add_gifts();
    gift.set_gift_type(kGold);
    gift.set_num(gold);
    return 0;
}

void ArenaRules::addChallenge(Player& player)
{
    ArenaState& arena = *player.mutable_arena();
    // Gives back one used challenge instead of raising the allowance, so with none used it changes
    // nothing.
    arena.set_used(std::max(0, arena.used() - 1));
}

} // namespace standin
