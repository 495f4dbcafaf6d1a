#ifndef GAME_RECORD_HANDBOOK_ITEM_H
#define GAME_RECORD_HANDBOOK_ITEM_H

#include "actions/CCCallFunc.h"
#include "cocoa/CCObject.h"

namespace engine2d {
namespace extension {
class Layout;
class UIDragPanel;
class UIImageView;
class UILabel;
} // namespace extension
} // namespace engine2d

// What the player knows of a handbook entry. An owned entry never changes again.
enum handbook_state_t
{
    hb_state_owned = 0,
    hb_state_seen = 1,
    hb_state_unknown = 2
};

// One entry of the handbook, which also draws itself as a tile on the handbook scene's
// drag panel.
class handbook_item
{
public:
    // Handbook types: 0 hero, 1 skill, 2 weapon, 3 armour, 4 horse, 5 ornament.
    enum
    {
        hb_type_hero = 0,
        hb_type_skill = 1,
        hb_type_weapon = 2,
        hb_type_armor = 3,
        hb_type_horse = 4,
        hb_type_ornament = 5
    };

    // Stops the program for an id outside 1-5999.
    explicit handbook_item(int id);
    virtual ~handbook_item();
    handbook_item(const handbook_item&) = delete;
    handbook_item& operator=(const handbook_item&) = delete;

    int get_id() const { return m_id; }
    handbook_state_t get_state() const { return m_state; }
    void set_state(handbook_state_t state) { m_state = state; }

    // Stops the program for an id outside 1-5999.
    static int get_hb_type_by_id(int id);

    // Builds the tile: frame, icon (tagged with the tag) and name, drawn by the state.
    void prepare(int tag);
    // Puts the tile on the scene's drag panel; an entry the player knows answers a release
    // of its icon with the scene's item handler. The scene is the handbook scene or any
    // host with `get_hb_drag()` and `on_touch_item(CCObject*)`.
    template <class Scene>
    void set_sc(Scene* sc)
    {
        attach(sc, sc->get_hb_drag(), callfuncO_selector(Scene::on_touch_item));
    }
    void set_postion(float x, float y);

    // The tile's parts; null until prepare.
    engine2d::extension::Layout* get_layout() const { return m_layout; }
    engine2d::extension::UIImageView* get_icon() const { return m_icon; }
    engine2d::extension::UIImageView* get_frame() const { return m_frame; }
    engine2d::extension::UILabel* get_name() const { return m_name; }

private:
    void attach(engine2d::CCObject* scene, engine2d::extension::UIDragPanel* panel, engine2d::SEL_CallFuncO handler);
    void show_owned();
    const char* frame_of_star() const;

    engine2d::extension::Layout* m_layout;
    engine2d::extension::UIImageView* m_icon;
    engine2d::extension::UIImageView* m_frame;
    engine2d::extension::UILabel* m_name;
    int m_id;
    int m_type;
    handbook_state_t m_state;
    engine2d::CCObject* m_scene;
};

#endif
