#ifndef GAME_GAME_LAYER_FINALFIGHTLAYER_H
#define GAME_GAME_LAYER_FINALFIGHTLAYER_H

#include "Common/CreateNode.h"
#include "Editor/GUI/UILayer.h"

namespace game {
class m_crusades_create;
}
namespace engine2d {
namespace extension {
class UIImageView;
class UILabel;
class UIScrollView;
}
}

// The result of one crusade attack, waiting on the page when the fight returns: the damage
// dealt, the rewards, the mark of the killing blow, and a button that plays the fight again.
class FinalFightLayer : public engine2d::extension::UILayer
{
public:
    static constexpr int kTouchPriority = -170;
    static constexpr int kRowHeight = 122;
    static constexpr float kListWidth = 600.0f;
    static constexpr float kRowX = 50.0f;
    // Rewards past this many are left out: no attack grants a longer list.
    static constexpr int kMostRows = 100;

    static FinalFightLayer* create();

    bool init() override;
    bool ccTouchBegan(engine2d::CCTouch* touch, engine2d::CCEvent* event) override;

    void setData(const game::m_crusades_create& reply, bool last);
    void onBtnCloseClick(engine2d::CCObject* sender);
    void onBtnReplayClick(engine2d::CCObject* sender);

    engine2d::extension::UIScrollView* rewardList() const { return m_list; }
    engine2d::extension::UIImageView* lastHitMark() const { return m_lastHit; }

private:
    friend FinalFightLayer* createNode<FinalFightLayer>();
    FinalFightLayer() = default;

    engine2d::extension::UILabel* m_damage = nullptr;
    engine2d::extension::UIScrollView* m_list = nullptr;
    engine2d::extension::UIImageView* m_lastHit = nullptr;
};

#endif
