/*
 * Pairs a task type with a number; both are 0 when default-constructed.
 */
#ifndef GAME_NETWORK_TASKCOUNTER_H
#define GAME_NETWORK_TASKCOUNTER_H

#include "network/RecordObject.h"

class taskCounter : public RecordObject
{
public:
    taskCounter() = default;
    taskCounter(int taskType, int num) : taskType(taskType), num(num) {}

    int taskType = 0;
    int num = 0;
};

#endif
