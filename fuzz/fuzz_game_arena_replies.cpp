// The arena's replies as the game server may send them. The first byte chooses: even, the
// rest is a ladder, which the scene sorts, places around the own row and builds one row a
// frame from; odd, the rest is a score exchange over a fixed ladder. Whatever the bytes
// decode to, no rank or row type indexes anything unchecked and nothing leaks.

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
#include "Game/Scene/arena/ExchangeItem.h"
#include "Game/Scene/arena/RankItem.h"
#include "Game/Scene/arena/RankItemSelf.h"
#include "Game/Scene/arena/SC_Rank.h"
#include "cocoa/CCPoolManager.h"
#include "game.pb.h"
#include "platform/linux/CCFontLibrary.h"
#include "textures/CCTextureCache.h"

using namespace engine2d;

namespace {

const int kSurfaceSide = 16;
// Enough frames for a ladder of this many rows; longer ladders stay partly built.
const int kFramesBuilt = 40;

void writeLayout(const LayoutDeclaration& declaration)
{
    fuzzkit::writeDeclaredLayout(declaration, ResManager::GetSingletonPtr()->GetJsonPath(declaration.layout.c_str()));
}

void showLadder(SC_Rank* scene, const uint8_t* data, size_t size)
{
    game::m_ranks_index ladder;
    if (!ladder.ParseFromArray(data, static_cast<int>(size)))
    {
        return;
    }
    scene->onRecvRanks(&ladder);
    for (int frame = 0; frame < kFramesBuilt; ++frame)
    {
        scene->UpdateScene(0.0f);
    }
    // A second reply throws the rows away and starts again.
    scene->onRecvRanks(&ladder);
    scene->UpdateScene(0.0f);
    scene->visit();
}

void showExchange(SC_Rank* scene, const uint8_t* data, size_t size)
{
    game::m_ranks_exchange exchange;
    if (!exchange.ParseFromArray(data, static_cast<int>(size)))
    {
        return;
    }
    game::m_ranks_index ladder;
    ladder.set_rank(3);
    ladder.set_score(650);
    ladder.set_count(0);
    ladder.set_max_rank(0);
    ladder.add_awards(100);
    scene->onRecvRanks(&ladder);
    scene->onRecvScoreExchange(&exchange);
    scene->visit();
}

// Runs one reply against an arena scene of its own, as the siege target does: the rows reach
// the arena through its one instance.
void showReply(const uint8_t* data, size_t size)
{
    SC_Rank* scene = SC_Rank::getInstance();
    if (!scene)
    {
        return;
    }
    if (data[0] % 2 == 0)
    {
        showLadder(scene, data + 1, size - 1);
    }
    else
    {
        showExchange(scene, data + 1, size - 1);
    }
    scene->cleanup();
}

} // namespace

extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\n";
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzkit::loadRecordTables("fuzz_game_arena_replies");
    fuzzkit::openHeadlessContext(kSurfaceSide);
    writeLayout(SC_Rank::layoutDeclaration());
    writeLayout(RankItem::layoutDeclaration());
    writeLayout(RankItemSelf::layoutDeclaration());
    writeLayout(ExchangeItem::layoutDeclaration());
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
