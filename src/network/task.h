#ifndef GAME_NETWORK_TASK_H
#define GAME_NETWORK_TASK_H

#include "network/RecordObject.h"

// A campaign stage and its best grade.
class task : public RecordObject
{
public:
    task() = default;
    task(int taskType, int rank) : taskType(taskType), rank(rank) {}

    int taskType = 0;
    int rank = 0;
};

#endif
