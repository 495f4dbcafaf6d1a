// The market's draw state as the game server may send it: whatever the counters and
// countdowns decode to, each second of the recruit tab prices the three draws, writes their
// countdowns and counts them down, and a free draw restarts its wait, without overflow.

#include <cstddef>
#include <cstdint>
#include <string>

#include "Game/Scene/market/ShiJingDraws.h"
#include "game.pb.h"

namespace {

const int kSeconds = 8;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    game::m_explorations_index state;
    if (!state.ParseFromArray(data, static_cast<int>(size)))
    {
        return 0;
    }
    ShiJingDraws draws;
    draws.mirror(state);
    for (int second = 0; second < kSeconds; ++second)
    {
        for (int draw = 0; draw <= ShiJingDraws::kDraws + 1; ++draw)
        {
            const std::string shown = ShiJingDraws::clockText(draws.countdown(draw));
            const int cost = draws.costOf(draw);
            if (cost == 0 && second % 2 == 1)
            {
                draws.countFreeDraw(draw);
            }
            draws.countDown(draw);
            if (shown.empty() || cost < 0)
            {
                __builtin_trap();
            }
        }
    }
    return 0;
}
