#ifndef GAME_GAME_SCENE_WJRANKLAYER_H
#define GAME_GAME_SCENE_WJRANKLAYER_H

#include <vector>

#include "Common/CreateNode.h"
#include "Common/LayoutDeclaration.h"
#include "Editor/GUI/UILayer.h"
#include "Game/Scene/siege/WJTabButtons.h"
#include "game.pb.h"

namespace engine2d {
namespace extension {
class UIButton;
class UIDragPanel;
class UILabel;
} // namespace extension
} // namespace engine2d

// The siege ladder pop-up: one tab a team size (5 to 8), each filled from the server the
// first time it is shown and kept while the pop-up lives, with the player's own place and
// a view of any listed player's heroes. Modal.
class WJRankLayer : public engine2d::extension::UILayer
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
    static constexpr int kRowHeight = 120;

    static LayoutDeclaration layoutDeclaration();
    static WJRankLayer* create();

    bool init() override;
    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(engine2d::CCTouch* touch, engine2d::CCEvent* event) override;

    // Shows a tab: its kept ladder, or a request for it while it has none.
    void setTabIndex(TabIndex tab);
    void refreshList();

    void onBtn5Click(engine2d::CCObject* sender);
    void onBtn6Click(engine2d::CCObject* sender);
    void onBtn7Click(engine2d::CCObject* sender);
    void onBtn8Click(engine2d::CCObject* sender);
    void onBtnCloseClick(engine2d::CCObject* sender);
    // Payload: the game::m_sieges_top reply.
    void onRecvRank(void* msg);
    // Payload: the game::m_users_show reply.
    void onCheckOtherPlayerHeros(void* msg);

    TabIndex getTabIndex() const { return m_tab; }
    const std::vector<game::SiegeUser>& ladder(TabIndex tab) const;
    engine2d::extension::UIDragPanel* list() const { return m_lstRank; }
    engine2d::extension::UILabel* rankLabel() const { return m_txtRank; }
    engine2d::extension::UILabel* predictionLabel() const { return m_txtPrediction; }

private:
    friend WJRankLayer* createNode<WJRankLayer>();

    WJRankLayer();

    void bindWidgets();
    void fillPlayerTexts();
    void chooseTab(TabIndex tab);
    // The ladder of the shown tab; a tab outside 5 to 8 takes tab 5's.
    std::vector<game::SiegeUser>& shownLadder();
    void file(const game::m_sieges_top& top, std::vector<game::SiegeUser>& ladder);

    engine2d::extension::UILabel* m_txtTip;
    engine2d::extension::UILabel* m_txtRank;
    engine2d::extension::UILabel* m_txtPrediction;
    engine2d::extension::UIDragPanel* m_lstRank;
    WJTabButtons::Buttons m_tabButtons;
    engine2d::extension::UIButton* m_btnClose;
    TabIndex m_tab;
    std::vector<game::SiegeUser> m_ladders[WJTabButtons::kTabs];
};

#endif
