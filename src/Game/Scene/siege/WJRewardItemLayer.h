#ifndef GAME_GAME_SCENE_WJREWARDITEMLAYER_H
#define GAME_GAME_SCENE_WJREWARDITEMLAYER_H

#include "Common/CreateNode.h"
#include "Editor/GUI/UILayer.h"

namespace engine2d {
namespace extension {
class UIButton;
class UIImageView;
class UIScrollView;
} // namespace extension
} // namespace engine2d

namespace game {
class m_sieges_get_award;
} // namespace game

// The list of what a taken siege award granted, over the award step. Gold and silver are
// booked to the player at once; the props are asked for again, since the award may have
// added to any of them. Closing it goes on with the exchange or the next opponents.
class WJRewardItemLayer : public engine2d::extension::UILayer
{
public:
    static constexpr int kZOrder = 10;
    static constexpr int kTouchPriority = -180;
    static constexpr float kRowHeight = 130.0f;
    static constexpr float kListWidth = 550.0f;

    static WJRewardItemLayer* create();
    // Where the first of n rows stands: low lists keep their rows at the top of a fixed height.
    static float firstRowY(int rows);

    bool init() override;
    bool ccTouchBegan(engine2d::CCTouch* touch, engine2d::CCEvent* event) override;

    void setAwardItems(const game::m_sieges_get_award* award);

    void onBtnOKClick(engine2d::CCObject* sender);
    void onBtnCloseClick(engine2d::CCObject* sender);

    engine2d::extension::UIScrollView* list() const { return m_lstItem; }

private:
    friend WJRewardItemLayer* createNode<WJRewardItemLayer>();

    WJRewardItemLayer();

    static void bookCurrencies(int type, int count);
    static void emptyProps();

    engine2d::extension::UIImageView* m_imgBack;
    engine2d::extension::UIButton* m_btnClose;
    engine2d::extension::UIButton* m_btnOk;
    engine2d::extension::UIScrollView* m_lstItem;
};

#endif
