// The siege's replies as the game server may send them. The first byte chooses what the rest
// is: 0 the siege index, whose step picks the layer the scene shows; 1 a ladder, which the
// ladder pop-up sorts and lists with each place in digit pictures; 2 the opponents of a level;
// 3 a fight's result, graded on the result panel; 4 the exchange's offers and 5 a purchase;
// 6 a stage's award and 7 the award taken, listed row by row. Whatever the bytes decode to, no
// step, place, grade, offer or item indexes anything unchecked and nothing leaks.

#include <cstddef>
#include <cstdint>

#include "Common/LayoutDeclaration.h"
#include "Common/ResManager.h"
#include "Editor/Action/ActionManager.h"
#include "Editor/GUI/UIHelper.h"
#include "FuzzDeclaredLayout.h"
#include "FuzzGLContext.h"
#include "FuzzRecordTables.h"
#include "FuzzResourceRoot.h"
#include "Game/SLayer/GuideLayer.h"
#include "Game/Scene/siege/SC_Weijiao.h"
#include "Game/Scene/siege/WJAddAttrLayer.h"
#include "Game/Scene/siege/WJFightResult.h"
#include "Game/Scene/siege/WJGetRewardLayer.h"
#include "Game/Scene/siege/WJLayouts.h"
#include "Game/Scene/siege/WJMainLayer.h"
#include "Game/Scene/siege/WJRankItem.h"
#include "Game/Scene/siege/WJRankLayer.h"
#include "Game/Scene/siege/WJRewardItemLayer.h"
#include "Game/Scene/siege/WJSelectAttrLayer.h"
#include "Game/Scene/siege/WJSelectNPCLayer.h"
#include "cocoa/CCPoolManager.h"
#include "game.pb.h"
#include "platform/linux/CCFontLibrary.h"
#include "textures/CCTextureCache.h"

using namespace engine2d;

namespace {

const int kSurfaceSide = 16;

void writeLayout(const LayoutDeclaration& declaration)
{
    fuzzkit::writeDeclaredLayout(declaration, ResManager::GetSingletonPtr()->GetJsonPath(declaration.layout.c_str()));
}

void showIndex(SC_Weijiao* scene, const uint8_t* data, size_t size)
{
    game::m_sieges_index index;
    if (!index.ParseFromArray(data, static_cast<int>(size)))
    {
        return;
    }
    scene->onRecvSiege(&index);
    // A second reply of the same step keeps the layer; a different one replaces it.
    scene->onRecvSiege(&index);
    scene->visit();
}

void showLadder(SC_Weijiao* scene, const uint8_t* data, size_t size)
{
    game::m_sieges_top top;
    if (!top.ParseFromArray(data, static_cast<int>(size)))
    {
        return;
    }
    WJRankLayer* ladder = WJRankLayer::create();
    if (!ladder)
    {
        return;
    }
    // Opened over the siege, as the start page opens it.
    scene->addChild(ladder, WJMainLayer::kPopUpZOrder);
    ladder->onRecvRank(&top);
    ladder->onRecvRank(&top);
    ladder->visit();
}

template <class Reply>
bool parse(Reply& reply, const uint8_t* data, size_t size)
{
    return reply.ParseFromArray(data, static_cast<int>(size));
}

void showOpponents(SC_Weijiao* scene, const uint8_t* data, size_t size)
{
    game::m_sieges_show opponents;
    if (!parse(opponents, data, size))
    {
        return;
    }
    scene->setLayerType(SC_Weijiao::kSelectNpcLayer);
    if (auto* layer = dynamic_cast<WJSelectNPCLayer*>(scene->getCurrentLayer()))
    {
        layer->onRecvNpcs(&opponents);
        layer->visit();
    }
}

void showResult(SC_Weijiao* scene, const uint8_t* data, size_t size)
{
    game::m_sieges_battle battle;
    if (!parse(battle, data, size) || size == 0)
    {
        return;
    }
    scene->setRound(battle.rank());
    const int opponent = data[0] % WJSelectNPCLayer::kOpponents;
    WJSelectNPCLayer::starGain(opponent, battle.rank());
    if (WJFightResult* panel = WJFightResult::create())
    {
        panel->setResult(opponent, battle.rank());
        panel->visit();
    }
}

void showOffers(SC_Weijiao* scene, const uint8_t* data, size_t size, bool purchase)
{
    game::m_sieges_extra offers;
    game::m_sieges_exchange_extra bonuses;
    if (!(purchase ? parse(bonuses, data, size) : parse(offers, data, size)))
    {
        return;
    }
    scene->setLayerType(SC_Weijiao::kAddAttrLayer);
    auto* layer = dynamic_cast<WJAddAttrLayer*>(scene->getCurrentLayer());
    if (!layer)
    {
        return;
    }
    if (purchase)
    {
        // Replaces the layer with the opponents; the layer is held for the call, as the bus holds it.
        layer->retain();
        layer->onRecvExchange(&bonuses);
        layer->release();
        return;
    }
    layer->onRecvExchangeList(&offers);
    layer->visit();
}

void showAward(SC_Weijiao* scene, const uint8_t* data, size_t size)
{
    game::m_sieges_award award;
    if (!parse(award, data, size))
    {
        return;
    }
    scene->setRound(award.stage_star());
    scene->setLayerType(SC_Weijiao::kGetRewardLayer);
    if (auto* layer = dynamic_cast<WJGetRewardLayer*>(scene->getCurrentLayer()))
    {
        layer->onRecvAwardList(&award);
        layer->visit();
    }
}

void showTakenAward(const uint8_t* data, size_t size)
{
    game::m_sieges_get_award taken;
    if (!parse(taken, data, size))
    {
        return;
    }
    if (WJRewardItemLayer* list = WJRewardItemLayer::create())
    {
        list->setAwardItems(&taken);
        list->visit();
    }
}

// Runs one reply against a siege scene of its own. The layers reach the siege through its
// one instance and would otherwise make one held by the scheduler alone, which a later
// input's clean-up would free while cleaning it up.
void showReply(const uint8_t* data, size_t size)
{
    SC_Weijiao* scene = SC_Weijiao::getInstance();
    if (!scene)
    {
        return;
    }
    switch (data[0] % 8)
    {
    case 0:
        showIndex(scene, data + 1, size - 1);
        break;
    case 1:
        showLadder(scene, data + 1, size - 1);
        break;
    case 2:
        showOpponents(scene, data + 1, size - 1);
        break;
    case 3:
        showResult(scene, data + 1, size - 1);
        break;
    case 4:
    case 5:
        showOffers(scene, data + 1, size - 1, data[0] % 8 == 5);
        break;
    case 6:
        showAward(scene, data + 1, size - 1);
        break;
    default:
        showTakenAward(data + 1, size - 1);
        break;
    }
    // The scheduler holds a scene from its construction until it is cleaned up; the pool
    // then frees it and the instance goes with it.
    scene->cleanup();
}

} // namespace

extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\n";
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzkit::loadRecordTables("fuzz_game_siege_replies");
    fuzzkit::openHeadlessContext(kSurfaceSide);
    writeLayout(WJMainLayer::layoutDeclaration());
    writeLayout(WJSelectAttrLayer::layoutDeclaration());
    writeLayout(WJRankLayer::layoutDeclaration());
    writeLayout(WJRankItem::layoutDeclaration());
    for (const LayoutDeclaration& declaration : WJLayouts::declarations())
    {
        writeLayout(declaration);
    }
    CCFontLibrary::shared();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
    {
        return 0;
    }
    CCPoolManager::sharedPoolManager()->push();
    showReply(data, size);
    GuideLayer::purge();
    extension::ActionManager::purgeActionManager();
    extension::UIHelper::purgeUIHelper();
    CCPoolManager::sharedPoolManager()->pop();
    CCTextureCache::sharedTextureCache()->removeUnusedTextures();
    return 0;
}
