#ifndef GAME_NETWORK_TASKDRINK_H
#define GAME_NETWORK_TASKDRINK_H

#include "network/RecordObject.h"

// The drink (stamina) entry of a stage.
class taskDrink : public RecordObject
{
public:
    taskDrink() = default;
    taskDrink(int stage, int num) : stage(stage), num(num) {}

    int stage = 0;
    int num = 0;
};

#endif
