#ifndef BENCH_BENCHSURFACE_H
#define BENCH_BENCHSURFACE_H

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

// Whether the surface holds any pixel that is not black: a figure for a frame that drew
// nothing measures nothing.
bool frameShowsSomething();

} // namespace bench

#endif
