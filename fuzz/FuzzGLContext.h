#ifndef FUZZ_FUZZGLCONTEXT_H
#define FUZZ_FUZZGLCONTEXT_H

namespace fuzzkit {

// Makes a square headless GL context current for the rest of the process (textures made
// on it outlive every input) and probes the GPU, so loaders see what it offers (NPOT,
// BGRA, the largest texture). Stops the program when no context can be made.
void openHeadlessContext(int sideInPixels);

} // namespace fuzzkit

#endif
