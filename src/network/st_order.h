#ifndef GAME_NETWORK_ST_ORDER_H
#define GAME_NETWORK_ST_ORDER_H

#include <string>

// One recharge whose payment page has closed but which the game server has not confirmed
// yet. Two orders with the same receipt are the same order.
struct st_order
{
    std::string productId;
    std::string receipt;
    // How many times its recharge request went out.
    int tries = 0;
};

#endif
