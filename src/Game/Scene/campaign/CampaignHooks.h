#ifndef GAME_GAME_SCENE_CAMPAIGNHOOKS_H
#define GAME_GAME_SCENE_CAMPAIGNHOOKS_H

#include <functional>

namespace engine2d {
class CCNode;
}
namespace game {
class m_strengths_need;
}

// Where the campaign screen hands over to the panels built elsewhere: the fight result, the
// stage-clear reward and the stamina purchase. Each maker returns an autoreleased node that
// the screen adds to itself, or null for none: by default the fight result panel, the
// campaign reward panel and the stamina purchase dialog; tests may put others in.
// Main thread only.
class CampaignHooks
{
public:
    // The result panel of the last fight, its experience rows filled (a campaign stage).
    static std::function<engine2d::CCNode*()> makeFightResult;
    // The stage-clear reward panel of the gifts kept by the client state; repeat: the
    // rewards of a series of repeat fights.
    static std::function<engine2d::CCNode*(bool repeat)> makeStageGift;
    // The stamina purchase dialog, filled with the price reply.
    static std::function<engine2d::CCNode*(const game::m_strengths_need&)> makeStaminaPanel;

    static void reset();
};

#endif
