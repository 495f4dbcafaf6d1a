#ifndef GAME_SCENE_SC_HANDBOOK_H
#define GAME_SCENE_SC_HANDBOOK_H

#include <memory>
#include <vector>

#include "Common/LayoutDeclaration.h"
#include "Common/SceneBase.h"
#include "Game/Layer/rewards/KeptEquipment.h"
#include "Game/Record/lists/handbook_record.h"

class Hero;
class ItemDetailLayer;
class LayerBase;
class handbook_data;
namespace engine2d {
class CCObject;
namespace extension {
class UIButton;
class UIDragPanel;
} // namespace extension
} // namespace engine2d

// The handbook: the player's collection in three groups (heroes, equipment, skills) on a
// dragged panel, a tab for each group, and the item detail panel for a touched entry.
// The entries and their tiles belong to the scene's copy of the book.
class sc_handbook : public SceneBase
{
public:
    static constexpr int kGroupCount = 3;
    static constexpr int kDetailZOrder = 2;
    static constexpr int kTabBarZOrder = 0;

    static LayoutDeclaration layoutDeclaration();
    static void Register();

    sc_handbook();
    ~sc_handbook() override;

    bool init() override;
    sceneState_t GetSceneState() override;
    void UpdateScene(float dt) override;
    void MapTouchKey() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;

    engine2d::extension::UIDragPanel* get_hb_drag() const { return m_panel; }
    void on_touch_tag(engine2d::CCObject* button);
    void on_touch_item(engine2d::CCObject* picture);

    hb_select_t selectedGroup() const { return m_selected; }
    ItemDetailLayer* detailPanel() const { return m_detail; }
    const Hero* shownHero() const { return m_hero.get(); }

private:
    void buildScreen();
    void bindTabs();
    void showHero(int id);
    void showItem(KeptEquipment& kept, int id);

    std::unique_ptr<handbook_data> m_data;
    LayerBase* m_layer;
    engine2d::extension::UIDragPanel* m_panel;
    ItemDetailLayer* m_detail;
    hb_select_t m_selected;
    std::vector<engine2d::extension::UIButton*> m_tabs;
    std::unique_ptr<Hero> m_hero;
    KeptEquipment m_equipment;
    KeptEquipment m_skill;
};

#endif
