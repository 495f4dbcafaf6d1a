#ifndef GAME_GAME_SCENE_SC_RANK_H
#define GAME_GAME_SCENE_SC_RANK_H

#include <memory>
#include <vector>

#include "Common/CreateNode.h"
#include "Common/LayoutDeclaration.h"
#include "Common/SceneBase.h"
#include "Game/Scene/LazyRows.h"
#include "Game/Scene/ShortenedNote.h"
#include "game.pb.h"

namespace engine2d {
class CCScheduler;
class CCSprite;
namespace extension {
class UIButton;
class UIDragPanel;
class UILabel;
class UIWidget;
} // namespace extension
} // namespace engine2d

class LayerBase;
class RankItem;
class RankItemSelf;

// The arena (scene state 6): the ladder around the player with its own row, the challenges
// left, the score and the countdown to the full hour on one tab; the score exchange and the
// rank milestones on the other. A won challenge first refreshes the ladder and shows the
// fight from the ladder reply, so the ladder behind the fight already shows the new place; a
// lost one shows the fight at once. One instance at a time, forgotten when it goes.
//
// Ladder rows come in one a frame, the lowest in view first, only while they are in view of
// the list, and are let go of once they leave it. A ladder longer than the list can place is
// cut to the places around the player's own, and the screen says so.
class SC_Rank : public SceneBase
{
public:
    enum TabIndex
    {
        kLadderTab = 1,
        kExchangeTab = 2,
    };

    static constexpr int kFightResultZOrder = 20;
    static constexpr int kRewardZOrder = 10;

    static LayoutDeclaration layoutDeclaration();
    static SC_Rank* getInstance();
    static SC_Rank* create();
    // The instance when one lives, without making one.
    static SC_Rank* existing() { return m_instance; }
    // Makes the arena the scene of its state.
    static void Register();

    // True while the exchange tab is shown: the ladder rows ignore their taps.
    static bool isShowingExchange() { return s_showingExchange; }
    // Challenges left today; -1 until a ladder reply has come since the scene was entered.
    static int rankCount() { return s_rankCount; }
    static void setRankCount(int count) { s_rankCount = count; }

    ~SC_Rank() override;
    SC_Rank(const SC_Rank&) = delete;
    SC_Rank& operator=(const SC_Rank&) = delete;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    sceneState_t GetSceneState() override;
    void UpdateScene(float dt) override;
    void MapTouchKey() override;

    void setTabIndex(TabIndex tab);
    void onBtnRankClick(engine2d::CCObject* sender);
    void onBtnExchangeClick(engine2d::CCObject* sender);
    void onBtnRefreshClick(engine2d::CCObject* sender);

    // Payloads: the reply messages of the events above.
    void onRecvRanks(void* msg);
    void onRecvRank(void* msg);
    void onCheckOtherPlayerHeros(void* msg);
    void onRecvScoreExchange(void* msg);
    void onRecvRankExchange(void* msg);

    void setUITime();
    void onTimer(float dt);

    TabIndex getTabIndex() const { return m_tab; }
    int getScore() const { return m_score; }
    int getBestRank() const { return m_bestRank; }
    int getOwnRank() const { return m_ownRank; }
    int rowsBuilt() const { return static_cast<int>(m_ladderRows.builtCount()); }
    const std::vector<game::Rank>& ladder() const { return m_ladder; }
    // The row of a ladder index (0 the best) while it is built; else null.
    RankItem* rowAt(size_t index) const;
    const LazyRows& ladderRows() const { return m_ladderRows; }
    const ShortenedNote& note() const { return m_note; }
    const std::vector<int>& milestones() const { return m_milestones; }
    RankItemSelf* ownRow() const { return m_ownRow; }
    bool timerRuns() const { return m_timerScheduler != nullptr; }
    engine2d::extension::UIDragPanel* ladderList() const { return m_lstRank; }
    engine2d::extension::UIDragPanel* exchangeList() const { return m_lstExchange; }
    engine2d::extension::UILabel* rankLabel() const { return m_txtRankNum; }
    engine2d::extension::UILabel* countLabel() const { return m_txtRankTimesNum; }
    engine2d::extension::UILabel* scoreLabel() const { return m_txtScore; }
    engine2d::extension::UILabel* timeLabel() const { return m_txtTime; }
    engine2d::extension::UIButton* refreshButton() const { return m_btnRefresh; }

private:
    friend SC_Rank* createNode<SC_Rank>();

    static SC_Rank* m_instance;
    static bool s_showingExchange;
    static int s_rankCount;

    SC_Rank();

    void bindWidgets();
    void styleWidgets();
    void growLists();
    void setRowsTouch(bool enabled);
    void storeLadder(const game::m_ranks_index& reply);
    // Orders the reply's ladder and keeps the places around the own one the list can place.
    void orderLadder(const game::m_ranks_index& reply);
    void listLadderRows(float height);
    void buildOwnRow(const game::m_ranks_index& reply, float height);
    void buildExchangeRows();
    engine2d::extension::UIWidget* buildRow(size_t index);
    float ladderHeight() const;
    // Adds the result panel, keeps the report for its replay and pushes the fight.
    void playFight(const game::m_ranks_create& result);

    LayerBase* m_layer;
    engine2d::CCSprite* m_background;
    engine2d::extension::UIButton* m_btnRank;
    engine2d::extension::UIButton* m_btnExchange;
    engine2d::extension::UIWidget* m_pnlRank;
    engine2d::extension::UILabel* m_txtTip;
    engine2d::extension::UILabel* m_txtRankNum;
    engine2d::extension::UILabel* m_txtRankTimesNum;
    engine2d::extension::UIDragPanel* m_lstRank;
    engine2d::extension::UIWidget* m_pnlExchange;
    engine2d::extension::UILabel* m_txtScore;
    engine2d::extension::UILabel* m_txtTime;
    engine2d::extension::UIButton* m_btnRefresh;
    engine2d::extension::UIDragPanel* m_lstExchange;
    RankItemSelf* m_ownRow;
    std::vector<game::Rank> m_ladder;
    TabIndex m_tab;
    LazyRows m_ladderRows;
    ShortenedNote m_note;
    // True only while the frame's turn builds a ladder row.
    bool m_rowTurn;
    int m_bestRank;
    std::vector<int> m_milestones;
    int m_score;
    int m_ownRank;
    engine2d::CCScheduler* m_timerScheduler;
    std::unique_ptr<game::m_ranks_create> m_pendingResult;
};

#endif
