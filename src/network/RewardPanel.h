#ifndef GAME_NETWORK_REWARDPANEL_H
#define GAME_NETWORK_REWARDPANEL_H

#include <string>
#include <vector>

namespace engine2d {
class CCScene;
}

// The panel listing rewards granted outside a fight (the share reward). The result panel
// installs a maker of its own; until then a panel writes its rewards to the log.
class RewardPanel
{
public:
    typedef RewardPanel* (*Maker)();

    // A new panel from the installed maker.
    static RewardPanel* create();
    // Null restores the panel that logs.
    static void setMaker(Maker maker);

    virtual ~RewardPanel() = default;

    // Appends one reward to the list.
    virtual void setData(int giftType, const std::string& id, int num, int level) = 0;
    // Puts the panel on the scene at the z-order; the panel is the scene's from then on.
    virtual void showOn(engine2d::CCScene* scene, int zOrder) = 0;

private:
    static Maker s_maker;
};

#endif
