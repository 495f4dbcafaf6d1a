#ifndef GAME_GAME_SCENE_SELECTROLELAYER_H
#define GAME_GAME_SCENE_SELECTROLELAYER_H

#include "Common/LayoutDeclaration.h"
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

// Role creation, layer type 1: the player picks one of four first heroes and sends the choice.
class SelectRoleLayer : public engine2d::extension::UILayer
{
public:
    static const char kLayout[];
    static constexpr int kCardCount = 4;
    static constexpr int kLayoutTouchPriority = -130;

    // True while the cards move, from a card tap until the chosen card has arrived or Back.
    static bool is_animationing;

    SelectRoleLayer();
    ~SelectRoleLayer() override;
    SelectRoleLayer(const SelectRoleLayer&) = delete;
    SelectRoleLayer& operator=(const SelectRoleLayer&) = delete;

    static SelectRoleLayer* create();
    static LayoutDeclaration layoutDeclaration();
    // Whether a hero id is one of the four cards'.
    static bool isCardHero(int heroId);

    bool init() override;
    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(engine2d::CCTouch* touch, engine2d::CCEvent* event) override;

    void onImgGpTouchBegin(engine2d::CCObject* sender);
    void onImgGpTouchMove(engine2d::CCObject* sender);
    void onImgGpTouchEnd(engine2d::CCObject* sender);
    void onImgLdTouchBegin(engine2d::CCObject* sender);
    void onImgLdTouchMove(engine2d::CCObject* sender);
    void onImgLdTouchEnd(engine2d::CCObject* sender);
    void onImgHgTouchBegin(engine2d::CCObject* sender);
    void onImgHgTouchMove(engine2d::CCObject* sender);
    void onImgHgTouchEnd(engine2d::CCObject* sender);
    void onImgHcyTouchBegin(engine2d::CCObject* sender);
    void onImgHcyTouchMove(engine2d::CCObject* sender);
    void onImgHcyTouchEnd(engine2d::CCObject* sender);
    void onBtnOKClick(engine2d::CCObject* sender);
    void onBtnBackClick(engine2d::CCObject* sender);
    void playAnimate(engine2d::extension::UIWidget* card);
    void playAnimateBack();
    void onAnimateFinish();
    void onRecvSelectRole(void* msg);
    // A server error or a failed transfer: the choice may be sent again.
    void onRequestFailed(void* msg);

    int getHeroId() const { return m_heroId; }
    LayerBase* getLayout() const { return m_layout; }
    engine2d::extension::UIImageView* getCard(int index) const { return m_cards[index]; }

private:
    void cardBegan(int index);
    void cardMoved(int index);
    void cardEnded(int index);
    void setButtonsTouchable(bool touchable);
    void setWaiting(bool waiting);

    LayerBase* m_layout;
    engine2d::extension::UIImageView* m_cards[kCardCount];
    engine2d::extension::UIImageView* m_highlights[kCardCount];
    engine2d::extension::UIWidget* m_detail;
    engine2d::extension::UILabel* m_detailText;
    engine2d::extension::UIButton* m_ok;
    engine2d::extension::UIButton* m_back;
    engine2d::extension::UIImageView* m_npc;
    engine2d::extension::UILabel* m_tip;
    int m_heroId;
    bool m_waiting;
};

#endif
