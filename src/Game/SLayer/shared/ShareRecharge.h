#ifndef GAME_SLAYER_SHARERECHARGE_H
#define GAME_SLAYER_SHARERECHARGE_H

// What the shared layers and alerts ask of the recharge panel (shared layer 107), besides
// being a shared layer.
class ShareRecharge
{
public:
    virtual ~ShareRecharge() = default;

    // True shows the panel and makes it touchable; false hides it and turns its touch off.
    virtual void ReVisiable(bool show) = 0;
};

#endif
