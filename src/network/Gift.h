#ifndef GAME_NETWORK_GIFT_H
#define GAME_NETWORK_GIFT_H

#include <string>

#include "network/RecordObject.h"

// A granted or listed item: the values of a game::Gift.
class Gift : public RecordObject
{
public:
    Gift() = default;
    Gift(int giftType, int num, int level, const std::string& id)
        : giftType(giftType), num(num), level(level), id(id)
    {
    }

    int giftType = 0;
    int num = 0;
    int level = 0;
    std::string id;
};

#endif
