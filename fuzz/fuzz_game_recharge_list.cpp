// A recharge product list and a refill offer as the game server may send them: whatever the
// bytes decode to, the recharge screen lists what it can charge, shows its VIP line and view,
// and the refill dialog shows the offer, without reading past what the reply holds.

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
#include "Game/Layer/BuyTiZhanlayer.h"
#include "Game/Layer/recharge/CRechargeLayer.h"
#include "Game/Record/PlayerRecord.h"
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

} // namespace

extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\n";
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzkit::loadRecordTables("fuzz_game_recharge_list");
    fuzzkit::openHeadlessContext(kSurfaceSide);
    writeLayout(CRechargeLayer::layoutDeclaration());
    writeLayout(BuyTiZhanlayer::layoutDeclaration());
    CCFontLibrary::shared();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    game::m_recharges_index list;
    if (!list.ParseFromArray(data, static_cast<int>(size)))
    {
        return 0;
    }
    CCPoolManager::sharedPoolManager()->push();
    PlayerRecord::GetSingletonPtr()->setVipLevel(static_cast<int>(size % 16) - 1);
    CRechargeLayer* layer = new CRechargeLayer();
    layer->onRecvRechargeList(&list);
    layer->visit();
    layer->LookVip();
    layer->visit();
    layer->release();
    game::m_strengths_need offer;
    offer.set_num(list.products_size());
    offer.set_need_gold(list.first_charge_size());
    offer.set_count(static_cast<int>(size % 5));
    offer.set_max_count(0);
    offer.set_upgrade_level(static_cast<int>(size % 3) - 1);
    offer.set_upgrade_max(0);
    CCNode* panel = BuyTiZhanlayer::makeStaminaPanel(offer);
    panel->visit();
    extension::ActionManager::purgeActionManager();
    extension::UIHelper::purgeUIHelper();
    CCPoolManager::sharedPoolManager()->pop();
    CCTextureCache::sharedTextureCache()->removeUnusedTextures();
    return 0;
}
