#ifndef GAME_RECORD_HANDBOOK_DATA_H
#define GAME_RECORD_HANDBOOK_DATA_H

#include <vector>

#include "Editor/GUI/UIDragPanel.h"
#include "Game/Record/lists/handbook_record.h"

// The handbook scene's copy of the book, taken when the scene opens: the entries' ids and
// states and their tiles, laid out group by group on the scene's drag panel.
class handbook_data
{
public:
    static constexpr int kColumns = 4;
    static constexpr float kRowHeight = 170;
    static constexpr float kColumnWidth = 155;
    static constexpr float kFirstX = 85;
    static constexpr float kTopOffset = 70;

    // The grid's inner height for a count of entries on a view of the given height: its rows,
    // and never less than the view, so rows that fit the view stay at its top and a drag
    // cannot pull them into an empty strip.
    static float gridHeight(int count, float viewHeight);

    handbook_data();
    virtual ~handbook_data();
    handbook_data(const handbook_data&) = delete;
    handbook_data& operator=(const handbook_data&) = delete;

    // Builds the tiles of all three groups; the group is not used.
    void prepare(hb_select_t select);
    // Empties the scene's drag panel and lays the group out on it; another value only
    // empties it. The scene is the handbook scene or any host with `get_hb_drag()` and
    // `on_touch_item(CCObject*)`.
    template <class Scene>
    void set_sc(Scene* sc, hb_select_t select)
    {
        engine2d::extension::UIDragPanel* panel = sc->get_hb_drag();
        panel->removeAllChildren();
        std::vector<handbook_item*>* group = group_of(select);
        if (!group)
        {
            return;
        }
        const float height = resize(panel, static_cast<int>(group->size()));
        for (size_t i = 0; i < group->size(); ++i)
        {
            (*group)[i]->set_sc(sc);
            place((*group)[i], static_cast<int>(i), height);
        }
    }
    // No range check on the index; stops the program for a value outside the groups.
    handbook_item* find_item_by_index(int index, hb_select_t select);

private:
    void init_with_record();
    std::vector<handbook_item*>* group_of(hb_select_t select);
    // Sets the panel's inner height for the count of entries and returns it.
    static float resize(engine2d::extension::UIDragPanel* panel, int count);
    static void place(handbook_item* item, int index, float height);

    std::vector<handbook_item*> m_heroes;
    std::vector<handbook_item*> m_equipment;
    std::vector<handbook_item*> m_skills;
};

#endif
