/*
 * Computes the numbers behind the arena screen without touching widgets or keeping state.
 * Positions are measured from the bottom of the inner container, so each formula subtracts from a
 * height that must come from ladderHeight for the same number of listed players. The own row is
 * not one of those players: it takes an extra slot, and the rows ranked below it move down to make
 * room.
 */
#include "Game/Scene/arena/RankLadder.h"

#include <algorithm>
#include <cstdio>

#include "Game/Scene/LazyRows.h"
#include "game.pb.h"

using namespace engine2d;

namespace {

constexpr int kLowVip = 3;
constexpr int kHighVip = 13;
constexpr int kVipBonus = 4;
constexpr int kPlainAllowance = 6;
constexpr int kLastMinute = 59;
constexpr int kLastSecond = 59;
constexpr int kScrollFreeRows = 4;
constexpr float kScrollBase = 260.0f;
constexpr float kExchangeSlack = 5.0f;

} // namespace

const RankLadder::Reward RankLadder::kRewards[7] = {{1000, 300}, {500, 300}, {200, 300}, {100, 300},
                                                   {50, 300},   {10, 600},  {1, 600}};

int RankLadder::allowance(int vip)
{
    return vip >= kLowVip && vip <= kHighVip ? vip + kVipBonus : kPlainAllowance;
}

void RankLadder::sortByRank(std::vector<const game::Rank*>& ladder)
{
    std::stable_sort(ladder.begin(), ladder.end(),
                     [](const game::Rank* a, const game::Rank* b) { return a->rank() < b->rank(); });
}

size_t RankLadder::mostUsers()
{
    // Below the listed rows: the own row and the gap after the tenth place.
    return static_cast<size_t>((LazyRows::kMostSpan - kRowHeight - kTopGap) / kRowHeight);
}

int RankLadder::rankOf(const game::Rank& entry)
{
    return entry.rank();
}

int RankLadder::rankOf(const game::Rank* entry)
{
    return entry->rank();
}

float RankLadder::ladderHeight(int users)
{
    return kRowHeight * static_cast<float>(users) + kRowHeight + kTopGap;
}

// With 20 listed players the height is 2764. For own rank 12 with 11 places above, y is 2764 -
// 1560 + 5 - 34 = 1175.
CCPoint RankLadder::ownRowPosition(float height, int placesAbove, int ownRank)
{
    float y = height - kRowHeight * static_cast<float>(placesAbove + 1) + kOwnRowLift;
    if (ownRank > kTopPlaces)
    {
        y -= kTopGap;
    }
    return CCPoint(0.0f, y);
}

// Continuing that example, index 11 with rank 13 lands at 2764 - 1560 - 34 - 130 = 1040, one row
// below the own row before its lift of 5.
CCPoint RankLadder::rowPosition(float height, int index, int rank, int ownRank)
{
    float y = height - kRowHeight * static_cast<float>(index + 1);
    if (rank > kTopPlaces)
    {
        y -= kTopGap;
    }
    if (rank > ownRank)
    {
        y -= kRowHeight;
    }
    return CCPoint(0.0f, y);
}

// Three places above give 0; four give 520 - 260 + 34 = 294.
float RankLadder::scrollToOwnRow(int placesAbove)
{
    if (placesAbove < kScrollFreeRows)
    {
        return 0.0f;
    }
    return kRowHeight * static_cast<float>(placesAbove) - kScrollBase + kTopGap;
}

RankLadder::RowType RankLadder::rowTypeOf(int entryType)
{
    switch (entryType)
    {
    case 0:
        return kPlain;
    case 1:
        return kChallenge;
    case 2:
        return kView;
    case 3:
        return kPlainChallenge;
    default:
        return kNoRowType;
    }
}

// One row more than the milestones, for the score exchange at the top. Seven milestones need 1040;
// a list 1200 high gets 1205 instead, so the container stays taller than the list.
float RankLadder::exchangeHeight(int milestones, float listHeight)
{
    const float height = kRowHeight * static_cast<float>(milestones + 1);
    if (height < listHeight + kExchangeSlack)
    {
        return static_cast<float>(static_cast<int>(listHeight + kExchangeSlack));
    }
    return height;
}

int RankLadder::rewardOf(int milestone)
{
    for (const Reward& reward : kRewards)
    {
        if (reward.milestone == milestone)
        {
            return reward.amount;
        }
    }
    return 0;
}

// At 15 minutes 20 seconds past the hour this gives "00:44:39", and at 59:59 "00:00:00".
std::string RankLadder::countdown(const std::tm& time)
{
    char text[40];
    std::snprintf(text, sizeof(text), "%02d:%02d:%02d", 0, kLastMinute - time.tm_min, kLastSecond - time.tm_sec);
    return text;
}

bool RankLadder::endsHour(const std::tm& time)
{
    return time.tm_min == kLastMinute && time.tm_sec == kLastSecond;
}
