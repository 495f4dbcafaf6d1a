// The siege's replies as the game server may send them. The first byte chooses: even, the
// rest is the siege index, whose step picks the layer the scene shows; odd, the rest is a
// ladder, which the ladder pop-up sorts and lists with each place in digit pictures.
// Whatever the bytes decode to, no step or place indexes anything unchecked and nothing leaks.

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
#include "Game/Scene/SC_Weijiao.h"
#include "Game/Scene/WJMainLayer.h"
#include "Game/Scene/WJRankItem.h"
#include "Game/Scene/WJRankLayer.h"
#include "Game/Scene/WJSelectAttrLayer.h"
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
    if (data[0] % 2 == 0)
    {
        showIndex(scene, data + 1, size - 1);
    }
    else
    {
        showLadder(scene, data + 1, size - 1);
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
