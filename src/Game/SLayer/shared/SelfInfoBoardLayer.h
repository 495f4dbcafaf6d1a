#ifndef GAME_SLAYER_SELFINFOBOARDLAYER_H
#define GAME_SLAYER_SELFINFOBOARDLAYER_H

#include "Common/LayoutDeclaration.h"
#include "Game/SLayer/shared/ShareLayer.h"
#include "Game/SLayer/shared/SharePlayerBoard.h"

class ShareAnimationLayer;

namespace engine2d {
namespace extension {
class UIImageView;
class UILabel;
} // namespace extension
} // namespace engine2d

// The player board (shared layer 105): name, combat points and stamina with their bars,
// ingots, coins and the VIP level, and while on screen the animation layer with the level
// ball. Tapping the board opens the basic-information panel; the ingot button the recharge
// panel.
class SelfInfoBoardLayer : public ShareLayer, public SharePlayerBoard
{
public:
    static LayoutDeclaration layoutDeclaration();
    // The full width of either bar.
    static constexpr float kBarWidth = 175.0f;
    // A VIP level shows at most this many.
    static constexpr int kTopVipShown = 99;

    SelfInfoBoardLayer();

    void onEnter() override;
    void onExit() override;
    void SetPlayerData() override;

    // The observer of the player's numbers while the board is on screen.
    void messChange(void* data);
    void showInfoDetails(engine2d::CCObject* sender);
    void addYuanBaoLayer(engine2d::CCObject* sender);

    engine2d::extension::UIImageView* getCombatBar() const { return m_combatBar; }
    engine2d::extension::UIImageView* getStaminaBar() const { return m_staminaBar; }
    ShareAnimationLayer* getAnimationLayer() const { return m_animationLayer; }

private:
    engine2d::extension::UIImageView* makeBar(engine2d::extension::UILabel* beside, const char* image);
    void showCount(engine2d::extension::UILabel* target, int count, int cap);
    void showVipLevel();

    engine2d::extension::UILabel* m_combatLabel;
    engine2d::extension::UILabel* m_staminaLabel;
    engine2d::extension::UIImageView* m_combatBar;
    engine2d::extension::UIImageView* m_staminaBar;
    ShareAnimationLayer* m_animationLayer;
};

#endif
