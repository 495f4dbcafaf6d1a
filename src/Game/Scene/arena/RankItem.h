#ifndef GAME_GAME_SCENE_RANKITEM_H
#define GAME_GAME_SCENE_RANKITEM_H

#include <string>

#include "Common/CreateNode.h"
#include "Common/LayoutDeclaration.h"
#include "Editor/GUI/UIWidget.h"
#include "Game/Scene/arena/RankLadder.h"

namespace engine2d {
namespace extension {
class UIButton;
class UIImageView;
class UILabel;
} // namespace extension
} // namespace engine2d

namespace game {
class Rank;
}

// One ladder row of another player: place, name, level, the score the place earns, up to
// three hero heads, and a button to challenge or to view by the row type. A tap on the row
// opens a menu to write to the player, ask them to be friends and, for some row types,
// view their heroes. Nothing reacts while the arena shows its exchange tab.
class RankItem : public engine2d::extension::UIWidget
{
public:
    typedef RankLadder::RowType RankType;

    static constexpr int kHeads = 3;
    static constexpr int kMenuZOrder = 10;
    static constexpr int kMenuTouchPriority = -169;
    static constexpr int kChatZOrder = 11;
    static constexpr int kBuyZOrder = 10;
    static constexpr int kChallengeProp = 6067;

    static LayoutDeclaration layoutDeclaration();
    static RankItem* create();
    // The frame of a hero's star, null for a star without one.
    static const char* frameOfStar(int star);

    bool init() override;
    void setPlayer(const game::Rank& entry, RankType type);
    // The row's tap area and its button.
    void setTouchable(bool enabled);

    void onTouchEvent(engine2d::CCObject* sender, engine2d::extension::TouchEventType type);
    void onBtnFightClick(engine2d::CCObject* sender);
    void onBtnViewClick(engine2d::CCObject* sender);
    void onBtnMessageClick(engine2d::CCObject* sender);
    void onBtnAddFriendClick(engine2d::CCObject* sender);

    const std::string& playerId() const { return m_playerId; }
    int rank() const { return m_rank; }
    RankType rowType() const { return m_rowType; }
    engine2d::extension::UIButton* fightButton() const { return m_btnFight; }
    engine2d::extension::UIImageView* head(int i) const { return m_heads[i]; }
    engine2d::extension::UIImageView* headFrame(int i) const { return m_headFrames[i]; }
    engine2d::extension::UILabel* nameLabel() const { return m_txtName; }
    engine2d::extension::UILabel* scoreLabel() const { return m_txtScore; }
    engine2d::extension::UIWidget* touchArea() const { return m_imgBack; }

private:
    friend RankItem* createNode<RankItem>();

    RankItem();

    void showHeads(const game::Rank& entry);
    void styleButton();
    void openMenu();
    static engine2d::extension::UIButton* menuButton(const char* titleKey);

    bool m_moved;
    engine2d::extension::UIWidget* m_imgBack;
    engine2d::extension::UILabel* m_txtName;
    engine2d::extension::UILabel* m_txtRank;
    engine2d::extension::UILabel* m_txtScore;
    engine2d::extension::UILabel* m_txtLevel;
    engine2d::extension::UIButton* m_btnFight;
    engine2d::extension::UIImageView* m_headFrames[kHeads];
    engine2d::extension::UIImageView* m_heads[kHeads];
    std::string m_playerId;
    int m_rank;
    std::string m_name;
    RankType m_rowType;
};

#endif
