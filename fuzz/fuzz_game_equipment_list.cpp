// An equipment list as the game server may send it, and an enhancement reply: whatever the
// bytes decode to, the equipment list lays out every kind tab in both modes, opens the detail
// panel on every row, ticks every sellable row and applies the reply, leaving out what no
// table knows.

#include <cstddef>
#include <cstdint>

#include "Common/ResManager.h"
#include "Editor/Action/ActionManager.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UIHelper.h"
#include "FuzzDeclaredLayout.h"
#include "FuzzGLContext.h"
#include "FuzzRecordTables.h"
#include "Game/Layer/ItemDetailLayer.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/SLayer/GuideLayer.h"
#include "Game/Scene/equipment/S_Equ_Data.h"
#include "Game/Scene/equipment/SC_Zhuangbei.h"
#include "cocoa/CCPoolManager.h"
#include "game.pb.h"
#include "network/ReplyEffects.h"
#include "platform/linux/CCFontLibrary.h"
#include "textures/CCTextureCache.h"

using namespace engine2d;

namespace {

const int kSurfaceSide = 16;

typedef void (SC_Zhuangbei::*TabHandler)(CCObject*);
const TabHandler kTabs[] = {&SC_Zhuangbei::OnTouchAll, &SC_Zhuangbei::OnTouchWeapon, &SC_Zhuangbei::OnTouchDefence,
                            &SC_Zhuangbei::OnTouchHorse, &SC_Zhuangbei::OnTouchOrnament};

void openEveryRow(SC_Zhuangbei* list)
{
    for (int i = 0; i < list->rowCount(); ++i)
    {
        if (const S_Equ_Data* row = list->row(i))
        {
            list->OnTouchSelect(row->action());
            list->OnTouchExit(nullptr);
        }
    }
}

// Sell mode with every row ticked, then back; the sale itself would reach the server.
void tickEveryRow(SC_Zhuangbei* list)
{
    list->OnTouchSell(nullptr);
    for (int i = 0; i < list->rowCount(); ++i)
    {
        if (const S_Equ_Data* row = list->row(i))
        {
            list->OnTouchSelect(row->action());
        }
    }
    list->visit();
    list->OnTouchBack(nullptr);
}

} // namespace

extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\n";
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzkit::loadRecordTables("fuzz_game_equipment_list");
    fuzzkit::openHeadlessContext(kSurfaceSide);
    ResManager* paths = ResManager::GetSingletonPtr();
    for (const LayoutDeclaration& declaration : {SC_Zhuangbei::layoutDeclaration(), ItemDetailLayer::layoutDeclaration()})
    {
        fuzzkit::writeDeclaredLayout(declaration, paths->GetJsonPath(declaration.layout.c_str()));
    }
    CCFontLibrary::shared();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    game::m_equips_index reply;
    if (!reply.ParseFromArray(data, static_cast<int>(size)) || reply.equips_size() == 0)
    {
        return 0;
    }
    CCPoolManager::sharedPoolManager()->push();
    ReplyEffects::equipment(reply);
    SC_Zhuangbei* list = new SC_Zhuangbei();
    list->init();
    list->onEnter();
    game::m_equips_update update;
    update.set_level(reply.equips(reply.equips_size() - 1).level());
    for (TabHandler tab : kTabs)
    {
        (list->*tab)(nullptr);
        openEveryRow(list);
        list->onRecvEquipUpdate(&update);
        tickEveryRow(list);
    }
    list->visit();
    list->onExit();
    list->cleanup();
    list->release();
    PlayerRecord* record = PlayerRecord::GetSingletonPtr();
    record->RemoveAllWeapon();
    record->RemoveAllDefence();
    record->RemoveAllHorse();
    record->RemoveAllOrnament();
    GuideLayer::purge();
    extension::ActionManager::purgeActionManager();
    extension::UIHelper::purgeUIHelper();
    CCPoolManager::sharedPoolManager()->pop();
    CCTextureCache::sharedTextureCache()->removeUnusedTextures();
    return 0;
}
