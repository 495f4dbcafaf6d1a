#ifndef GAME_GAME_SCENE_WJGETREWARDLAYER_H
#define GAME_GAME_SCENE_WJGETREWARDLAYER_H

#include <vector>

#include "Common/CreateNode.h"
#include "Editor/GUI/UILayer.h"

class LayerBase;

namespace engine2d {
namespace extension {
class UIButton;
class UIImageView;
class UILabel;
class UIWidget;
} // namespace extension
} // namespace engine2d

namespace game {
class SiegeAward;
class m_sieges_award;
} // namespace game

// The award of a siege stage, every fifth level won: what the stage's stars earned - nothing
// when they fell short, else items, gold and silver - and the button that takes it. Taking
// it lists the grant in a pop-up; the siege then goes on with the exchange or the opponents.
class WJGetRewardLayer : public engine2d::extension::UILayer
{
public:
    static constexpr int kPopUpZOrder = 10;
    static constexpr int kItemsPerRow = 4;

    static WJGetRewardLayer* create();
    // Where the n-th shown award item stands in its frame.
    static engine2d::CCPoint itemPosition(int index);
    // The step after the award: the exchange on its levels, else the next opponents.
    static void continueSiege();

    bool init() override;
    void onEnter() override;
    void onExit() override;

    void onBtnOKClick(engine2d::CCObject* sender);
    // Payload: the game::m_sieges_award reply.
    void onRecvAwardList(void* msg);
    // Payload: the game::m_sieges_get_award reply.
    void onRecvGetAward(void* msg);

    engine2d::extension::UIImageView* itemsFrame() const { return m_imgBack1; }
    engine2d::extension::UILabel* silverPerStarLabel() const { return m_txtGouNum; }
    engine2d::extension::UILabel* tipLabel() const { return m_txtTip; }
    engine2d::extension::UILabel* starsLabel() const { return m_txtGetGou; }
    engine2d::extension::UIButton* okButton() const { return m_btnOk; }
    engine2d::extension::UIImageView* starPicture() const { return m_imgGou; }
    engine2d::extension::UIImageView* silverPicture() const { return m_imgYinbi; }

private:
    friend WJGetRewardLayer* createNode<WJGetRewardLayer>();

    WJGetRewardLayer();

    void bindWidgets();
    void fillTexts();
    void showNoAward(int neededStars);
    void showAward(const game::m_sieges_award& award);
    void addItem(int index, const game::SiegeAward& item, const game::m_sieges_award& award);
    void removeItems();
    void showSilverPerStar(int silver, const game::m_sieges_award& award);

    LayerBase* m_layout;
    engine2d::extension::UILabel* m_txtLevel;
    engine2d::extension::UILabel* m_txtGetGou;
    engine2d::extension::UILabel* m_txtGouNum;
    engine2d::extension::UIImageView* m_imgBack1;
    engine2d::extension::UIButton* m_btnOk;
    engine2d::extension::UILabel* m_txtTip2;
    engine2d::extension::UILabel* m_txtTip;
    engine2d::extension::UIImageView* m_imgGou;
    engine2d::extension::UIImageView* m_imgYinbi;
    // The award's item frames on img_back_1 (its children, not retained here).
    std::vector<engine2d::extension::UIWidget*> m_items;
};

#endif
