#ifndef GAME_LAYER_BUYTIZHANLAYER_H
#define GAME_LAYER_BUYTIZHANLAYER_H

#include "Common/LayoutDeclaration.h"
#include "Editor/GUI/UILayer.h"

class LayerBase;

namespace game {
class m_strengths_need;
class m_combats_need;
} // namespace game

namespace engine2d {
namespace extension {
class UIButton;
class UIImageView;
class UILabel;
} // namespace extension
} // namespace engine2d

// The dialog that sells a refill of stamina or of combat points for gold: it shows the
// server's offer (points, refills bought today and the daily maximum, the VIP level that
// raises it, the price) and buys with the kind's request. The points and gold change only
// when the server's success reply arrives. Made with new; the scene that received the offer
// fills it and adds it. Swallows every touch while it is up.
class BuyTiZhanlayer : public engine2d::extension::UILayer
{
public:
    static constexpr int kStamina = 0;
    static constexpr int kCombat = 1;
    static constexpr int kTouchPriority = -133;
    static constexpr int kPageTouchPriority = -134;
    // What a refill adds, whatever the offer said; the next sync corrects it.
    static constexpr int kPointsPerRefill = 10;

    static LayoutDeclaration layoutDeclaration();
    // The campaign's stamina hook: the dialog filled with the offer, autoreleased.
    static engine2d::CCNode* makeStaminaPanel(const game::m_strengths_need& offer);

    BuyTiZhanlayer();

    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(engine2d::CCTouch* touch, engine2d::CCEvent* event) override;

    void setDataTiLi(const game::m_strengths_need& offer);
    void setDataZhanLi(const game::m_combats_need& offer);

    void onTouchBuyTili(engine2d::CCObject* sender);
    void onTouchCloseBuy(engine2d::CCObject* sender);
    void onRectBuySucc(void* data);
    void onRectBuySuccZhan(void* data);

    int kind() const { return m_kind; }
    LayerBase* page() const { return m_page; }
    engine2d::extension::UIButton* buyButton() const { return m_buyButton; }

private:
    void leave();
    struct Offer
    {
        int num;
        int needGold;
        int count;
        int maxCount;
        int upgradeLevel;
        int upgradeMax;
    };
    struct KindLook
    {
        const char* titleKey;
        const char* nameKey;
        const char* image;
        const char* typeKey;
    };

    void bindWidgets();
    void fill(int kind, const KindLook& look, const Offer& offer);
    void showVipLine(const Offer& offer);
    void bought();

    LayerBase* m_page;
    int m_kind;
    int m_needGold;
    engine2d::extension::UILabel* m_points;
    engine2d::extension::UILabel* m_bought;
    engine2d::extension::UILabel* m_maximum;
    engine2d::extension::UILabel* m_vip;
    engine2d::extension::UILabel* m_vipCount;
    engine2d::extension::UILabel* m_price;
    engine2d::extension::UILabel* m_title;
    engine2d::extension::UILabel* m_itemName;
    engine2d::extension::UIImageView* m_itemImage;
    engine2d::extension::UIImageView* m_itemFrame;
    engine2d::extension::UILabel* m_type;
    engine2d::extension::UIButton* m_buyButton;
};

#endif
