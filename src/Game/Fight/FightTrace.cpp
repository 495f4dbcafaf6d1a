/*
 * Passes each recorded playback step straight to the one sink set for the whole program.
 */
#include "Game/Fight/FightTrace.h"

namespace {

FightTrace::Sink* s_sink = nullptr;

} // namespace

void FightTrace::setSink(Sink* sink)
{
    s_sink = sink;
}

void FightTrace::record(Kind kind, int position, const std::string& name, int number)
{
    if (s_sink)
    {
        s_sink->record(kind, position, name, number);
    }
}
