#ifndef GAME_GAME_SCENE_RANKITEMSELF_H
#define GAME_GAME_SCENE_RANKITEMSELF_H

#include "Common/CreateNode.h"
#include "Common/LayoutDeclaration.h"
#include "Editor/GUI/UIWidget.h"

namespace engine2d {
namespace extension {
class UIButton;
class UILabel;
} // namespace extension
} // namespace engine2d

// The player's own ladder row: name, level, place, the score the place earns every hour,
// the arena score, and a button that asks for the ladder again.
class RankItemSelf : public engine2d::extension::UIWidget
{
public:
    static LayoutDeclaration layoutDeclaration();
    static RankItemSelf* create();

    bool init() override;
    void setRank(int rank);
    void setScore(int score);
    void setRefreshTouch(bool enabled);
    void onBtnRefreshClick(engine2d::CCObject* sender);

    int rank() const { return m_rank; }
    int score() const { return m_score; }
    engine2d::extension::UILabel* tipLabel() const { return m_txtTip; }
    engine2d::extension::UILabel* scoreNowLabel() const { return m_txtScoreNow; }
    engine2d::extension::UILabel* scoreLabel() const { return m_txtScore; }

private:
    friend RankItemSelf* createNode<RankItemSelf>();

    RankItemSelf();

    engine2d::extension::UILabel* m_txtName;
    engine2d::extension::UILabel* m_txtLevel;
    engine2d::extension::UILabel* m_txtRank;
    engine2d::extension::UILabel* m_txtScore;
    engine2d::extension::UILabel* m_txtScoreNow;
    engine2d::extension::UILabel* m_txtTip;
    engine2d::extension::UIButton* m_btnRefresh;
    int m_rank;
    int m_score;
};

#endif
