#ifndef TESTS_EXTENSIONS_NETWORK_NETWORKTESTKIT_H
#define TESTS_EXTENSIONS_NETWORK_NETWORKTESTKIT_H

#include <functional>
#include <string>

#include "FixedStepClock.h"
#include "TempDir.h"

namespace nettest {

// Runs director frames of 1/60 s until the condition holds or a generous deadline passes.
// Network results only ever arrive through frames, so the frames are what a test waits on;
// between frames the thread yields a millisecond to the workers.
class FrameRunner
{
public:
    bool runUntil(const std::function<bool()>& condition);
    void runFrames(int count);
    // Frames run so far.
    int frame() const { return m_frame; }

private:
    void step();

    testkit::FixedStepClock m_clock;
    int m_frame = 0;
};

// Writes the settings into a property list and loads it into the engine's configuration.
void loadSettings(const testkit::TempDir& dir, const std::string& dictBody);

} // namespace nettest

#endif
