#ifndef GAME_GAME_LAYER_LIANSUMMARY_H
#define GAME_GAME_LAYER_LIANSUMMARY_H

#include <vector>

#include "ccTypes.h"
#include "cocoa/CCGeometry.h"
#include "network/Gift.h"

namespace engine2d {
namespace extension {
class UIScrollView;
} // namespace extension
} // namespace engine2d

// The summary of a series of repeat fights of the last stage in "DragItems": one block per
// fight with the player's experience figure, the stage's silver, what each hero of the team
// gained and, for the first fights, one reward each. Filling it grants the series' silver
// and hero experience to the player record.
class LianSummary
{
public:
    // How the two reward panels draw it.
    struct Look
    {
        engine2d::ccColor3B colour;
        int textSize;
        int heroLineSize;
        const char* silverIcon;
        engine2d::CCSize heroLineArea;
        // Whether a hero at three times the player's level or above shows +0.
        bool capByLevel;
    };
    static const Look kCampaignLook;
    static const Look kResultLook;

    // The stage's experience and silver of one fight.
    struct StageGain
    {
        int heroExp;
        int silver;
    };
    // The gains of the stage last fought; zero, logged, when the tables lack it.
    static StageGain lastStage();

    static void fill(engine2d::extension::UIScrollView* items, const std::vector<Gift>& rewards, const Look& look);
};

#endif
