// The fragment-fight and renown replies as the game server may send them. The first byte
// chooses: 0 an opponent list into the opponent slots and the opponents screen, 1 a renown
// list into the renown list panel and a detail panel for each renown. Whatever the bytes
// decode to, no name overruns its slot, nothing indexes a table unchecked and nothing leaks.

#include <cstddef>
#include <cstdint>

#include "Common/LayoutDeclaration.h"
#include "Common/ResManager.h"
#include "Editor/Action/ActionManager.h"
#include "Editor/GUI/UIHelper.h"
#include "FuzzDeclaredLayout.h"
#include "FuzzGLContext.h"
#include "FuzzRecordTables.h"
#include "Game/Layer/renown/WeiwangInfoLayer.h"
#include "Game/Layer/renown/WeiwangListLayer.h"
#include "Game/Record/lists/fight_pskill_data.h"
#include "Game/Scene/fragments/sc_fight_pskill.h"
#include "cocoa/CCPoolManager.h"
#include "game.pb.h"
#include "platform/linux/CCFontLibrary.h"
#include "textures/CCTextureCache.h"

using namespace engine2d;

namespace {

const int kSurfaceSide = 16;
const int kMostDetails = 30;

void showOpponents(const uint8_t* data, size_t size)
{
    game::m_fragments_list reply;
    if (!reply.ParseFromArray(data, static_cast<int>(size)))
    {
        return;
    }
    fight_pskill_data opponents;
    sc_fight_pskill::fillOpponents(reply, opponents);
    sc_fight_pskill* screen = new sc_fight_pskill(&opponents);
    screen->on_recv_get_pskill_figher_list(&reply);
    screen->visit();
    // The scheduler holds the scene from its constructor on.
    screen->cleanup();
    delete screen;
}

void showRenowns(const uint8_t* data, size_t size)
{
    game::m_renowns_index reply;
    if (!reply.ParseFromArray(data, static_cast<int>(size)))
    {
        return;
    }
    if (WeiwangListLayer* list = WeiwangListLayer::create())
    {
        list->setData(&reply);
        list->visit();
    }
    for (int i = 0; i < reply.renowns_size() && i < kMostDetails; ++i)
    {
        if (WeiwangInfoLayer* info = WeiwangInfoLayer::create())
        {
            info->setData(reply.renowns(i), i % 2 == 0);
            info->visit();
        }
    }
}

} // namespace

extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\n";
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzkit::loadRecordTables("fuzz_game_fragment_replies");
    fuzzkit::openHeadlessContext(kSurfaceSide);
    for (const LayoutDeclaration& declaration : {sc_fight_pskill::layoutDeclaration(),
                                                 WeiwangInfoLayer::layoutDeclaration(),
                                                 WeiwangListLayer::layoutDeclaration()})
    {
        fuzzkit::writeDeclaredLayout(declaration,
                                     ResManager::GetSingletonPtr()->GetJsonPath(declaration.layout.c_str()));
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
    if (data[0] % 2 == 0)
    {
        showOpponents(data + 1, size - 1);
    }
    else
    {
        showRenowns(data + 1, size - 1);
    }
    extension::ActionManager::purgeActionManager();
    extension::UIHelper::purgeUIHelper();
    CCPoolManager::sharedPoolManager()->pop();
    CCTextureCache::sharedTextureCache()->removeUnusedTextures();
    return 0;
}
