#ifndef BENCH_ROAD_FRAMERECORDER_H
#define BENCH_ROAD_FRAMERECORDER_H

#include "RecordedFrame.h"

namespace roadbench {

// Wraps the engine's GL table to see what a frame draws, on the screen and into the textures
// of its off-screen passes. Buffer contents are shadowed from the start, since a frame draws
// from buffers filled frames before; draws are recorded only between begin and end, where
// each draw reads the driver's state back and transforms its corners on the calling thread:
// a recorded frame's time includes that work.
class FrameRecorder
{
public:
    // Once, before the engine makes its first buffer.
    static void install();

    static void begin(RecordedFrame* frame);
    static void end();
};

} // namespace roadbench

#endif
