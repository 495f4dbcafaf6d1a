#include "Game/Scene/CampaignHooks.h"

#include "CCDirector.h"
#include "Game/Scene/LoggedResultPanel.h"
#include "game.pb.h"
#include "platform/CCCommon.h"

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
    makeStageGift = [](bool repeat) -> CCNode* {
        const engine2d::CCSize window = engine2d::CCDirector::sharedDirector()->getWinSize();
        return LoggedResultPanel::create(repeat ? "stage gift panel (repeat fights)" : "stage gift panel",
                                         engine2d::CCPoint(window.width / 2, window.height / 2),
                                         LoggedResultPanel::kStageGiftOnShow, LoggedResultPanel::kStageGiftOnClose);
    };
    makeStaminaPanel = [](const game::m_strengths_need& price) -> CCNode* {
        engine2d::CCLog("hook not set: stamina panel (%d gold, bought %d of %d)", price.need_gold(), price.count(),
                        price.max_count());
        return nullptr;
    };
}

namespace {

const bool kDefaultsSet = (CampaignHooks::reset(), true);

} // namespace
