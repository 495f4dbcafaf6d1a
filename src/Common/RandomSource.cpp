/*
 * Keeps one minstd engine for the process and hands out its raw draws; a pinned seed replaces the
 * clock when the engine is reseeded.
 */
#include "Common/RandomSource.h"

#include <ctime>
#include <random>

namespace {

std::minstd_rand& generator()
{
    static std::minstd_rand engine;
    return engine;
}

bool s_pinned = false;
unsigned int s_pinnedSeed = 0;

} // namespace

void RandomSource::seed(unsigned int value)
{
    generator().seed(value);
}

void RandomSource::seedFromClock()
{
    seed(s_pinned ? s_pinnedSeed : static_cast<unsigned int>(std::time(nullptr)));
}

int RandomSource::next()
{
    // minstd draws lie in 1 to 2^31 - 2, inside 0 to kMax.
    return static_cast<int>(generator()());
}

void RandomSource::pinSeed(unsigned int value)
{
    // Pinning leaves the engine alone: the seed takes effect at the next seedFromClock.
    s_pinned = true;
    s_pinnedSeed = value;
}

void RandomSource::unpinSeed()
{
    s_pinned = false;
    s_pinnedSeed = 0;
}
