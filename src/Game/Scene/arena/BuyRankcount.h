#ifndef GAME_GAME_SCENE_BUYRANKCOUNT_H
#define GAME_GAME_SCENE_BUYRANKCOUNT_H

#include "Common/CreateNode.h"
#include "Common/LayoutDeclaration.h"
#include "Editor/GUI/UILayer.h"

namespace engine2d {
namespace extension {
class UIButton;
class UILabel;
} // namespace extension
} // namespace engine2d

// The dialog shown when no arena challenge is left today: how many challenge props the
// player holds, a button that uses one, one that opens the market's prop tab, and one that
// closes it. Modal: it takes every touch.
class BuyRankcount : public engine2d::extension::UILayer
{
public:
    static constexpr int kChallengeProp = 6067;
    static constexpr int kTouchPriority = -180;
    static constexpr int kMarketPropTab = 1001;

    static LayoutDeclaration layoutDeclaration();
    static BuyRankcount* create();

    bool init() override;
    bool ccTouchBegan(engine2d::CCTouch* touch, engine2d::CCEvent* event) override;

    void onBtnCloseClick(engine2d::CCObject* sender);
    void onBtnBuyClick(engine2d::CCObject* sender);
    void onBtnUseClick(engine2d::CCObject* sender);

    engine2d::extension::UILabel* countLabel() const { return m_text22; }
    engine2d::extension::UIButton* useButton() const { return m_btnUse; }

private:
    friend BuyRankcount* createNode<BuyRankcount>();

    BuyRankcount();

    static int heldProps();

    engine2d::extension::UILabel* m_text22;
    engine2d::extension::UIButton* m_btnUse;
};

#endif
