#ifndef BENCH_BENCHSURFACE_H
#define BENCH_BENCHSURFACE_H

#include <functional>

#include <benchmark/benchmark.h>

namespace engine2d {
class CCHeadlessSurface;
}

namespace bench {

const int kSurfaceWidth = 640;
const int kSurfaceHeight = 960;

// One 640 x 960 RGBA8888 headless surface for the whole run, current on this thread, or
// null when no GLES2 context can be made. The benchmark library calls a benchmark function
// several times; the engine's shader and texture caches outlive each call, so they must keep
// finding the context they were made in.
engine2d::CCHeadlessSurface* sharedBenchSurface();

// Draws to the whole surface in an orthographic projection, one pixel a point, the origin
// at the bottom left.
void setSurfaceProjection();

// Whether the surface holds any pixel that is not black: a figure for a frame that drew
// nothing measures nothing.
bool frameShowsSomething();

// Frames timed per figure, after kUntimedFrames that let caches and driver buffers settle.
const int kTimedFrames = 120;
const int kUntimedFrames = 10;

// Draws the untimed frames, then one timed frame per iteration of the state, each given the
// time since the start in 1/60 s steps; reports an error when the last frame drew nothing.
void runFrames(benchmark::State& state, const std::function<void(float time)>& drawFrame);

} // namespace bench

#endif
