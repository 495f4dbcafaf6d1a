#ifndef GAME_SLAYER_SHARELAYER_H
#define GAME_SLAYER_SHARELAYER_H

#include "Common/LayerBase.h"

namespace engine2d {
class CCNode;
}

// The tags of the shared layers; a shared layer's node tag is its value.
enum shareLayer_t
{
    // Every tag, for detaching.
    SL_All = -1,
    SL_MainLabel = 100,
    SL_HeroList = 101,
    SL_Broadcast = 102,
    SL_MessageBox = 103,
    SL_HeroInfo = 104,
    SL_SelfInfoBoard = 105,
    SL_LevelUp = 106,
    SL_Recharge = 107,
    SL_PlayerInfo = 108,
};

// A layer built once for the whole run and lent to one host at a time by the shared-layer
// manager. It keeps a reference of its own, which the manager holds.
class ShareLayer : public LayerBase
{
public:
    // The layout file's path, or null for a layer without one.
    explicit ShareLayer(const char* layoutFile);

    // Called by screens after attaching the layer.
    virtual void Reset();
    // Just before the layer joins the host.
    virtual void DOAddLayer(const engine2d::CCNode* host);
    // Just before the layer leaves the host.
    virtual void DORemoveLayer(const engine2d::CCNode* host);

    // Shared layers start inert.
    void Prepare();
};

#endif
