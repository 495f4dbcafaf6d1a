#include "Game/SLayer/ShareLayerClasses.h"

#include "Game/Layer/CRechargeLayer.h"
#include "Game/SLayer/BroadcastLayer.h"
#include "Game/SLayer/CPlayerInfoLayer.h"
#include "Game/SLayer/MainLabelLayer.h"
#include "Game/SLayer/SelfInfoBoardLayer.h"
#include "Game/SLayer/ShareLayerFactory.h"

namespace {

template <class Layer>
ShareLayer* make()
{
    return new Layer();
}

const shareLayer_t kTags[] = {SL_MainLabel, SL_Broadcast, SL_SelfInfoBoard, SL_PlayerInfo, SL_Recharge};

} // namespace

void RegisterShareLayerClasses()
{
    ShareLayerFactory::Register(SL_MainLabel, &make<MainLabelLayer>);
    ShareLayerFactory::Register(SL_Broadcast, &make<BroadcastLayer>);
    ShareLayerFactory::Register(SL_SelfInfoBoard, &make<SelfInfoBoardLayer>);
    ShareLayerFactory::Register(SL_PlayerInfo, &make<CPlayerInfoLayer>);
    ShareLayerFactory::Register(SL_Recharge, &make<CRechargeLayer>);
}

void UnregisterShareLayerClasses()
{
    for (shareLayer_t tag : kTags)
    {
        ShareLayerFactory::Register(tag, nullptr);
    }
}
