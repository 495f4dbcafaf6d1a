/*
 * Fills three replaceable functions that make the campaign's panels with their default makers,
 * once during static initialisation and again whenever `reset` is called.
 */
#include "Game/Scene/CampaignHooks.h"

#include "Game/Layer/BuyTiZhanlayer.h"
#include "Game/Layer/ChuangGuanGift.h"
#include "Game/Scene/LoggedResultPanel.h"
#include "game.pb.h"

using engine2d::CCNode;

namespace {

// Where the guide points at the fight result panel's close button.
const engine2d::CCPoint kResultCloseButton(447.0f, 52.0f);

} // namespace

std::function<CCNode*()> CampaignHooks::makeFightResult;
std::function<CCNode*(bool)> CampaignHooks::makeStageGift;
std::function<CCNode*(const game::m_strengths_need&)> CampaignHooks::makeStaminaPanel;

void CampaignHooks::reset()
{
    makeFightResult = []() -> CCNode* {
        return LoggedResultPanel::create("fight result panel", kResultCloseButton, LoggedResultPanel::kFightResultOnShow,
                                         LoggedResultPanel::kFightResultOnClose);
    };
    makeStageGift = [](bool repeat) -> CCNode* { return new ChuangGuanGift(repeat); };
    makeStaminaPanel = &BuyTiZhanlayer::makeStaminaPanel;
}

namespace {

// Objects in one source file are initialised from top to bottom, so this has to stay below the
// three functions: `reset` assigns to them and they must already be constructed.
const bool kDefaultsSet = (CampaignHooks::reset(), true);

} // namespace
