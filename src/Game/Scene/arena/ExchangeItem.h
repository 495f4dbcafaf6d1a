#ifndef GAME_GAME_SCENE_EXCHANGEITEM_H
#define GAME_GAME_SCENE_EXCHANGEITEM_H

#include "Common/CreateNode.h"
#include "Common/LayoutDeclaration.h"
#include "Editor/GUI/UIWidget.h"

namespace engine2d {
namespace extension {
class UIButton;
class UIImageView;
class UILabel;
} // namespace extension
} // namespace engine2d

// One row of the arena's exchange tab: the score exchange (rank data 0), which turns every
// 200 points of score into a refining prop, or a rank milestone, claimable once the best
// rank reaches it.
class ExchangeItem : public engine2d::extension::UIWidget
{
public:
    static constexpr int kRefiningProp = 6072;

    static LayoutDeclaration layoutDeclaration();
    static ExchangeItem* create();

    ~ExchangeItem() override;

    bool init() override;
    void setRankData(int rankData);
    void onBtnExchangeClick(engine2d::CCObject* sender);
    void onRecvScoreExchange(void* msg);

    int rankData() const { return m_rankData; }
    engine2d::extension::UIButton* exchangeButton() const { return m_btnExchange; }
    engine2d::extension::UILabel* nameLabel() const { return m_txtName; }
    engine2d::extension::UILabel* descriptionLabel() const { return m_txtDes; }
    engine2d::extension::UIImageView* itemPicture() const { return m_imgItem; }

private:
    friend ExchangeItem* createNode<ExchangeItem>();

    ExchangeItem();

    void showMilestone(int milestone);
    void showOpen(bool open);

    engine2d::extension::UILabel* m_txtName;
    engine2d::extension::UILabel* m_txtScore;
    engine2d::extension::UILabel* m_txtDes;
    engine2d::extension::UIImageView* m_imgItem;
    engine2d::extension::UIButton* m_btnExchange;
    int m_rankData;
};

#endif
