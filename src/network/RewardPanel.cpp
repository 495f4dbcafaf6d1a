/*
 * Creates reward panels through a replaceable maker, falling back to LoggedRewardPanel when none
 * is set.
 */
#include "network/RewardPanel.h"

#include "network/LoggedRewardPanel.h"

RewardPanel::Maker RewardPanel::s_maker = nullptr;

RewardPanel* RewardPanel::create()
{
    return s_maker ? s_maker() : LoggedRewardPanel::make();
}

void RewardPanel::setMaker(Maker maker)
{
    s_maker = maker;
}
