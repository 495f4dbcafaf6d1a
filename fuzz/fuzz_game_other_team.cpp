// Replies of the fight's and of another player's team as the game server may send them. The
// first byte chooses: even, the rest is another player's team (a ranking's or a crusade's)
// and the heroes view is built from it, every strip entry selected and the view closed;
// odd, the rest is a campaign fight's reply whose battle grade the fight result panel shows
// over a line-up of the design tables' heroes. Whatever the bytes decode to, nothing of the
// reply indexes a table unchecked and nothing leaks.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "CCDirector.h"
#include "Common/LayoutDeclaration.h"
#include "Common/ResManager.h"
#include "Editor/Action/ActionManager.h"
#include "Editor/GUI/UIHelper.h"
#include "FuzzDeclaredLayout.h"
#include "FuzzGLContext.h"
#include "FuzzRecordTables.h"
#include "FuzzResourceRoot.h"
#include "Game/Layer/CheckOtherHero.h"
#include "Game/Layer/HeroCard_layer.h"
#include "Game/Layer/HeroHeadListLayer.h"
#include "Game/Layer/renown/ShengwangLayer.h"
#include "Game/Record/Hero.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/SLayer/FightResult.h"
#include "Game/SLayer/GuideLayer.h"
#include "PngWriter.h"
#include "cocoa/CCPoolManager.h"
#include "game.pb.h"
#include "network/DataContainer.h"
#include "platform/linux/CCFontLibrary.h"
#include "textures/CCTextureCache.h"

using namespace engine2d;

namespace {

const int kSurfaceSide = 16;
const int kLineUp[] = {1, 2, 3};

// A layout with every widget the declaration names, under one root panel.
void writeLayout(const LayoutDeclaration& declaration)
{
    fuzzkit::writeDeclaredLayout(declaration, ResManager::GetSingletonPtr()->GetJsonPath(declaration.layout.c_str()));
}

void showOtherTeam(const uint8_t* data, size_t size)
{
    game::m_ranks_show team;
    if (!team.ParseFromArray(data, static_cast<int>(size)))
    {
        return;
    }
    CheckOtherHero* view = CheckOtherHero::create(team);
    if (!view)
    {
        return;
    }
    for (size_t i = 0; i <= view->heroes().size(); ++i)
    {
        view->selectHero(static_cast<int>(i));
    }
    view->selectHero(0);
    view->visit();
    view->_clickCloseCallback(nullptr);
}

void showFightResult(const uint8_t* data, size_t size)
{
    game::m_tasks_create fight;
    if (!fight.ParseFromArray(data, static_cast<int>(size)))
    {
        return;
    }
    PlayerRecord* player = PlayerRecord::GetSingletonPtr();
    player->RemoveAllHero();
    for (int type : kLineUp)
    {
        Hero* hero = new Hero();
        hero->SetID(type);
        player->AddHero(hero);
    }
    DataContainer* state = DataContainer::getInstance();
    state->setFightResultData(&fight);
    state->setPassMaxLv(fight.battle().rank());
    state->setPassLv(static_cast<int>(fight.gifts_size()) - 1);
    FightResult* panel = new FightResult();
    panel->addHero(fight.gifts_size() % 2 == 0);
    panel->visit();
    panel->onTouchClose(nullptr);
    state->clearTest();
    state->clearGiftData();
}

} // namespace

extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\n";
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzkit::loadRecordTables("fuzz_game_other_team");
    fuzzkit::openHeadlessContext(kSurfaceSide);
    writeLayout(HeroCard_layer::layoutDeclaration());
    writeLayout(HeroHeadListLayer::layoutDeclaration());
    writeLayout(ShengwangLayer::layoutDeclaration());
    writeLayout(FightResult::layoutDeclaration());
    writeLayout(FightResult::rowDeclaration());
    // The card's portrait is clipped to this picture; without it the card cannot be drawn.
    const std::string stencil = resgen::PngWriter::flat(8, 8, resgen::Rgba{90, 60, 30, 255});
    fuzzkit::writeResource("res/KP01_2.png", reinterpret_cast<const uint8_t*>(stencil.data()), stencil.size());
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
        showOtherTeam(data + 1, size - 1);
    }
    else
    {
        showFightResult(data + 1, size - 1);
    }
    GuideLayer::purge();
    extension::ActionManager::purgeActionManager();
    extension::UIHelper::purgeUIHelper();
    CCPoolManager::sharedPoolManager()->pop();
    CCTextureCache::sharedTextureCache()->removeUnusedTextures();
    return 0;
}
