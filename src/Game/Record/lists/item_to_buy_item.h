#ifndef GAME_RECORD_ITEM_TO_BUY_ITEM_H
#define GAME_RECORD_ITEM_TO_BUY_ITEM_H

// One item of the shop list: what it is (a gift type) and what it costs.
struct item_to_buy_item
{
    int gift_type;
    int price;
    int discount;
    int off;
};

#endif
