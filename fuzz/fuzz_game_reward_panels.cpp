// The gifts of a reply as the game server may send them, shown by both reward panels: the
// result panel builds its view from them, and the campaign panel walks them to their end
// (the new player's presentation and the repeat-fight summary included), whatever the ids,
// counts and levels are.

#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "CCDirector.h"
#include "CCScheduler.h"
#include "Common/ResManager.h"
#include "Editor/Action/ActionManager.h"
#include "Editor/GUI/UIHelper.h"
#include "FuzzDeclaredLayout.h"
#include "FuzzGLContext.h"
#include "FuzzLog.h"
#include "FuzzRecordTables.h"
#include "FuzzResourceRoot.h"
#include "Game/Layer/rewards/ChuangGuanGift.h"
#include "Game/Layer/rewards/ResultGuideLayer.h"
#include "Game/Layer/rewards/ResultLayer.h"
#include "Game/Layer/rewards/RewardLayouts.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/SLayer/GuideLayer.h"
#include "PngWriter.h"
#include "cocoa/CCPoolManager.h"
#include "game.pb.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "network/DataContainer.h"
#include "platform/linux/CCFontLibrary.h"
#include "textures/CCTextureCache.h"

using namespace engine2d;

namespace {

const int kSurfaceSide = 16;
const float kStep = 0.25f;
// Enough steps for the presentation (3.7 s) to end.
const int kPresentationSteps = 16;
// A walk shows at most one view a reward and the present list.
const int kMostViews = 64;
const int kNoGuideStep = 100;
const int kGuidedNewbieStep = 3;
const int kPastTheGuide = 15;
const int kMostFights = 12;

// The layout's widgets as the panels look them up, each with a size to be touched at.
void writeLayout(const LayoutDeclaration& declaration)
{
    fuzzkit::DeclaredLayoutShape shape;
    shape.widgetX = 100;
    shape.widgetY = 100;
    shape.widgetSide = 40;
    fuzzkit::writeDeclaredLayout(declaration, ResManager::GetSingletonPtr()->GetJsonPath(declaration.layout.c_str()),
                                 shape);
}

void steps(int count)
{
    for (int i = 0; i < count; ++i)
    {
        CCDirector::sharedDirector()->getScheduler()->update(kStep);
    }
}

void showResult(CCScene* host, const game::m_users_share& reply, bool lian)
{
    ResultLayer* panel = new ResultLayer(lian);
    for (const game::Gift& gift : reply.gifts())
    {
        panel->setData(gift.gift_type(), gift.id(), gift.num(), gift.level());
    }
    panel->showOn(host, 20);
    steps(2);
    if (panel->getParent() && panel->innerLayer())
    {
        panel->onTouchClose(nullptr);
    }
    steps(1);
}

void walkCampaign(CCScene* host, const game::m_users_share& reply, bool lian)
{
    DataContainer* state = DataContainer::getInstance();
    state->clearGiftData();
    for (const game::Gift& gift : reply.gifts())
    {
        state->addGiftData(gift.gift_type(), gift.id(), gift.num(), gift.level());
    }
    ChuangGuanGift* panel = new ChuangGuanGift(lian);
    panel->retain();
    host->addChild(panel, ChuangGuanGift::kZOrder);
    if (ResultGuideLayer* presentation = panel->guideLayer())
    {
        presentation->runAnimation();
        steps(kPresentationSteps);
    }
    for (int view = 0; view < kMostViews && panel->getParent() && panel->currentView(); ++view)
    {
        if (panel->currentLayout() == RewardLayouts::kList)
        {
            panel->OnClose(nullptr);
        }
        else
        {
            panel->OnTouchClose(nullptr);
        }
    }
    steps(2);
    panel->release();
}

} // namespace

extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\n";
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzkit::loadRecordTables("fuzz_game_reward_panels");
    for (const LayoutDeclaration& declaration : RewardLayouts::declarations())
    {
        writeLayout(declaration);
    }
    // The presentation's bubble; the panels' other pictures may be missing.
    const std::string bubble = resgen::PngWriter::flat(8, 8, resgen::Rgba{40, 80, 120, 255});
    fuzzkit::writeResource("res/XS007.png", reinterpret_cast<const uint8_t*>(bubble.data()), bubble.size());
    fuzzkit::openHeadlessContext(kSurfaceSide);
    CCFontLibrary::shared();
    GuideLayer::m_current_index = kNoGuideStep;
    return 0;
}

// The first byte: bit 0 the repeat-fight flag, bit 1 a player in the guide, bits 2 to 5 the
// number of repeat fights; the rest, the gifts as the share reply carries them.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
    {
        return 0;
    }
    game::m_users_share reply;
    if (!reply.ParseFromArray(data + 1, static_cast<int>(size - 1)))
    {
        return 0;
    }
    const bool lian = (data[0] & 1) != 0;
    PlayerRecord::GetSingletonPtr()->setNewbie((data[0] & 2) != 0 ? kGuidedNewbieStep : kPastTheGuide);
    DataContainer::getInstance()->setLianNum(((data[0] >> 2) & 0xF) % kMostFights);
    DataContainer::getInstance()->setPassLv(2);
    CCPoolManager::sharedPoolManager()->push();
    CCScene* host = CCScene::create();
    host->retain();
    host->onEnter();
    showResult(host, reply, lian);
    walkCampaign(host, reply, lian);
    host->onExit();
    host->cleanup();
    host->removeAllChildrenWithCleanup(true);
    host->release();
    extension::ActionManager::purgeActionManager();
    extension::UIHelper::purgeUIHelper();
    CCPoolManager::sharedPoolManager()->pop();
    CCTextureCache::sharedTextureCache()->removeUnusedTextures();
    return 0;
}
