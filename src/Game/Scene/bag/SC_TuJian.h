#ifndef GAME_SCENE_SC_TUJIAN_H
#define GAME_SCENE_SC_TUJIAN_H

#include <memory>
#include <vector>

#include "Common/LayoutDeclaration.h"
#include "Common/SceneBase.h"
#include "Game/Layer/rewards/KeptEquipment.h"
#include "Game/Scene/bag/S_TuJian_Info.h"

class Hero;
class ItemDetailLayer;
class LayerBase;
namespace engine2d {
class CCObject;
namespace extension {
class UIDragPanel;
}
} // namespace engine2d

// The collection catalogue: heroes, equipment or skills as a grid of framed pictures with
// their names, three category buttons, and the item detail panel for a touched picture.
// Nothing in the game fills its lists yet; `setEntries` does for whoever will.
class SC_TuJian : public SceneBase
{
public:
    static constexpr int kHeroMode = 0;
    static constexpr int kEquipmentMode = 2;
    static constexpr int kSkillMode = 3;
    static constexpr int kColumns = 4;
    static constexpr float kRowHeight = 170.0f;
    static constexpr float kColumnWidth = 155.0f;
    static constexpr float kFirstX = 85.0f;
    static constexpr float kTopGap = 70.0f;
    static constexpr int kDetailZOrder = 2;

    static LayoutDeclaration layoutDeclaration();
    static void Register();

    SC_TuJian();
    ~SC_TuJian() override;

    bool init() override;
    sceneState_t GetSceneState() override;
    void UpdateScene(float dt) override;
    void MapTouchKey() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;

    void OnTouchGen(engine2d::CCObject* sender);
    void OnTouchEqu(engine2d::CCObject* sender);
    void OnTouchSkill(engine2d::CCObject* sender);
    void ButtonMode(engine2d::CCObject* sender);
    void ShowFrame();
    void OnTouchSelect(engine2d::CCObject* tile);

    // The entries of a mode (0 heroes, 2 equipment, 3 skills); other modes keep none.
    void setEntries(int mode, const std::vector<S_TuJian_Info>& entries);
    int mode() const { return m_mode; }
    int selectedIndex() const { return m_selected; }
    engine2d::extension::UIDragPanel* gridPanel() const { return m_grid; }
    ItemDetailLayer* detailPanel() const { return m_detail; }

private:
    std::vector<S_TuJian_Info>* listOf(int mode);
    void switchMode(engine2d::CCObject* sender, int mode);
    void addTile(S_TuJian_Info& entry, int index, float height);
    void showHero(const S_TuJian_Info& entry);
    void showItem(const S_TuJian_Info& entry);
    void showPanel();

    int m_mode;
    LayerBase* m_layer;
    engine2d::extension::UIDragPanel* m_grid;
    std::vector<S_TuJian_Info> m_heroes;
    std::vector<S_TuJian_Info> m_equipment;
    std::vector<S_TuJian_Info> m_skills;
    int m_selected;
    ItemDetailLayer* m_detail;
    std::unique_ptr<Hero> m_hero;
    KeptEquipment m_item;
};

#endif
