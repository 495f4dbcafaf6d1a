/*
 * Makes tones for sound tests and drives the scheduler by hand in place of a main loop. Both ways
 * of waiting share the loop in pumpUntil.
 */
#include "AudioTestFixture.h"

#include <chrono>
#include <thread>

#include "CCDirector.h"
#include "CCScheduler.h"
#include "CDAudioManager.h"
#include "CDAudioSession.h"
#include "EngineReset.h"
#include "SimpleAudioEngine.h"

namespace {

const float kFrame = 1.0f / 60.0f;
const std::chrono::seconds kPumpLimit(10);
const std::chrono::milliseconds kPollInterval(2);

} // namespace

void AudioTestFixture::TearDown()
{
    // The facade goes before the manager it uses. The mode is set once no manager is left, so it
    // applies to the next one.
    SoundKit::SimpleAudioEngine::end();
    CDAudioManager::end();
    CDAudioManager::configure(kAMM_FxPlusMusicIfNoOtherAudio);
    CDAudioSession::sharedInstance()->setOtherAudioPlaying(false);
    testkit::purgeEngine();
    ResourceTreeFixture::TearDown();
}

std::string AudioTestFixture::writeTone(const std::string& name, const audiotest::ToneSpec& spec)
{
    const std::string path = resources.pathOf(name);
    EXPECT_TRUE(audiotest::writeTone(path, spec)) << name;
    return path;
}

std::string AudioTestFixture::writeTone(const std::string& name, double seconds)
{
    audiotest::ToneSpec spec;
    // The length check keeps the subtraction from going below zero for short names.
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".ogg") == 0)
    {
        spec.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    }
    // Fractions are cut off: 0.15 s at 22050 Hz gives 3307 frames.
    spec.frames = static_cast<int>(seconds * spec.sampleRate);
    return writeTone(name, spec);
}

bool AudioTestFixture::pumpUntil(const std::function<bool()>& condition)
{
    engine2d::CCScheduler* scheduler = engine2d::CCDirector::sharedDirector()->getScheduler();
    const auto deadline = std::chrono::steady_clock::now() + kPumpLimit;
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > deadline)
        {
            return false;
        }
        // A step counts as 1/60 s but waits only 2 ms, so time limits use the steady clock.
        scheduler->update(kFrame);
        std::this_thread::sleep_for(kPollInterval);
    }
    return true;
}

void AudioTestFixture::pumpFor(double seconds)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // Durations above kPumpLimit end at that limit.
    pumpUntil([until] { return std::chrono::steady_clock::now() >= until; });
}
