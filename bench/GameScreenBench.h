#ifndef BENCH_GAMESCREENBENCH_H
#define BENCH_GAMESCREENBENCH_H

#include <benchmark/benchmark.h>

namespace bench {

// Readies the game's screens for a benchmark: the shared surface becomes the director's view
// and the sample resource set's strings and design tables are loaded. False, with the
// benchmark's error set, when no GLES2 context can be made.
bool openGameScreens(benchmark::State& state);

} // namespace bench

#endif
