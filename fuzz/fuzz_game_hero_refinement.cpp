// The heroes as the game server sends them and a refinement proposal taken from the last of
// them: whatever values and changes the bytes decode to, the refinement shows the first hero
// and the result shows the proposal beside it, with no value label below 0 and no sum
// beyond int32.

#include <cstddef>
#include <cstdint>

#include "Common/ResManager.h"
#include "Editor/Action/ActionManager.h"
#include "Editor/GUI/UIHelper.h"
#include "FuzzDeclaredLayout.h"
#include "FuzzGLContext.h"
#include "FuzzRecordTables.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/SLayer/GuideLayer.h"
#include "Game/Scene/heroes/SC_Dianhua.h"
#include "Game/Scene/heroes/SC_DianhuaResult.h"
#include "cocoa/CCPoolManager.h"
#include "game.pb.h"
#include "network/ReplyEffects.h"
#include "platform/linux/CCFontLibrary.h"
#include "textures/CCTextureCache.h"

using namespace engine2d;

namespace {

const int kSurfaceSide = 16;

// Scenes are built off the stage and dropped again: their schedules hold them until they are
// cleaned up.
void drop(SceneBase* scene)
{
    scene->cleanup();
    scene->release();
}

template <class Scene>
Scene* built()
{
    Scene* scene = new Scene();
    if (scene->init())
    {
        return scene;
    }
    drop(scene);
    return nullptr;
}

} // namespace

extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\n";
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzkit::loadRecordTables("fuzz_game_hero_refinement");
    fuzzkit::openHeadlessContext(kSurfaceSide);
    ResManager* paths = ResManager::GetSingletonPtr();
    for (const LayoutDeclaration& declaration : {SC_Dianhua::layoutDeclaration(), SC_DianhuaResult::layoutDeclaration()})
    {
        fuzzkit::writeDeclaredLayout(declaration, paths->GetJsonPath(declaration.layout.c_str()));
    }
    CCFontLibrary::shared();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    game::m_cards_index reply;
    if (!reply.ParseFromArray(data, static_cast<int>(size)) || reply.cards_size() == 0)
    {
        return 0;
    }
    CCPoolManager::sharedPoolManager()->push();
    ReplyEffects::heroCards(reply);
    PlayerRecord* record = PlayerRecord::GetSingletonPtr();
    Hero* hero = record->getHeroByUniqueId(reply.cards(0).id());
    const game::Card& proposal = reply.cards(reply.cards_size() - 1);
    if (SC_Dianhua* refinement = built<SC_Dianhua>())
    {
        refinement->setHero(hero);
        refinement->visit();
        drop(refinement);
    }
    if (SC_DianhuaResult* result = built<SC_DianhuaResult>())
    {
        result->setChanges(proposal.blood(), proposal.attack(), proposal.defense(), proposal.force());
        result->setHero(hero);
        result->visit();
        drop(result);
    }
    record->RemoveAllHero();
    GuideLayer::purge();
    extension::ActionManager::purgeActionManager();
    extension::UIHelper::purgeUIHelper();
    CCPoolManager::sharedPoolManager()->pop();
    CCTextureCache::sharedTextureCache()->removeUnusedTextures();
    return 0;
}
