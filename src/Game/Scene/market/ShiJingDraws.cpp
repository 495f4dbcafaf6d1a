/*
 * Keeps the local count of free draws and waiting times between server reports. mirror overwrites
 * the whole state, countDown lowers one wait by a step, and isFree and costOf read the result.
 * countFreeDraw applies a free draw locally, before any new report.
 */
#include "Game/Scene/market/ShiJingDraws.h"

#include <climits>
#include <cstdio>

#include "Common/Helper.h"
#include "game.pb.h"

namespace {

const int kPrices[ShiJingDraws::kDraws] = {10, 100, 300};
// Ten minutes, a day and three days.
const int kWaits[ShiJingDraws::kDraws] = {600, 86400, 259200};
// Added to a nonzero wait: 595 becomes 600, while 0 stays 0 and the draw is free at once.
constexpr int kMargin = 5;

// A countdown near the top of the range stays at the top.
int withMargin(int seconds)
{
    if (seconds == 0)
    {
        return 0;
    }
    // Comparing before adding avoids signed overflow.
    return seconds > INT_MAX - kMargin ? INT_MAX : seconds + kMargin;
}

} // namespace

ShiJingDraws::ShiJingDraws()
    : m_freeUsed(0)
    , m_countdowns{0, 0, 0}
{
}

bool ShiJingDraws::isDraw(int draw)
{
    return draw >= 1 && draw <= kDraws;
}

int ShiJingDraws::priceOf(int draw)
{
    return isDraw(draw) ? kPrices[draw - 1] : 0;
}

std::string ShiJingDraws::clockText(int seconds)
{
    int hours = 0;
    int minutes = 0;
    int rest = 0;
    Helper::getTimeValue(seconds > 0 ? seconds : 0, hours, minutes, rest);
    char text[32];
    std::snprintf(text, sizeof(text), "%d:%02d:%02d", hours, minutes, rest);
    return text;
}

void ShiJingDraws::mirror(const game::m_explorations_index& state)
{
    m_freeUsed = state.exploration_1_count();
    m_countdowns[0] = withMargin(state.exploration_1_seconds());
    m_countdowns[1] = withMargin(state.exploration_2_seconds());
    m_countdowns[2] = withMargin(state.exploration_3_seconds());
}

bool ShiJingDraws::isFree(int draw) const
{
    if (!isDraw(draw) || m_countdowns[draw - 1] >= 1)
    {
        return false;
    }
    return draw != 1 || m_freeUsed < kFreeFirstDraws;
}

int ShiJingDraws::costOf(int draw) const
{
    // A number that is no draw is not free, yet costs 0, because priceOf gives 0 for it.
    return isFree(draw) ? 0 : priceOf(draw);
}

void ShiJingDraws::countFreeDraw(int draw)
{
    if (!isDraw(draw))
    {
        return;
    }
    if (draw == 1)
    {
        if (m_freeUsed >= kFreeFirstDraws)
        {
            // With five free draws used, the wait is left as it was.
            return;
        }
        ++m_freeUsed;
    }
    m_countdowns[draw - 1] = kWaits[draw - 1];
}

int ShiJingDraws::countdown(int draw) const
{
    return isDraw(draw) ? m_countdowns[draw - 1] : 0;
}

void ShiJingDraws::countDown(int draw)
{
    // Waits may run below zero, which isFree still counts as free; the check stops the decrement
    // from overflowing.
    if (isDraw(draw) && m_countdowns[draw - 1] > INT_MIN)
    {
        --m_countdowns[draw - 1];
    }
}
