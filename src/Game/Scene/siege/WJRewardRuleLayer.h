#ifndef GAME_GAME_SCENE_WJREWARDRULELAYER_H
#define GAME_GAME_SCENE_WJREWARDRULELAYER_H

#include "Common/CreateNode.h"
#include "Common/LayoutDeclaration.h"
#include "Editor/GUI/UILayer.h"
#include "Game/Scene/siege/WJTabButtons.h"

namespace engine2d {
namespace extension {
class UIButton;
class UIDragPanel;
class UILabel;
} // namespace extension
} // namespace engine2d

// The siege reward rules pop-up: per team size (tabs 5 to 8) the yuanbao and coins each
// ladder place earns, from the design table. Modal.
class WJRewardRuleLayer : public engine2d::extension::UILayer
{
public:
    enum TabIndex
    {
        kTab5 = 5,
        kTab6 = 6,
        kTab7 = 7,
        kTab8 = 8,
    };

    static constexpr int kTouchPriority = -130;
    static constexpr int kRowHeight = 130;
    static constexpr int kPlaces = 20;
    // A place whose yuanbao is below this ends the rows shown.
    static constexpr int kLeastShownYuanbao = 5;

    static LayoutDeclaration layoutDeclaration();
    static WJRewardRuleLayer* create();

    bool init() override;
    bool ccTouchBegan(engine2d::CCTouch* touch, engine2d::CCEvent* event) override;

    void setTabIndex(TabIndex tab);
    void refreshList(TabIndex tab);
    // The places from 1 on that carry yuanbao, up to the first without.
    static int placesWithYuanbao(TabIndex tab);

    void onBtn5Click(engine2d::CCObject* sender);
    void onBtn6Click(engine2d::CCObject* sender);
    void onBtn7Click(engine2d::CCObject* sender);
    void onBtn8Click(engine2d::CCObject* sender);
    void onBtnCloseClick(engine2d::CCObject* sender);

    TabIndex getTabIndex() const { return m_tab; }
    engine2d::extension::UIDragPanel* list() const { return m_lstRule; }

private:
    friend WJRewardRuleLayer* createNode<WJRewardRuleLayer>();

    WJRewardRuleLayer();

    void bindWidgets();
    void chooseTab(TabIndex tab);

    engine2d::extension::UILabel* m_txtTip;
    engine2d::extension::UILabel* m_txtRank;
    engine2d::extension::UILabel* m_txtPrediction;
    engine2d::extension::UIDragPanel* m_lstRule;
    WJTabButtons::Buttons m_tabButtons;
    engine2d::extension::UIButton* m_btnClose;
    TabIndex m_tab;
};

#endif
