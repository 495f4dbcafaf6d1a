#ifndef BENCH_LISTROWFRAMES_H
#define BENCH_LISTROWFRAMES_H

#include <functional>

#include <benchmark/benchmark.h>

namespace engine2d {
namespace extension {
class UIDragPanel;
class UILayer;
} // namespace extension
} // namespace engine2d

namespace bench {

// A list filling the way the game's lists do, one row a frame: `addRow` builds row k into the
// list, and once `rows` are in, the list is emptied and filled again. With `draw`, every frame
// also draws the layer and waits for the GL driver; without it only the build side is timed.
void runListRowFrames(benchmark::State& state, engine2d::extension::UILayer* layer,
                      engine2d::extension::UIDragPanel* list, int rows, bool draw,
                      const std::function<void(int row)>& addRow);

// Runs a benchmark with drawing culled nowhere, to compare with the culled frames.
void runUnculled(benchmark::State& state, void (*benchmarkFunction)(benchmark::State&));

} // namespace bench

#endif
