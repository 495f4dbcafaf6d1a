#ifndef GAME_SLAYER_SHAREPLAYERBOARD_H
#define GAME_SLAYER_SHAREPLAYERBOARD_H

// What the shared-layer manager asks of the player board (shared layer 105), besides being
// a shared layer.
class SharePlayerBoard
{
public:
    virtual ~SharePlayerBoard() = default;

    // Shows the player record's current values.
    virtual void SetPlayerData() = 0;
};

#endif
