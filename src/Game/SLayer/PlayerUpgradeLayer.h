#ifndef GAME_GAME_SLAYER_PLAYERUPGRADELAYER_H
#define GAME_GAME_SLAYER_PLAYERUPGRADELAYER_H

#include "Common/LayoutDeclaration.h"
#include "Editor/GUI/UILayer.h"

class LayerBase;

namespace engine2d {
namespace extension {
class UIButton;
class UILabel;
} // namespace extension
} // namespace engine2d

// The pop-up of a player level-up: the limits the new level brings and its reward. Building
// it credits the level's coins to the player and announces the change; either button
// closes it and lets the next queued result event go out.
class PlayerUpgradeLayer : public engine2d::extension::UILayer
{
public:
    static constexpr int kPanelTouchPriority = -180;
    static constexpr int kTouchPriority = -179;

    static LayoutDeclaration layoutDeclaration();
    // Made, initialised and autoreleased; null when it cannot be initialised.
    static PlayerUpgradeLayer* create();

    PlayerUpgradeLayer();

    bool init() override;
    bool ccTouchBegan(engine2d::CCTouch* pTouch, engine2d::CCEvent* pEvent) override;

    void onBtnCloseClick(engine2d::CCObject* sender);
    void playeUIEffect();

    LayerBase* getPanel() const { return m_panel; }

private:
    void fillLimits(int level);
    void fillReward(int level);

    LayerBase* m_panel;
    engine2d::extension::UILabel* m_tip;
    engine2d::extension::UILabel* m_heroNum;
    engine2d::extension::UILabel* m_heroLevel;
    engine2d::extension::UILabel* m_equipLevel;
    engine2d::extension::UILabel* m_coins;
    engine2d::extension::UILabel* m_gold;
    engine2d::extension::UIButton* m_share;
    engine2d::extension::UIButton* m_close;
};

#endif
