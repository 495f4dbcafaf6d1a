#ifndef GAME_GAME_LAYER_ZHENGTAOLAYER_H
#define GAME_GAME_LAYER_ZHENGTAOLAYER_H

#include <memory>

#include "Editor/GUI/Layout.h"
#include "game.pb.h"

namespace engine2d {
class CCSprite;
namespace extension {
class UIButton;
class UIImageView;
class UILabel;
}
}

// The crusade page: the boss raid every player of a server attacks in turn. It shows the
// boss level, the countdown to the opening, a tip with the ranking, the start button with its
// highlight and the ranking button; it asks for the state and the ranking when it comes on
// screen, counts the wait between attacks, and turns each attack's one round into a whole
// battle for the fight scene. The page is a widget: a pushed fight does not take it off
// screen, so its clocks and observers go on while the fight plays.
//
// One page at a time (`getInstance`); the page layout it is added to holds it.
class ZhengTaoLayer : public engine2d::extension::Layout
{
public:
    static constexpr int kOverZOrder = 8;
    static constexpr int kPresentZOrder = 9;
    static constexpr int kRankZOrder = 10;
    static constexpr int kFinalZOrder = 11;
    static constexpr int kPresentTouchPriority = -162;
    static constexpr int kWaitAfterAttack = 60;
    static constexpr float kRankDrop = 20.0f;
    // The synthetic battle: the boss and its guards, unbeatable, and the boss's closing strike.
    static constexpr int kBossCard = 224;
    static constexpr int kGuardCard = 8059;
    static constexpr int kBossPosition = 1;
    static constexpr int kBossSkill = 1026;
    static constexpr int kClosingDamage = 999999;
    static constexpr int kDefenderValue = 100000000;
    static constexpr int kLostRank = -1;

    static ZhengTaoLayer* getInstance();
    static ZhengTaoLayer* m_instance;

    ~ZhengTaoLayer() override;

    bool init() override;
    void update(float dt) override;
    void onEnter() override;
    void onExit() override;

    void Myupdate(float dt);
    void SetStarBtnShow(bool show);
    void onBtnStartClick(engine2d::CCObject* sender);
    void onBtnRankClick(engine2d::CCObject* sender);
    void onRecvState(void* msg);
    void onRecvRank(void* msg);
    void onRecvTaofa(void* msg);
    void onCheckOtherPlayerHeros(void* msg);

    // The battle of a crusade round: the player's team against the boss, every hit of the
    // round landing on unbreakable bars, then the boss's strike that ends the fight.
    static game::BattleReport buildBattleReport(const game::BattleRound& round);
    // Pushes the fight of the round, unless a fight is already on.
    static void initFightData(const game::BattleRound& round);

    bool isFinished() const { return m_finished; }
    int seconds() const { return m_seconds; }
    int waitSeconds() const { return m_wait; }
    int attackCount() const { return m_attackCount; }
    int totalDamage() const { return m_totalDamage; }
    const game::BattleRound& lastRound() const { return m_lastRound; }
    const game::m_crusades_top* top() const { return m_top.get(); }
    engine2d::CCSprite* startAnimation() const { return m_startAnim; }

private:
    ZhengTaoLayer();
    void bindWidgets(engine2d::extension::UIWidget* root);
    void createHighlight();
    void showTime();
    void showRankTip();

    engine2d::extension::UILabel* m_level = nullptr;
    engine2d::extension::UILabel* m_time = nullptr;
    engine2d::extension::UILabel* m_tip = nullptr;
    engine2d::extension::UIImageView* m_back = nullptr;
    engine2d::extension::UIImageView* m_light = nullptr;
    engine2d::extension::UIImageView* m_text = nullptr;
    engine2d::extension::UIButton* m_start = nullptr;
    engine2d::extension::UIButton* m_rank = nullptr;
    engine2d::CCSprite* m_startAnim = nullptr;
    bool m_finished = true;
    int m_attackCount = 0;
    int m_seconds = 0;
    int m_wait = 0;
    int m_levelValue = 0;
    float m_tick = 0.0f;
    int m_totalDamage = 0;
    int m_blood = 0;
    game::BattleRound m_lastRound;
    std::unique_ptr<game::m_crusades_top> m_top;
};

#endif
