#ifndef GAME_COMMON_RANDOMSOURCE_H
#define GAME_COMMON_RANDOMSOURCE_H

// The game's chance draws: one generator for the whole run, seeded from the clock where the
// game reseeds it. Tests pin the seed so that every draw after a reseed is known. Main
// thread only.
class RandomSource
{
public:
    // Draws lie in 0 to kMax.
    static constexpr int kMax = 0x7fffffff;

    static void seed(unsigned int value);
    // The current time in seconds, or the pinned seed while one is pinned.
    static void seedFromClock();
    static int next();

    static void pinSeed(unsigned int value);
    static void unpinSeed();
};

#endif
