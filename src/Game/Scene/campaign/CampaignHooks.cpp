/*
 * Holds the three makers that the campaign screen calls for its panels and gives them their
 * defaults through reset, which also runs once during static initialisation.
 */
#include "Game/Scene/campaign/CampaignHooks.h"

#include "Game/Layer/BuyTiZhanlayer.h"
#include "Game/Layer/rewards/ChuangGuanGift.h"
#include "Game/SLayer/FightResult.h"
#include "game.pb.h"

using engine2d::CCNode;

std::function<CCNode*()> CampaignHooks::makeFightResult;
std::function<CCNode*(bool)> CampaignHooks::makeStageGift;
std::function<CCNode*(const game::m_strengths_need&)> CampaignHooks::makeStaminaPanel;

void CampaignHooks::reset()
{
    FightResult::install();
    makeStageGift = [](bool repeat) -> CCNode* { return new ChuangGuanGift(repeat); };
    makeStaminaPanel = &BuyTiZhanlayer::makeStaminaPanel;
}

namespace {

// Must stay below the makers: statics in one file are built in order, and reset assigns to them.
const bool kDefaultsSet = (CampaignHooks::reset(), true);

} // namespace
