/*
 * Copies the book's entries into three groups of its own and lays their tiles out in a grid of
 * four columns. The constructor takes the copy, prepare builds the tiles, and set_sc then places
 * one group, so prepare has to run before set_sc. Later changes to the book do not reach this
 * copy.
 */
#include "Game/Record/lists/handbook_data.h"

#include <algorithm>

#include "ccMacros.h"

using engine2d::extension::UIDragPanel;

handbook_data::handbook_data()
{
    init_with_record();
}

handbook_data::~handbook_data()
{
    for (std::vector<handbook_item*>* group : {&m_heroes, &m_equipment, &m_skills})
    {
        for (handbook_item* item : *group)
        {
            delete item;
        }
    }
}

void handbook_data::init_with_record()
{
    handbook_record* book = handbook_record::instance();
    for (hb_select_t select : {hb_select_hero, hb_select_skill, hb_select_equipment})
    {
        std::vector<handbook_item*>& copy = *group_of(select);
        for (const handbook_item* entry : book->get_vec_by_select_type(select))
        {
            // A new item, not the book's pointer, because both sides delete their own items.
            handbook_item* item = new handbook_item(entry->get_id());
            item->set_state(entry->get_state());
            copy.push_back(item);
        }
    }
}

void handbook_data::prepare(hb_select_t)
{
    for (std::vector<handbook_item*>* group : {&m_heroes, &m_equipment, &m_skills})
    {
        // Each tile's tag is its index within its group, the same index find_item_by_index takes.
        for (size_t i = 0; i < group->size(); ++i)
        {
            (*group)[i]->prepare(static_cast<int>(i));
        }
    }
}

handbook_item* handbook_data::find_item_by_index(int index, hb_select_t select)
{
    std::vector<handbook_item*>* group = group_of(select);
    CCAssert(group, "false");
    return (*group)[static_cast<size_t>(index)];
}

std::vector<handbook_item*>* handbook_data::group_of(hb_select_t select)
{
    switch (select)
    {
    case hb_select_hero: return &m_heroes;
    case hb_select_equipment: return &m_equipment;
    case hb_select_skill: return &m_skills;
    }
    return nullptr;
}

float handbook_data::gridHeight(int count, float viewHeight)
{
    // Rounds up to whole rows: 9 entries give (9 + 3) / 4 = 3 rows, 510 high.
    const int rows = (count + kColumns - 1) / kColumns;
    return std::max(static_cast<float>(rows) * kRowHeight, viewHeight);
}

float handbook_data::resize(UIDragPanel* panel, int count)
{
    const float height = gridHeight(count, panel->getSize().height);
    panel->setInnerContainerSize(engine2d::CCSize(panel->getSize().width, height));
    return height;
}

void handbook_data::place(handbook_item* item, int index, float height)
{
    // Rows are counted down from the top: at height 510, index 5 is column 1 of row 1, so x is 240
    // and y is 510 - 70 - 170 = 270.
    item->set_postion(kFirstX + kColumnWidth * (index % kColumns), height - kTopOffset - kRowHeight * (index / kColumns));
}
