/*
 * Builds the duel's shared record zeroed and autoreleased, so whoever keeps it must retain it.
 */
#include "Game/Fight/Round3Data.h"

Round3Data* Round3Data::create()
{
    Round3Data* data = new Round3Data();
    data->autorelease();
    return data;
}

Round3Data::Round3Data()
    : rank(0), clashes(0), forceA(0), forceB(0), hpA(0), hpB(0), step(0.0f), horseA(nullptr), horseB(nullptr),
      barA(nullptr), barB(nullptr)
{
}
