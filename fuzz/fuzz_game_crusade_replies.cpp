// The crusade replies as the game server may send them, into the crusade page and its panels.
// The first byte chooses: 0 a state reply into the page, 1 a ranking reply into the page and
// the ranking panel, 2 an attack reply into the defeat panel, the ranking panel's summary,
// the attack result and the battle built from its round. Whatever the bytes decode to,
// nothing of the reply indexes a table unchecked and nothing leaks.

#include <cstddef>
#include <cstdint>
#include <string>

#include "CCDirector.h"
#include "Common/LayoutDeclaration.h"
#include "Common/ResManager.h"
#include "Editor/Action/ActionManager.h"
#include "Editor/GUI/UIHelper.h"
#include "FuzzDeclaredLayout.h"
#include "FuzzGLContext.h"
#include "FuzzRecordTables.h"
#include "Game/Layer/crusade/FinalFightLayer.h"
#include "Game/Layer/crusade/ZhengTaoLayer.h"
#include "Game/Layer/crusade/ZhengTaoLayouts.h"
#include "Game/Layer/crusade/ZhengTaoOverLayer.h"
#include "Game/Layer/crusade/ZhengTaoRankLayer.h"
#include "Game/Record/Hero.h"
#include "Game/Record/PlayerRecord.h"
#include "cocoa/CCPoolManager.h"
#include "game.pb.h"
#include "network/MessageCenter.h"
#include "platform/linux/CCFontLibrary.h"
#include "textures/CCTextureCache.h"

using namespace engine2d;

namespace {

const int kSurfaceSide = 16;
const int kLineUp[] = {1, 2, 3};
constexpr float kFrame = 1.0f / 60.0f;

void showState(ZhengTaoLayer* page, const uint8_t* data, size_t size)
{
    game::m_crusades_index state;
    if (!state.ParseFromArray(data, static_cast<int>(size)))
    {
        return;
    }
    // Kept closed: the open highlight needs the animation sheet, which is no reply's business.
    state.set_finished(true);
    page->onRecvState(&state);
    page->update(kFrame);
    page->Myupdate(1.0f);
}

void showRanking(ZhengTaoLayer* page, const uint8_t* data, size_t size)
{
    game::m_crusades_top top;
    if (!top.ParseFromArray(data, static_cast<int>(size)))
    {
        return;
    }
    page->onRecvRank(&top);
    if (ZhengTaoRankLayer* panel = ZhengTaoRankLayer::create())
    {
        panel->setData(top);
        panel->visit();
    }
}

void showAttack(const uint8_t* data, size_t size)
{
    game::m_crusades_create reply;
    if (!reply.ParseFromArray(data, static_cast<int>(size)))
    {
        return;
    }
    if (ZhengTaoOverLayer* defeat = ZhengTaoOverLayer::create())
    {
        defeat->setData(reply, reply.total_damage(), reply.total_count());
        defeat->DieInsetData(reply.blood(), reply.total_count(), reply.total_damage(), 0);
        defeat->update(kFrame);
        defeat->visit();
        // Off any scene, nothing else stops its frame update and the life bar's blink.
        defeat->cleanup();
    }
    if (ZhengTaoRankLayer* ranking = ZhengTaoRankLayer::create())
    {
        ranking->setTitleText(false);
        ranking->setData(reply.top());
        ranking->setTipMsg(reply);
        ranking->visit();
    }
    if (FinalFightLayer* result = FinalFightLayer::create())
    {
        result->setData(reply, reply.last());
        result->visit();
    }
    ZhengTaoLayer::buildBattleReport(reply.battle());
}

} // namespace

extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\n";
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzkit::loadRecordTables("fuzz_game_crusade_replies");
    fuzzkit::openHeadlessContext(kSurfaceSide);
    for (const LayoutDeclaration& declaration : ZhengTaoLayouts::declarations())
    {
        fuzzkit::writeDeclaredLayout(declaration,
                                     ResManager::GetSingletonPtr()->GetJsonPath(declaration.layout.c_str()));
    }
    PlayerRecord* player = PlayerRecord::GetSingletonPtr();
    for (int type : kLineUp)
    {
        Hero* hero = new Hero();
        hero->SetID(type);
        player->AddHero(hero);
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
    ZhengTaoLayer* page = ZhengTaoLayer::getInstance();
    page->retain();
    switch (data[0] % 3)
    {
    case 0:
        showState(page, data + 1, size - 1);
        break;
    case 1:
        showRanking(page, data + 1, size - 1);
        break;
    default:
        showAttack(data + 1, size - 1);
        break;
    }
    MessageCenter::getInstance()->removeAllObservers(page);
    page->release();
    extension::ActionManager::purgeActionManager();
    extension::UIHelper::purgeUIHelper();
    CCPoolManager::sharedPoolManager()->pop();
    CCTextureCache::sharedTextureCache()->removeUnusedTextures();
    return 0;
}
