#ifndef GAME_SCENE_SC_FIGHT_PSKILL_H
#define GAME_SCENE_SC_FIGHT_PSKILL_H

#include <string>
#include <vector>

#include "Common/LayoutDeclaration.h"
#include "Common/SceneBase.h"

class LayerBase;
class fight_pskill_data;
namespace game {
class m_fragments_list;
}

// The opponents of a fragment fight: up to three players, each with name, level, the
// fragment a win takes from them and up to three heroes. The player fights one of them,
// asks for three others, or goes back to the fragment book, which pushed this scene.
class sc_fight_pskill : public SceneBase
{
public:
    static constexpr int kHeroesPerOpponent = 3;

    static LayoutDeclaration layoutDeclaration();
    // The reply's opponents into the slots, at most one a slot; slots past the reply's
    // opponents are left empty.
    static void fillOpponents(const game::m_fragments_list& reply, fight_pskill_data& opponents);

    explicit sc_fight_pskill(const fight_pskill_data* opponents);

    void set_need_vec(const std::vector<int>& missing) { m_missing = missing; }
    sceneState_t GetSceneState() override;
    void UpdateScene(float dt) override;
    void MapTouchKey() override;
    void onEnter() override;
    void re_fight();

    void on_touch_back(engine2d::CCObject* sender);
    void on_touch_fight_0(engine2d::CCObject* sender);
    void on_touch_fight_1(engine2d::CCObject* sender);
    void on_touch_fight_2(engine2d::CCObject* sender);
    void on_touch_fight_new(engine2d::CCObject* sender);

    void on_recv_get_pskill_figher_list(void* msg);
    void on_recv_to_fight(void* msg);
    void onRecvNeedGold(void* msg);

    LayerBase* layer() const { return m_layer; }
    int chosenSlot() const { return m_chosen; }
    const std::vector<std::string>& userIds() const { return m_userIds; }
    const std::vector<int>& fragmentTypes() const { return m_fragmentTypes; }

private:
    void update_with_data(const fight_pskill_data& opponents);
    void showOpponent(int slot, const fight_pskill_data& opponents);
    void showHero(int slot, int hero, int card);
    void fight(int slot);
    void observe();

    LayerBase* m_layer;
    std::vector<std::string> m_userIds;
    std::vector<int> m_fragmentTypes;
    std::vector<int> m_missing;
    int m_chosen;
};

#endif
