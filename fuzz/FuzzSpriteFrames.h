#ifndef FUZZ_FUZZSPRITEFRAMES_H
#define FUZZ_FUZZSPRITEFRAMES_H

namespace fuzzkit {

// Puts two small frames, "f.png" and "g.png", cut from one white texture into the
// sprite-frame cache, so inputs that name them reach the code that draws frames.
void addWhiteSpriteFrames();

} // namespace fuzzkit

#endif
