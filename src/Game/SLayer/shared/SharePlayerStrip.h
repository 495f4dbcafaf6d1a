#ifndef GAME_SLAYER_SHAREPLAYERSTRIP_H
#define GAME_SLAYER_SHAREPLAYERSTRIP_H

class ShareLayer;

// What the shared-layer manager asks of the player info strip (shared layer 108), besides
// being a shared layer.
class SharePlayerStrip
{
public:
    virtual ~SharePlayerStrip() = default;

    // The player board (shared layer 105), given before the strip joins the shared layers.
    virtual void SetData(ShareLayer* playerBoard) = 0;
};

#endif
