#ifndef TESTS_SUPPORT_DIRECTORFRAME_H
#define TESTS_SUPPORT_DIRECTORFRAME_H

namespace testkit {

// One pass of the director's main loop. A frame whose pixels no check reads is drawn into a
// single pixel: the scheduler, the actions and every node's drawing still run down to the GL
// driver, but the software rasteriser, most of a headless frame's time, has nothing to fill.
// The director's viewport is back afterwards; a seen frame is drawn exactly as the program
// draws it.
void runDirectorFrame(bool seen);

} // namespace testkit

#endif
