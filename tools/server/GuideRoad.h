#ifndef TOOLS_SERVER_GUIDEROAD_H
#define TOOLS_SERVER_GUIDEROAD_H

#include "world.pb.h"

namespace standin {

// The new-player guide's counter, which the server keeps: the game raises only its own copy
// at the guide's checkpoints, so the world raises the player's when the request that the
// checkpoint stands for succeeds. A restart then resumes the guide after the last step done.
class GuideRoad
{
public:
    // After a request of the net id succeeded for the player (taskType: a fight's stage).
    static void passed(Player& player, int netId, int taskType);
    // Whether the player's guide waits on a request of the net id to pass its next checkpoint.
    static bool awaits(const Player& player, int netId);
};

} // namespace standin

#endif
