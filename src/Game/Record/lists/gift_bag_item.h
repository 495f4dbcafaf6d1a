#ifndef GAME_RECORD_GIFT_BAG_ITEM_H
#define GAME_RECORD_GIFT_BAG_ITEM_H

// One gift bag for sale: what it is (a gift type) and what it costs.
struct gift_bag_item
{
    int gift_type;
    int price;
    int discount;
    int off;
};

#endif
