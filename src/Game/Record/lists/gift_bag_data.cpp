/*
 * Holds the single list of gift bags between create and destory. The list owns its items: they are
 * allocated in add_item and deleted by removal, clearing or the destructor, so a pointer from
 * get_item ends with its bag.
 */
#include "Game/Record/lists/gift_bag_data.h"

#include <algorithm>

gift_bag_data* gift_bag_data::m_instance = nullptr;

gift_bag_data* gift_bag_data::create()
{
    // A repeated create keeps the existing store and its bags.
    if (!m_instance)
    {
        m_instance = new gift_bag_data();
    }
    return m_instance;
}

gift_bag_data* gift_bag_data::instance()
{
    return m_instance;
}

void gift_bag_data::destory()
{
    delete m_instance;
    // Reset so that instance gives null again and a later create starts an empty list.
    m_instance = nullptr;
}

gift_bag_data::~gift_bag_data()
{
    for (gift_bag_item* item : m_items)
    {
        delete item;
    }
}

void gift_bag_data::add_item(int giftType, int price, int discount, int off)
{
    m_items.push_back(new gift_bag_item{giftType, price, discount, off});
}

void gift_bag_data::clearAll()
{
    for (auto* item : m_items)
    {
        delete item;
    }
    m_items.clear();
}

int gift_bag_data::get_num() const
{
    return static_cast<int>(m_items.size());
}

gift_bag_item* gift_bag_data::get_item(int index) const
{
    return index >= 0 && index < get_num() ? m_items[static_cast<size_t>(index)] : nullptr;
}

void gift_bag_data::remove_item(int giftType)
{
    const auto found = std::find_if(m_items.begin(), m_items.end(),
                                    [giftType](const gift_bag_item* item) { return item->gift_type == giftType; });
    if (found != m_items.end())
    {
        delete *found;
        // Later bags move down one index, so indexes taken before the removal no longer match.
        m_items.erase(found);
    }
}
