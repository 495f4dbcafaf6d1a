// The team's cards as the game server sends them: whatever order numbers, types and levels
// the reply holds, the hero list bar lays out each slot once, every slot can be selected and
// the hero detail panel shows each selected hero, without reading outside a slot table.

#include <cstddef>
#include <cstdint>
#include <string>

#include "CCDirector.h"
#include "Common/ResManager.h"
#include "Editor/Action/ActionManager.h"
#include "Editor/GUI/UIHelper.h"
#include "FuzzDeclaredLayout.h"
#include "FuzzGLContext.h"
#include "FuzzRecordTables.h"
#include "FuzzResourceRoot.h"
#include "Game/Record/GameEnable.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/SLayer/GuideLayer.h"
#include "Game/SLayer/shared/HeroInfoLayer.h"
#include "Game/SLayer/shared/HeroListLayer.h"
#include "PngWriter.h"
#include "cocoa/CCPoolManager.h"
#include "game.pb.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "network/ReplyEffects.h"
#include "platform/linux/CCFontLibrary.h"
#include "textures/CCTextureCache.h"

using namespace engine2d;

namespace {

const int kSurfaceSide = 16;
const int kPlayerLevel = 30;

void writeLayouts()
{
    ResManager* paths = ResManager::GetSingletonPtr();
    fuzzkit::writeDeclaredLayout(HeroInfoLayer::layoutDeclaration(), paths->GetJsonPath("HeroInfo.json"));
    fuzzkit::writeDeclaredLayout(HeroListLayer::layoutDeclaration(), paths->GetJsonPath("MyHeroList.json"));
}

// The panel is attached before the first click so that every selection can reach it. The loop
// includes kSlots itself, making kSlots + 1 clicks, the last one past the final slot index;
// UpDataNature then runs on whatever state that click left.
void showEverySlot(HeroListLayer* bar, HeroInfoLayer* panel)
{
    bar->SetHeroInfoLayer(panel);
    for (unsigned int slot = 0; slot <= HeroListLayer::kSlots; ++slot)
    {
        bar->UpdateHeroClick(slot);
    }
    panel->UpDataNature();
}

} // namespace

extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\n";
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzkit::loadRecordTables("fuzz_game_hero_team");
    fuzzkit::openHeadlessContext(kSurfaceSide);
    writeLayouts();
    // The picture is binary and may hold zero bytes, so it is passed on by data and size, not as a
    // C string.
    const std::string stencil = resgen::PngWriter::flat(8, 8, resgen::Rgba{90, 60, 30, 255});
    fuzzkit::writeResource("res/KP01_2.png", reinterpret_cast<const uint8_t*>(stencil.data()), stencil.size());
    GameEnable::Create();
    // Set once for the whole run: the cleanup after an input removes heroes but does not put the
    // level back.
    PlayerRecord::GetSingletonPtr()->setLevel(kPlayerLevel);
    CCFontLibrary::shared();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    game::m_cards_index reply;
    // A reply without cards is let through, so the bar is also built when the reply brings no
    // hero.
    if (!reply.ParseFromArray(data, static_cast<int>(size)))
    {
        return 0;
    }
    CCPoolManager::sharedPoolManager()->push();
    // Comes before the bar and the panel are made, as neither is handed the reply.
    ReplyEffects::heroCards(reply);
    CCScene* scene = CCScene::create();
    // Unlike the scene, which the pool owns, the bar and the panel each carry a reference from new
    // besides the one addChild takes.
    HeroListLayer* bar = new HeroListLayer();
    HeroInfoLayer* panel = new HeroInfoLayer();
    scene->addChild(bar);
    scene->addChild(panel);
    // Called by hand because the scene is never given to the director. Both children are already
    // added, so they enter with it; onExit below is its counterpart.
    scene->onEnter();
    showEverySlot(bar, panel);
    scene->visit();
    scene->onExit();
    scene->removeAllChildren();
    // removeAllChildren has dropped the scene's references; these releases drop the ones from new.
    bar->release();
    panel->release();
    // Heroes are removed only after the bar and the panel that showed them have been let go.
    PlayerRecord::GetSingletonPtr()->RemoveAllHero();
    GuideLayer::purge();
    extension::ActionManager::purgeActionManager();
    extension::UIHelper::purgeUIHelper();
    CCPoolManager::sharedPoolManager()->pop();
    CCTextureCache::sharedTextureCache()->removeUnusedTextures();
    return 0;
}
