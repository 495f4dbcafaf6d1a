/*
 * Connects layer tags with the concrete classes behind them, so that the factory can build these
 * layers without including their headers. Registration has to run before the factory is asked for
 * one of these tags; until then, and after unregistering, it falls back to its built-in choice.
 */
#include "Game/SLayer/ShareLayerClasses.h"

#include "Game/Layer/CRechargeLayer.h"
#include "Game/SLayer/BroadcastLayer.h"
#include "Game/SLayer/CPlayerInfoLayer.h"
#include "Game/SLayer/HeroInfoLayer.h"
#include "Game/SLayer/HeroListLayer.h"
#include "Game/SLayer/MainLabelLayer.h"
#include "Game/SLayer/SelfInfoBoardLayer.h"
#include "Game/SLayer/ShareLayerFactory.h"

namespace {

template <class Layer>
ShareLayer* make()
{
    return new Layer();
}

// Must list the same tags as the registration below, or a maker would stay behind after
// unregistering.
const shareLayer_t kTags[] = {SL_MainLabel, SL_Broadcast, SL_SelfInfoBoard, SL_PlayerInfo, SL_Recharge,
                              SL_HeroList,  SL_HeroInfo};

} // namespace

void RegisterShareLayerClasses()
{
    ShareLayerFactory::Register(SL_MainLabel, &make<MainLabelLayer>);
    ShareLayerFactory::Register(SL_Broadcast, &make<BroadcastLayer>);
    ShareLayerFactory::Register(SL_SelfInfoBoard, &make<SelfInfoBoardLayer>);
    ShareLayerFactory::Register(SL_PlayerInfo, &make<CPlayerInfoLayer>);
    ShareLayerFactory::Register(SL_Recharge, &make<CRechargeLayer>);

    ShareLayerFactory::Register(SL_HeroList, &make<HeroListLayer>);
    ShareLayerFactory::Register(SL_HeroInfo, &make<HeroInfoLayer>);
}

void UnregisterShareLayerClasses()
{
    for (shareLayer_t tag : kTags)
    {
        ShareLayerFactory::Register(tag, nullptr);
    }
}
