#ifndef GAME_LAYER_CRECHARGELAYER_H
#define GAME_LAYER_CRECHARGELAYER_H

#include <string>
#include <vector>

#include "Common/LayoutDeclaration.h"
#include "Game/SLayer/shared/ShareLayer.h"
#include "Game/SLayer/shared/ShareRecharge.h"

namespace game {
class m_recharges_index;
class m_recharges_create;
} // namespace game

namespace engine2d {
namespace extension {
class UIDragPanel;
class UILabel;
} // namespace extension
} // namespace engine2d

// The recharge screen, shared layer 107: the currency products bought for real money, the
// first-recharge gifts, how far the next VIP level is, and a second view with every VIP
// level's privileges. A purchase goes through the store platform's goods exchange; the
// game server's credit reply is the only thing that says paid and changes the gold.
// Unconfirmed purchases wait in the network client's order queue.
class CRechargeLayer : public ShareLayer, public ShareRecharge
{
public:
    static constexpr int kTouchPriority = -130;
    static constexpr int kResultZOrder = 99;
    static constexpr int kPresentZOrder = 100;
    static constexpr int kVipLevels = 13;
    static constexpr float kRowHeight = 175;
    static constexpr float kFirstChargeHeight = 350;
    static constexpr float kVipRowHeight = 225;
    static constexpr float kVipInnerHeight = 2925;
    static constexpr float kListInnerHeight = 1225;

    enum ViewMode
    {
        kProductList = 0,
        kVipView = 1,
    };

    static LayoutDeclaration layoutDeclaration();

    CRechargeLayer();
    ~CRechargeLayer() override;

    void ReVisiable(bool show) override;
    void InitFrame(bool list);
    void LookVip();
    void OnTouchLookVip(engine2d::CCObject* sender);
    void OnTouchClose(engine2d::CCObject* sender);
    void onBtnRechangeClick(engine2d::CCObject* sender);

    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(engine2d::CCTouch* touch, engine2d::CCEvent* event) override;

    void onRecvRechargeList(void* data);
    void onRecvIAPPruduct(void* data);
    void onRecvIAPSuccessful(void* data);
    void onRecvIAPFailed(void* data);
    void onRecvRecharge(void* data);
    void onRecvPPExchangeClose(void* data);

    static int m_total;

    int viewMode() const { return m_viewMode; }
    engine2d::extension::UIDragPanel* panel() const { return m_panel; }
    engine2d::extension::UILabel* titleLabel() const { return m_title; }
    const std::vector<std::string>& productIds() const { return m_productIds; }
    const std::vector<int>& productPrices() const { return m_prices; }
    const std::string& currentBill() const { return m_bill; }

private:
    void subscribe();
    void clearRows();
    void resetListPanel();
    void showFirstCharge(const game::m_recharges_index& list, float top);
    void showProducts(const game::m_recharges_index& list, float top);
    void showVipLine();
    void keepGifts(const game::m_recharges_create& credit);
    void showRewards(const game::m_recharges_create& credit);
    void showRenownWhenDue();
    void keepUntilCredited();
    void queueOrder();
    void settleCredited();

    int m_viewMode;
    engine2d::extension::UIDragPanel* m_panel;
    std::vector<std::string> m_productIds;
    std::vector<int> m_prices;
    std::string m_productId;
    std::string m_bill;
    engine2d::extension::UILabel* m_title;
};

#endif
