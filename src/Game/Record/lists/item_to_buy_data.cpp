/*
 * Keeps one shared list of shop items, each allocated by add_item and owned by the list until
 * clearAll or the destructor deletes it. create must run before instance gives anything but null,
 * and destory resets the pointer so that a later create starts empty. SortBuyVec reorders the list
 * in place by the grade that gradeOf looks up in the consumables table, so an index passed to
 * get_item may mean another item after a sort.
 */
#include "Game/Record/lists/item_to_buy_data.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "Game/Record/CDataManager.h"

item_to_buy_data* item_to_buy_data::m_instance = nullptr;

item_to_buy_data* item_to_buy_data::create()
{
    if (!m_instance)
    {
        m_instance = new item_to_buy_data();
    }
    return m_instance;
}

item_to_buy_data* item_to_buy_data::instance()
{
    return m_instance;
}

void item_to_buy_data::destory()
{
    delete m_instance;
    m_instance = nullptr;
}

item_to_buy_data::~item_to_buy_data()
{
    for (item_to_buy_item* item : m_items)
    {
        delete item;
    }
}

void item_to_buy_data::add_item(int giftType, int price, int discount, int off)
{
    m_items.push_back(new item_to_buy_item{giftType, price, discount, off});
}

void item_to_buy_data::clearAll()
{
    for (auto* item : m_items)
    {
        delete item;
    }
    m_items.clear();
}

int item_to_buy_data::get_num() const
{
    return static_cast<int>(m_items.size());
}

item_to_buy_item* item_to_buy_data::get_item(int index) const
{
    return index >= 0 && index < get_num() ? m_items[static_cast<size_t>(index)] : nullptr;
}

int item_to_buy_data::gradeOf(const item_to_buy_item* item)
{
    // The table lookup logs a missing row; such an item leads the list.
    const CDataManager* tables = CDataManager::Instance();
    // Without loaded tables every item gets INT_MAX, so a sort then leaves the order as it was.
    const cConsumablesItem* row = tables ? tables->GetConsumables(item->gift_type) : nullptr;
    return row ? row->grade : INT_MAX;
}

bool item_to_buy_data::SortByStar(const item_to_buy_item* first, const item_to_buy_item* second)
{
    return gradeOf(first) > gradeOf(second);
}

void item_to_buy_data::SortBuyVec()
{
    // One lookup per item rather than one per comparison.
    std::vector<std::pair<int, item_to_buy_item*>> keyed;
    keyed.reserve(m_items.size());
    for (item_to_buy_item* item : m_items)
    {
        keyed.emplace_back(gradeOf(item), item);
    }
    // Grades 3, 5, no row, 5 come out as no row, 5, 5, 3, with the two fives in their old order.
    std::stable_sort(keyed.begin(), keyed.end(), [](const std::pair<int, item_to_buy_item*>& a,
                                                    const std::pair<int, item_to_buy_item*>& b) {
        return a.first > b.first;
    });
    // Only pointers move, so ownership and the number of items stay the same.
    for (size_t i = 0; i < keyed.size(); ++i)
    {
        m_items[i] = keyed[i].second;
    }
}
