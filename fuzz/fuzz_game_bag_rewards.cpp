// The gifts of an opened box or gift pack as the game server may send them: the bag's reward
// list lays a row out for each and books each into the player's record, and the prop detail
// shows a prop of each gift's type, whatever the types and counts are.

#include <cstddef>
#include <cstdint>

#include "CCDirector.h"
#include "Common/ResManager.h"
#include "Editor/Action/ActionManager.h"
#include "Editor/GUI/UIHelper.h"
#include "FuzzDeclaredLayout.h"
#include "FuzzGLContext.h"
#include "FuzzRecordTables.h"
#include "Game/Record/Consumable.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/Scene/bag/BGItem.h"
#include "Game/Scene/bag/BGItemDetailLayer.h"
#include "Game/Scene/bag/BGItemListLayer.h"
#include "cocoa/CCPoolManager.h"
#include "game.pb.h"
#include "platform/linux/CCFontLibrary.h"
#include "textures/CCTextureCache.h"

using namespace engine2d;

namespace {

const int kSurfaceSide = 16;
// The rows of one reply that are drawn; the rest are laid out and booked all the same.
const int kMostDetails = 8;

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
    fuzzkit::loadRecordTables("fuzz_game_bag_rewards");
    fuzzkit::openHeadlessContext(kSurfaceSide);
    writeLayout(BGItemListLayer::layoutDeclaration());
    writeLayout(BGItem::layoutDeclaration());
    writeLayout(BGItemDetailLayer::layoutDeclaration());
    CCFontLibrary::shared();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    game::m_treasures_create reply;
    if (!reply.ParseFromArray(data, static_cast<int>(size)))
    {
        return 0;
    }
    CCPoolManager::sharedPoolManager()->push();
    BGItemListLayer* rewards = BGItemListLayer::create();
    rewards->setType(static_cast<int>(size % 3));
    rewards->showRewards(reply.gifts());
    rewards->visit();
    PlayerRecord* player = PlayerRecord::GetSingletonPtr();
    for (int i = 0; i < reply.gifts_size(); ++i)
    {
        player->addToRecord(reply.gifts(i));
        if (i < kMostDetails)
        {
            Consumable prop(reply.gifts(i).gift_type());
            prop.setCount(reply.gifts(i).num());
            BGItemDetailLayer* detail = BGItemDetailLayer::create();
            detail->setItem(&prop);
            detail->visit();
            BGItemListLayer* preview = BGItemListLayer::create();
            preview->setItem(&prop);
            preview->visit();
        }
    }
    player->RemoveAllConsumable();
    extension::ActionManager::purgeActionManager();
    extension::UIHelper::purgeUIHelper();
    CCPoolManager::sharedPoolManager()->pop();
    CCTextureCache::sharedTextureCache()->removeUnusedTextures();
    return 0;
}
