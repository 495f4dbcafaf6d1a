#ifndef GAME_GAME_LAYER_ZHENGTAOOVERLAYER_H
#define GAME_GAME_LAYER_ZHENGTAOOVERLAYER_H

#include "Common/CreateNode.h"
#include "Editor/GUI/UILayer.h"

namespace game {
class m_crusades_create;
}
namespace engine2d {
namespace extension {
class UIButton;
class UIDragPanel;
class UIImageView;
class UILabel;
class UILoadingBar;
}
}

// The crusade's defeat panel, after every attack that left the boss standing and when the
// start button is pressed during the wait: the boss's life, this player's attacks and
// damage, the damage ranking, and the wait with its ways out (pay to revive now or to be
// reborn, or revive for free once the wait is over). One at a time (`m_instance`); it sits on
// its scene, so it pauses with it under a pushed fight and asks for the ranking again on
// every return.
class ZhengTaoOverLayer : public engine2d::extension::UILayer
{
public:
    static constexpr int kTouchPriority = -160;
    static constexpr int kRowHeight = 30;
    static constexpr int kRowsShown = 10;
    static constexpr float kListWidth = 640.0f;
    static constexpr int kLowLife = 10;
    static constexpr int kReviveGold = 2;
    static constexpr int kRebirthGold = 20;
    // Rows past this many are left out: a ranking is a screenful, not the whole server.
    static constexpr int kMostRows = 100;

    // The panel of this crusade, not retained (its scene holds it); none once it went away.
    static ZhengTaoOverLayer* m_instance;

    static ZhengTaoOverLayer* create();

    ~ZhengTaoOverLayer() override;

    bool init() override;
    void update(float dt) override;
    void onEnter() override;
    bool ccTouchBegan(engine2d::CCTouch* touch, engine2d::CCEvent* event) override;

    void setData(const game::m_crusades_create& reply, int totalDamage, int attackCount);
    void DieInsetData(int blood, int attackCount, int totalDamage, int unused);
    void SetRank(const game::m_crusades_create& reply);

    void onBtnBackClick(engine2d::CCObject* sender);
    void onBtnRebirthClick(engine2d::CCObject* sender);
    void onBtnReviveClick(engine2d::CCObject* sender);

    bool isReviveFree() const { return m_reviveFree; }
    int shownWait() const { return m_shownWait; }
    engine2d::extension::UILoadingBar* lifeBar() const { return m_life; }
    engine2d::extension::UIDragPanel* rankList() const { return m_list; }

private:
    friend ZhengTaoOverLayer* createNode<ZhengTaoOverLayer>();
    ZhengTaoOverLayer() = default;
    void showLife(int blood, int attackCount, int totalDamage);
    void showWait(int wait);
    void loadRevive(const char* picture);

    engine2d::extension::UILoadingBar* m_life = nullptr;
    engine2d::extension::UILabel* m_times = nullptr;
    engine2d::extension::UILabel* m_damage = nullptr;
    engine2d::extension::UILabel* m_time = nullptr;
    engine2d::extension::UIDragPanel* m_list = nullptr;
    engine2d::extension::UIButton* m_back = nullptr;
    engine2d::extension::UIButton* m_rebirth = nullptr;
    engine2d::extension::UIButton* m_revive = nullptr;
    engine2d::extension::UIImageView* m_waiting = nullptr;
    bool m_reviveFree = false;
    int m_shownWait = 120;
};

#endif
