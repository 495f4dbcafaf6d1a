#ifndef GAME_GAME_SCENE_WJADDATTRLAYER_H
#define GAME_GAME_SCENE_WJADDATTRLAYER_H

#include "Common/CreateNode.h"
#include "Editor/GUI/UILayer.h"

class LayerBase;

namespace engine2d {
namespace extension {
class UIButton;
class UIImageView;
class UILabel;
class UILabelAtlas;
} // namespace extension
} // namespace engine2d

// The star exchange after every third level won: three attribute bonuses, each priced in
// stars, of which the player buys one with the stars not yet spent; the siege then goes on
// with the next opponents. Offers the stars left cannot pay for are disabled.
class WJAddAttrLayer : public engine2d::extension::UILayer
{
public:
    static constexpr int kOffers = 3;

    static WJAddAttrLayer* create();
    // The picture of an offer of attribute type 0 to 3; null for any other.
    static const char* offerPicture(int type);

    bool init() override;
    void onEnter() override;
    void onExit() override;

    void onBtnSelect1Click(engine2d::CCObject* sender);
    void onBtnSelect2Click(engine2d::CCObject* sender);
    void onBtnSelect3Click(engine2d::CCObject* sender);
    void onBtnRankClick(engine2d::CCObject* sender);
    // Payload: the game::m_sieges_extra reply.
    void onRecvExchangeList(void* msg);
    // Payload: the game::m_sieges_exchange_extra reply.
    void onRecvExchange(void* msg);

    engine2d::extension::UIButton* offerButton(int offer) const { return m_buttons[offer]; }
    engine2d::extension::UILabel* bonusLabel(int offer) const { return m_bonuses[offer]; }
    engine2d::extension::UIImageView* offerImage(int offer) const { return m_pictures[offer]; }
    engine2d::extension::UILabel* starsLeftLabel() const { return m_txtLeftGou; }
    int price(int offer) const { return m_prices[offer]; }

private:
    friend WJAddAttrLayer* createNode<WJAddAttrLayer>();

    // The offer whose button was pressed last, by any exchange of the run.
    static int m_select_index;

    WJAddAttrLayer();

    void bindWidgets();
    void fillTexts();
    void choose(int offer);
    void showOffer(int offer, int type, int num, int starsLeft);

    LayerBase* m_layout;
    engine2d::extension::UILabel* m_txtLevel;
    engine2d::extension::UILabel* m_txtGetGou;
    engine2d::extension::UILabel* m_txtLeftGou;
    engine2d::extension::UIImageView* m_pictures[kOffers];
    engine2d::extension::UILabel* m_bonuses[kOffers];
    engine2d::extension::UILabelAtlas* m_priceLabels[kOffers];
    engine2d::extension::UIButton* m_buttons[kOffers];
    engine2d::extension::UILabel* m_txtAddHp;
    engine2d::extension::UILabel* m_txtAddAttack;
    engine2d::extension::UILabel* m_txtAddDef;
    engine2d::extension::UILabel* m_txtAddForce;
    engine2d::extension::UILabelAtlas* m_txtLevelToday;
    engine2d::extension::UILabelAtlas* m_txtGouToday;
    engine2d::extension::UIButton* m_btnRank;
    int m_prices[kOffers];
};

#endif
