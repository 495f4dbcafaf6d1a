#ifndef GAME_LAYER_BUYBULKLYAER_H
#define GAME_LAYER_BUYBULKLYAER_H

#include "Common/LayoutDeclaration.h"
#include "Editor/GUI/UILayer.h"

class LayerBase;

namespace engine2d {
namespace extension {
class UILabel;
} // namespace extension
} // namespace engine2d

// The quantity dialog for buying several pieces of one shop item with gold: the count moves
// by one or ten, never below one and never past what the player's gold pays for, and OK buys
// them. Made with new and init; the opener autoreleases it, gives it the item and adds it to
// the running scene. Swallows every touch while it is up.
class BuyBulkLayer : public engine2d::extension::UILayer
{
public:
    static constexpr int kTouchPriority = -130;
    // A shop item: OK buys. Any other kind only closes.
    static constexpr int kShopItem = 1001;
    static constexpr int kPackage = 1002;

    static LayoutDeclaration layoutDeclaration();

    BuyBulkLayer();
    ~BuyBulkLayer() override;

    bool init() override;
    bool ccTouchBegan(engine2d::CCTouch* touch, engine2d::CCEvent* event) override;

    // Resets the count to one.
    void setBuyInfo(int id, int price, int kind);

    void onBtnAddClick(engine2d::CCObject* sender);
    void onBtnSubClick(engine2d::CCObject* sender);
    void onBtnAddTenClick(engine2d::CCObject* sender);
    void onBtnSubTenClick(engine2d::CCObject* sender);
    void onBtnOkClick(engine2d::CCObject* sender);
    void onBtnCloseClick(engine2d::CCObject* sender);

    int count() const { return m_count; }
    LayerBase* page() const { return m_page; }

private:
    void leave();
    void raiseBy(int step);
    void lowerBy(int step);
    bool goldPays(int count) const;
    void showCount();
    void bindButtons();
    void setFonts();

    LayerBase* m_page;
    engine2d::extension::UILabel* m_countLabel;
    engine2d::extension::UILabel* m_totalLabel;
    engine2d::extension::UILabel* m_textLabel;
    engine2d::extension::UILabel* m_totalCaption;
    int m_itemId;
    int m_count;
    int m_price;
    int m_kind;
};

#endif
