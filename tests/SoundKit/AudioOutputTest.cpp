/*
 * Checks the search for an audio output independently of the devices of the machine. Each case
 * builds a device directory and a runtime directory in a temporary place and passes both, with a
 * server name, to CDAudioOutput::exists.
 */
#include <gtest/gtest.h>

#include "CDAudioOutput.h"
#include "TempDir.h"

namespace {

struct OutputCase
{
    const char* name;
    const char* deviceFile;
    const char* runtimeFile;
    const char* pulseServer;
    bool exists;
};

// Capture devices and control files are no output; a playback device, a sound server's
// socket or a named server is.
TEST(AudioOutputTest, FindsAPlaybackDeviceOrASoundServer)
{
    // The last letter of a PCM device name tells its direction: pcmC0D0p plays, pcmC0D0c captures.
    const OutputCase cases[] = {
        {"nothing", nullptr, nullptr, nullptr, false},
        {"capture and control only", "pcmC0D0c", nullptr, nullptr, false},
        {"control only", "controlC0", nullptr, nullptr, false},
        {"playback device", "pcmC0D0p", nullptr, nullptr, true},
        {"PulseAudio socket", nullptr, "pulse/native", nullptr, true},
        {"PipeWire socket", nullptr, "pipewire-0", nullptr, true},
        {"other runtime files", nullptr, "dbus-1/session", nullptr, false},
        {"named server", nullptr, nullptr, "tcp:127.0.0.1", true},
        {"empty server name", nullptr, nullptr, "", false},
    };
    for (const OutputCase& c : cases)
    {
        // A new directory for each row, so a device left by an earlier row cannot make a later one
        // succeed.
        testkit::TempDir dir;
        const std::string devices = dir.makeDir("snd");
        const std::string runtime = dir.makeDir("run");
        if (c.deviceFile)
        {
            dir.writeFile(std::string("snd/") + c.deviceFile, "");
        }
        if (c.runtimeFile)
        {
            dir.writeFile(std::string("run/") + c.runtimeFile, "");
        }
        EXPECT_EQ(c.exists, CDAudioOutput::exists(devices, runtime.c_str(), c.pulseServer)) << c.name;
    }
}

TEST(AudioOutputTest, MissingDirectoriesHoldNoOutput)
{
    testkit::TempDir dir;
    // Neither directory was created: one that is missing counts as empty, and so does a null
    // runtime directory.
    EXPECT_FALSE(CDAudioOutput::exists(dir.pathOf("no-snd"), dir.pathOf("no-run").c_str(), nullptr));
    EXPECT_FALSE(CDAudioOutput::exists(dir.pathOf("no-snd"), nullptr, nullptr));
}

} // namespace
