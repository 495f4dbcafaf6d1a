#ifndef GAME_GAME_SCENE_SC_ZHUANGBEI_H
#define GAME_GAME_SCENE_SC_ZHUANGBEI_H

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Common/LayoutDeclaration.h"
#include "Common/SceneBase.h"
#include "Game/Scene/LazyRows.h"
#include "Game/Scene/ShortenedNote.h"
#include "Game/Scene/equipment/S_Item_Button.h"

class Equipment;
class ItemDetailLayer;
class LayerBase;
class S_Equ_Data;

namespace engine2d {
class CCLayer;
class CCObject;
namespace extension {
class UIDragPanel;
class UIWidget;
} // namespace extension
} // namespace engine2d

// The equipment list: the weapons, armour, mounts and ornaments the player holds, by kind
// tab, one row each with its enhance button that opens the kept detail panel. In sell mode
// only unworn items are listed; ticked ones are sold for silver, valuable ones after a
// question. Rows are built while they are in view of the list and let go of when they leave
// it; the listed items, the ticks and the selection are the scene's, by row index.
class SC_Zhuangbei : public SceneBase
{
public:
    static constexpr int kAllKinds = 1000;
    static constexpr int kWeapons = 1001;
    static constexpr int kArmour = 1002;
    static constexpr int kMounts = 1003;
    static constexpr int kOrnaments = 1004;
    static constexpr int kRowHeight = 130;
    static constexpr int kLeastInnerHeight = 625;

    static void Register();
    static LayoutDeclaration layoutDeclaration();
    // The list's inner height for the number of rows.
    static int innerHeightFor(int rows);

    SC_Zhuangbei();

    bool init() override;
    void onEnter() override;
    sceneState_t GetSceneState() override;
    void UpdateScene(float dt) override;
    void MapTouchKey() override;

    void refresh();
    void SellMode(bool on);
    void ButtonMode(engine2d::CCObject* sender);
    void AddButton();
    bool HideButton(LayerBase* layer, const char* name, bool shown);

    void OnTouchAll(engine2d::CCObject* sender);
    void OnTouchWeapon(engine2d::CCObject* sender);
    void OnTouchDefence(engine2d::CCObject* sender);
    void OnTouchHorse(engine2d::CCObject* sender);
    void OnTouchOrnament(engine2d::CCObject* sender);
    void OnTouchSell(engine2d::CCObject* sender);
    void OnTouchBack(engine2d::CCObject* sender);
    void OnTouchSelect(engine2d::CCObject* sender);
    void OnTouchExit(engine2d::CCObject* sender);
    void OnTouchSellSure();

    void onRecvEquipUpdate(void* reply);
    void onRecvEquipSell(void* reply);

    int filter() const { return m_filter; }
    bool sellMode() const { return m_sellMode; }
    int selectedRow() const { return m_selected; }
    const std::vector<int>& ticked() const { return m_ticked; }
    int rowCount() const { return static_cast<int>(m_items.size()); }
    Equipment* itemAt(int index) const { return m_items[static_cast<size_t>(index)]; }
    // The row of an index while it is built, near the list's view; else null.
    const S_Equ_Data* row(int index) const { return shownRow(index); }
    const LazyRows& lazyRows() const { return m_lazyRows; }
    const ShortenedNote& note() const { return m_note; }
    ItemDetailLayer* detailPanel() const { return m_panel; }
    LayerBase* listLayer() const { return m_layer; }
    engine2d::extension::UIDragPanel* list() const { return m_list; }
    const S_Item_Button& buttons() const { return m_buttons; }

private:
    void buildBackdrop();
    void buildList();
    void buildPanel();
    void selectTab(engine2d::CCObject* sender, int filter);
    void leaveSellMode();
    void toggleTick(int index);
    void openPanel(int index);
    void askBeforeSelling();
    bool liveRow(int index) const;
    void listItemsOf(int kind);
    engine2d::extension::UIWidget* buildRow(size_t index);
    // Drops the records of the rows the list let go of.
    void forgetRowsLetGo();
    S_Equ_Data* shownRow(int index) const;
    static void refreshPlayerStrip();

    S_Item_Button m_buttons;
    LayerBase* m_layer;
    ItemDetailLayer* m_panel;
    engine2d::extension::UIDragPanel* m_list;
    int m_filter;
    int m_selected;
    // The listed items, top to bottom.
    std::vector<Equipment*> m_items;
    // The rows built, by index.
    std::map<size_t, std::unique_ptr<S_Equ_Data>> m_shown;
    LazyRows m_lazyRows;
    ShortenedNote m_note;
    std::vector<int> m_ticked;
    // The unique ids of the last sale asked for, until its reply.
    std::vector<std::string> m_sentIds;
    bool m_sellMode;
    engine2d::CCLayer* m_alertLayer;
};

#endif
