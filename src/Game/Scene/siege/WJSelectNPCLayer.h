#ifndef GAME_GAME_SCENE_WJSELECTNPCLAYER_H
#define GAME_GAME_SCENE_WJSELECTNPCLAYER_H

#include "Common/CreateNode.h"
#include "Editor/GUI/UILayer.h"

class LayerBase;

namespace engine2d {
namespace extension {
class UIButton;
class UIImageView;
class UILabel;
class UILabelAtlas;
} // namespace extension
} // namespace engine2d

namespace game {
class BattleReport;
class m_sieges_battle;
} // namespace game

// The fighting step of a siege: the level to fight, the siege's stars and bonuses, and three
// opponents of falling strength. A win against the first earns three stars a result point,
// against the second two, against the third one. The chosen fight is played over the siege
// and the result panel waits on the siege for the player's return.
class WJSelectNPCLayer : public engine2d::extension::UILayer
{
public:
    static constexpr int kOpponents = 3;

    static WJSelectNPCLayer* create();
    // The stars a win of that result earns against opponent 0 to 2.
    static int starGain(int opponent, int result);

    ~WJSelectNPCLayer() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;

    void onBtnFight1Click(engine2d::CCObject* sender);
    void onBtnFight2Click(engine2d::CCObject* sender);
    void onBtnFight3Click(engine2d::CCObject* sender);
    // Payload: the game::m_sieges_show reply.
    void onRecvNpcs(void* msg);
    // Payload: the game::m_sieges_battle reply.
    void onRecvFight(void* msg);

    engine2d::extension::UILabel* levelLabel() const { return m_txtLevel; }
    engine2d::extension::UILabel* starsLabel() const { return m_txtGou1; }
    engine2d::extension::UILabel* starsLeftLabel() const { return m_txtGou2; }
    engine2d::extension::UILabel* awardLabel() const { return m_txtReward; }
    engine2d::extension::UIImageView* head(int opponent) const { return m_heads[opponent]; }
    engine2d::extension::UIImageView* headFrame(int opponent) const { return m_headFrames[opponent]; }
    engine2d::extension::UILabelAtlas* figure(int index) const { return m_figures[index]; }
    engine2d::extension::UIButton* fightButton(int opponent) const { return m_fightButtons[opponent]; }

private:
    friend WJSelectNPCLayer* createNode<WJSelectNPCLayer>();

    WJSelectNPCLayer();

    void bindWidgets();
    void fillTexts();
    void fight(int opponent);
    void showResult(int result);
    static void playFight(const game::BattleReport& report, int result);

    game::BattleReport* m_report;
    LayerBase* m_layout;
    engine2d::extension::UILabel* m_txtLevel;
    engine2d::extension::UILabel* m_txtGou1;
    engine2d::extension::UILabel* m_txtGou2;
    engine2d::extension::UILabel* m_txtReward;
    engine2d::extension::UIImageView* m_heads[kOpponents];
    engine2d::extension::UIImageView* m_headFrames[kOpponents];
    engine2d::extension::UILabelAtlas* m_figures[2 * kOpponents];
    engine2d::extension::UIButton* m_fightButtons[kOpponents];
    engine2d::extension::UILabel* m_txtAddHp;
    engine2d::extension::UILabel* m_txtAddAttack;
    engine2d::extension::UILabel* m_txtAddDef;
    engine2d::extension::UILabel* m_txtAddForce;
    engine2d::extension::UILabelAtlas* m_txtLevelToday;
    engine2d::extension::UILabelAtlas* m_txtGouToday;
    int m_chosen;
};

#endif
