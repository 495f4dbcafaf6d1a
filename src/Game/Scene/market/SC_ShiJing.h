#ifndef GAME_SCENE_SC_SHIJING_H
#define GAME_SCENE_SC_SHIJING_H

#include <vector>

#include "Common/LayoutDeclaration.h"
#include "Common/SceneBase.h"
#include "Game/Scene/LazyRows.h"
#include "Game/Scene/RechargeButtonShine.h"
#include "Game/Scene/ShortenedNote.h"
#include "Game/Scene/market/ShiJingDraws.h"

class LayerBase;

namespace engine2d {
class CCObject;
namespace extension {
class CCArmature;
class UIButton;
class Layout;
class UIDragPanel;
class UIImageView;
class UILabel;
class UIWidget;
} // namespace extension
} // namespace engine2d

// The market's page state; other screens are handed it as a plain number.
enum E_ShiJing_State
{
    SJ_XunFang = 1000,
    SJ_DaoJu = 1001,
    SJ_LiBao = 1002,
    SJ_Sure = 1003,
};

// The market, scene state 13: the recruit draws, items and gift packages tabs, the
// confirmation panel over the two lists, and a recharge button that opens the shared
// recharge screen once the product list has come.
class SC_ShiJing : public SceneBase
{
public:
    static constexpr int kRechargeZOrder = 99;
    static constexpr int kSparklePlaces = RechargeButtonShine::kSparklePlaces;

    static LayoutDeclaration layoutDeclaration();
    static void Register();

    SC_ShiJing();

    bool init() override;
    void onEnter() override;
    sceneState_t GetSceneState() override;
    void UpdateScene(float dt) override;
    void MapTouchKey() override;

    // The tab to open on entering; asked before the scene is entered.
    void setTabIndex(int state);
    void ButtonMode(engine2d::CCObject* sender);
    void SceneRevise(int tab);
    void OnTouchPage(engine2d::CCObject* sender);
    void OnTouchRecharge(engine2d::CCObject* sender);
    void onRecvRechargeList(void* data);
    void addRepeatAction();
    void changeStar();
    void XunFang(bool show);
    void DaoJu(bool unused);
    void LiBao(bool unused);
    void Info(bool show);

    // The recruit draws.
    void OnTouchBuy(engine2d::CCObject* sender);
    void onRecvExplorationTime(void* data);
    void onRecvExploration(void* data);
    void setUITimeValue();
    void onTimer(float dt);

    // The item and package shop.
    void OnTouchItem(engine2d::CCObject* sender);
    void SureInfo(int tab);
    void OnTouchSureExit(engine2d::CCObject* sender);
    void OnTouchSureBuy(engine2d::CCObject* sender);
    int getPriceByID(int id) const;
    void on_recv_buy_item(void* data);
    void on_recv_buy_gift(void* data);
    int getSelectedId() const { return m_selectedId; }
    engine2d::extension::UIDragPanel* getList() const { return m_list; }
    const LazyRows& getRows() const { return m_rows; }
    const ShortenedNote& getNote() const { return m_note; }

    int getState() const { return m_state; }
    const ShiJingDraws& getDraws() const { return m_draws; }
    bool isTimerRunning() const { return m_timerRunning; }
    engine2d::extension::UILabel* getCountdownLabel(int draw) const { return m_countdowns[draw - 1]; }
    engine2d::extension::UILabel* getStatusLabel(int draw) const { return m_statuses[draw - 1]; }
    int getStarIndex() const { return m_starIndex; }
    LayerBase* getPage() const { return m_page; }
    engine2d::extension::CCArmature* getStar() const { return m_star; }

private:
    void buildPage();
    void fitListPanel();
    void titleButtons();
    void attachSharedLayers();
    void openRequestedTab();
    // The one switch to a tab (1 recruit, 2 items, 3 packages): its button, background,
    // state and page.
    void showTab(int tab);
    void lowlight(engine2d::extension::UIButton* tab);
    void highlight(engine2d::extension::UIButton* tab);
    engine2d::extension::UIButton* button(const char* name);
    void decorateRechargeButton();
    void lookUpRecruitWidgets();
    void makeRecruitLabels();
    void enableDraws();
    void showOffer(int draw, bool paid);
    bool showFirstDraw();
    bool showTimedDraw(int draw);
    void runTimerWhile(bool needed);
    // One entry of the list on screen, kept while the list is: its row may be let go and
    // built again.
    struct ShopRow
    {
        int id;
        int price;
        int discount;
        int off;
    };
    enum class ListKind
    {
        kItems,
        kPackages,
    };

    // Takes every row off the list panel, and the note that it was shortened.
    void emptyList();
    // The entries of a shop table the design tables know, at most `most` of them; `received`
    // counts every known one.
    template <class Table>
    static std::vector<ShopRow> knownRows(const Table* table, const char* kind, size_t most, size_t& received);
    // Lists the entries, prices them and sizes the panel; builds the rows in view.
    void listRows(std::vector<ShopRow> rows, size_t received, ListKind kind);
    engine2d::extension::UIWidget* buildRow(size_t index);
    engine2d::extension::UIWidget* addItemRow(const ShopRow& item, size_t row, float height);
    engine2d::extension::UIWidget* addPackageRow(const ShopRow& package, size_t row, float height);
    float fitContainer(size_t rows, float rowHeight);
    void showPackageContents();
    void showItemDetail();
    void openBulkPurchase(int id, int kind);
    void leaveConfirmation();

    int m_state;
    int m_savedState;
    engine2d::extension::UIDragPanel* m_list;
    LayerBase* m_page;
    int m_requestedTab;
    engine2d::extension::CCArmature* m_star;
    engine2d::extension::UIButton* m_recharge;
    int m_starIndex;
    ShiJingDraws m_draws;
    engine2d::extension::UILabel* m_countdowns[ShiJingDraws::kDraws];
    engine2d::extension::UILabel* m_statuses[ShiJingDraws::kDraws];
    engine2d::extension::Layout* m_costPanels[ShiJingDraws::kDraws];
    engine2d::extension::UIImageView* m_freeBadges[ShiJingDraws::kDraws];
    int m_pendingCost;
    int m_pendingType;
    bool m_timerRunning;
    int m_selectedId;
    float m_listX;
    ListKind m_listKind;
    std::vector<ShopRow> m_shopRows;
    LazyRows m_rows;
    ShortenedNote m_note;
};

#endif
