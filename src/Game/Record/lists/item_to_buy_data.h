#ifndef GAME_RECORD_ITEM_TO_BUY_DATA_H
#define GAME_RECORD_ITEM_TO_BUY_DATA_H

#include <vector>

#include "Game/Record/lists/item_to_buy_item.h"

// The shop's item list, in the order of the consumables grade once sorted.
class item_to_buy_data
{
public:
    static item_to_buy_data* create();
    // Null before create.
    static item_to_buy_data* instance();
    static void destory();

    virtual ~item_to_buy_data();
    item_to_buy_data(const item_to_buy_data&) = delete;
    item_to_buy_data& operator=(const item_to_buy_data&) = delete;

    void add_item(int giftType, int price, int discount, int off);
    int get_num() const;
    // Deletes every item.
    void clearAll();
    // Null past the end.
    item_to_buy_item* get_item(int index) const;
    // Highest grade first; items the consumables table lacks come before every grade. The
    // sort is stable, so items of one grade keep the server's order.
    void SortBuyVec();
    // Whether the first item sorts before the second.
    static bool SortByStar(const item_to_buy_item* first, const item_to_buy_item* second);

private:
    item_to_buy_data() = default;
    static int gradeOf(const item_to_buy_item* item);

    static item_to_buy_data* m_instance;

    std::vector<item_to_buy_item*> m_items;
};

#endif
