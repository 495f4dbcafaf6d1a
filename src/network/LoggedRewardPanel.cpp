/*
 * Gathers the rewards as text until showOn logs them and deletes the object, so nobody may use the
 * panel after that call.
 */
#include "network/LoggedRewardPanel.h"

#include "platform/CCCommon.h"

RewardPanel* LoggedRewardPanel::make()
{
    return new LoggedRewardPanel();
}

void LoggedRewardPanel::setData(int giftType, const std::string&, int num, int)
{
    m_rewards += " " + std::to_string(giftType) + " x " + std::to_string(num);
}

void LoggedRewardPanel::showOn(engine2d::CCScene*, int)
{
    engine2d::CCLog("reward panel:%s", m_rewards.c_str());
    delete this;
}
