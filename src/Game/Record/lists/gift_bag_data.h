#ifndef GAME_RECORD_GIFT_BAG_DATA_H
#define GAME_RECORD_GIFT_BAG_DATA_H

#include <vector>

#include "Game/Record/lists/gift_bag_item.h"

// The gift bags for sale, in the order they arrived.
class gift_bag_data
{
public:
    static gift_bag_data* create();
    // Null before create.
    static gift_bag_data* instance();
    static void destory();

    virtual ~gift_bag_data();
    gift_bag_data(const gift_bag_data&) = delete;
    gift_bag_data& operator=(const gift_bag_data&) = delete;

    void add_item(int giftType, int price, int discount, int off);
    int get_num() const;
    // Deletes every item.
    void clearAll();
    // Null past the end.
    gift_bag_item* get_item(int index) const;
    // Removes the first bag of the gift type; nothing when there is none.
    void remove_item(int giftType);

private:
    gift_bag_data() = default;

    static gift_bag_data* m_instance;

    std::vector<gift_bag_item*> m_items;
};

#endif
