#ifndef GAME_SLAYER_ALERTRECHARGE_H
#define GAME_SLAYER_ALERTRECHARGE_H

#include "cocoa/CCObject.h"

namespace xe {

// Tells the player that the in-game currency is short and offers the recharge panel.
class AlertRecharge : public engine2d::CCObject
{
public:
    static AlertRecharge* getInstance();

    // Opens the alert on the running scene, on a holding layer of its own that stays there.
    void show();
    // Attaches the recharge panel to the running scene unless it is somewhere already, and
    // shows it.
    void onBtnOkClick();
};

} // namespace xe

#endif
