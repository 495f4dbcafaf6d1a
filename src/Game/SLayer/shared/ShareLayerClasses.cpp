/*
 * Hands the game's layer classes to the shared-layer factory by tag, and takes them back by
 * registering null makers. make and registerClass turn a class with a default constructor and a
 * static layoutDeclaration into a maker and a layout name.
 */
#include "Game/SLayer/shared/ShareLayerClasses.h"

#include "Game/Layer/recharge/CRechargeLayer.h"
#include "Game/SLayer/shared/BroadcastLayer.h"
#include "Game/SLayer/shared/CPlayerInfoLayer.h"
#include "Game/SLayer/shared/HeroInfoLayer.h"
#include "Game/SLayer/shared/HeroListLayer.h"
#include "Game/SLayer/shared/MainLabelLayer.h"
#include "Game/SLayer/shared/SelfInfoBoardLayer.h"
#include "Game/SLayer/shared/ShareLayerFactory.h"

namespace {

template <class Layer>
ShareLayer* make()
{
    return new Layer();
}

template <class Layer>
void registerClass(shareLayer_t tag)
{
    ShareLayerFactory::Register(tag, &make<Layer>, Layer::layoutDeclaration().layout);
}

// Has to name each tag registered below; one left out would keep its maker after
// UnregisterShareLayerClasses.
const shareLayer_t kTags[] = {SL_MainLabel, SL_Broadcast, SL_SelfInfoBoard, SL_PlayerInfo, SL_Recharge,
                              SL_HeroList,  SL_HeroInfo};

} // namespace

void RegisterShareLayerClasses()
{
    registerClass<MainLabelLayer>(SL_MainLabel);
    // Registered without a layout, unlike the others.
    ShareLayerFactory::Register(SL_Broadcast, &make<BroadcastLayer>);
    registerClass<SelfInfoBoardLayer>(SL_SelfInfoBoard);
    registerClass<CPlayerInfoLayer>(SL_PlayerInfo);
    registerClass<CRechargeLayer>(SL_Recharge);

    registerClass<HeroListLayer>(SL_HeroList);
    registerClass<HeroInfoLayer>(SL_HeroInfo);
}

void UnregisterShareLayerClasses()
{
    for (shareLayer_t tag : kTags)
    {
        ShareLayerFactory::Register(tag, nullptr);
    }
}
