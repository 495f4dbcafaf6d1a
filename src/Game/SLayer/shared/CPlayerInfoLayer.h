#ifndef GAME_SLAYER_CPLAYERINFOLAYER_H
#define GAME_SLAYER_CPLAYERINFOLAYER_H

#include "Common/LayoutDeclaration.h"
#include "Game/SLayer/shared/ShareLayer.h"
#include "Game/SLayer/shared/SharePlayerStrip.h"

class SelfInfoBoardLayer;

// The player info strip (shared layer 108): name, level, coins and ingots, for screens that
// show it in place of the player board. It follows the player's numbers for the whole run,
// on screen or not.
class CPlayerInfoLayer : public ShareLayer, public SharePlayerStrip
{
public:
    static LayoutDeclaration layoutDeclaration();

    CPlayerInfoLayer();
    ~CPlayerInfoLayer() override;

    void onEnter() override;
    void onExit() override;
    void SetData(ShareLayer* playerBoard) override;

    void refresh();
    void onRecvRefresh(void* data);

private:
    SelfInfoBoardLayer* m_selfInfoBoard;
};

#endif
