/*
 * Runs director frames for the network tests and loads settings for them through a temporary
 * property list.
 */
#include "NetworkTestKit.h"

#include <chrono>
#include <thread>

#include "CCConfiguration.h"
#include "CCDirector.h"

namespace nettest {

namespace {

const std::chrono::seconds kDeadline(10);

} // namespace

// The clock moves first, so the frame sees its new time; the count moves last, so callbacks see
// the number of frames before theirs.
void FrameRunner::step()
{
    m_clock.step();
    engine2d::CCDirector::sharedDirector()->mainLoop();
    ++m_frame;
}

bool FrameRunner::runUntil(const std::function<bool()>& condition)
{
    // Measured in real time, since the workers do not follow the fixed-step clock.
    const auto deadline = std::chrono::steady_clock::now() + kDeadline;
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > deadline)
        {
            return false;
        }
        step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void FrameRunner::runFrames(int count)
{
    for (int i = 0; i < count; ++i)
    {
        step();
    }
}

void loadSettings(const testkit::TempDir& dir, const std::string& dictBody)
{
    const std::string path = dir.writeFile("settings.plist", "<plist version=\"1.0\"><dict>" + dictBody + "</dict></plist>");
    engine2d::CCConfiguration::sharedConfiguration()->loadConfigFile(path.c_str());
}

} // namespace nettest
