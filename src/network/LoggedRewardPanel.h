#ifndef GAME_NETWORK_LOGGEDREWARDPANEL_H
#define GAME_NETWORK_LOGGEDREWARDPANEL_H

#include <string>

#include "network/RewardPanel.h"

// Stands in for the result panel: showing writes one line naming every reward.
class LoggedRewardPanel : public RewardPanel
{
public:
    static RewardPanel* make();

    void setData(int giftType, const std::string& id, int num, int level) override;
    // Logs "reward panel: " and the rewards as type x count, then deletes itself.
    void showOn(engine2d::CCScene* scene, int zOrder) override;

private:
    std::string m_rewards;
};

#endif
