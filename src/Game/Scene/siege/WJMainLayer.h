#ifndef GAME_GAME_SCENE_WJMAINLAYER_H
#define GAME_GAME_SCENE_WJMAINLAYER_H

#include "Common/CreateNode.h"
#include "Common/LayoutDeclaration.h"
#include "Editor/GUI/UILayer.h"

class LayerBase;

namespace engine2d {
namespace extension {
class UIButton;
class UILabel;
} // namespace extension
} // namespace engine2d

// The siege's front page: the sieges left today, the player's standing on the siege
// ladder, and the buttons that start a siege, open the ladder and open the reward rules.
class WJMainLayer : public engine2d::extension::UILayer
{
public:
    static constexpr int kPopUpZOrder = 10;
    static constexpr int kPresentZOrder = 998;
    static constexpr int kLastRankedPlace = 20;

    static LayoutDeclaration layoutDeclaration();
    static WJMainLayer* create();
    // The ladder tab of a team of that many heroes.
    static int rankTabFor(int heroCount);

    bool init() override;
    void onEnter() override;
    void onExit() override;

    void onBtnWeijiaoClick(engine2d::CCObject* sender);
    void onBtnRankClick(engine2d::CCObject* sender);
    void onBtnRewardClick(engine2d::CCObject* sender);
    // Payload: the game::m_sieges_create reply, raised only when the siege has started.
    void onRecvWeijiaoEnter(void* msg);

    engine2d::extension::UILabel* timesLabel() const { return m_txtTimes; }
    engine2d::extension::UILabel* roundLabel() const { return m_txtMsg1; }
    engine2d::extension::UILabel* rankLabel() const { return m_txtRank; }

private:
    friend WJMainLayer* createNode<WJMainLayer>();

    WJMainLayer();

    void bindWidgets();
    void fillTexts();
    static void showWaitingRenown();

    LayerBase* m_layout;
    engine2d::extension::UIButton* m_btnWeijiao;
    engine2d::extension::UIButton* m_btnRank;
    engine2d::extension::UIButton* m_btnReward;
    engine2d::extension::UILabel* m_txtTimes;
    engine2d::extension::UILabel* m_txtVal1;
    engine2d::extension::UILabel* m_txtVal2;
    engine2d::extension::UILabel* m_txtMsgTip;
    engine2d::extension::UILabel* m_txtMsg1;
    engine2d::extension::UILabel* m_txtMsg2;
    engine2d::extension::UILabel* m_txtRank;
};

#endif
