#include "GuideRoad.h"

#include <algorithm>
#include <iterator>

namespace standin {

namespace {

const int kAnyStage = 0;

// One checkpoint of the road: the counter it expects, the request that passes it, and the
// counter after it. The fragment hunt's second fight passes two checkpoints at once: the
// guide's step between them asks for no request.
struct Checkpoint
{
    int counter;
    int netId;
    int taskType;
    int next;
};

const Checkpoint kCheckpoints[] = {
    {2, 601, 2, 3},            // the first stage's fight
    {3, 901, kAnyStage, 4},    // the market's draw
    {4, 202, kAnyStage, 5},    // the drawn hero into the line-up
    {5, 601, 3, 6},            // the second stage's fight
    {6, 204, kAnyStage, 7},    // the won equipment worn
    {7, 702, kAnyStage, 8},    // the gift package opened from the bag...
    {7, 703, kAnyStage, 8},
    {7, 704, kAnyStage, 8},
    {8, 301, kAnyStage, 9},    // the equipment enhanced
    {9, 1402, kAnyStage, 10},  // the fragment hunt's first fight
    {10, 1402, kAnyStage, 12}, // and its second
    {12, 402, kAnyStage, 13},  // the skill made of the fragments
    {13, 401, kAnyStage, 14},  // a skill upgraded
};

} // namespace

void GuideRoad::passed(Player& player, int netId, int taskType)
{
    Profile& profile = *player.mutable_profile();
    for (const Checkpoint& checkpoint : kCheckpoints)
    {
        if (checkpoint.counter == profile.newbie_step() && checkpoint.netId == netId &&
            (checkpoint.taskType == kAnyStage || checkpoint.taskType == taskType))
        {
            profile.set_newbie_step(checkpoint.next);
            return;
        }
    }
}

bool GuideRoad::awaits(const Player& player, int netId)
{
    const int counter = player.profile().newbie_step();
    return std::any_of(std::begin(kCheckpoints), std::end(kCheckpoints), [counter, netId](const Checkpoint& checkpoint) {
        return checkpoint.counter == counter && checkpoint.netId == netId;
    });
}

} // namespace standin
