#include <gtest/gtest.h>

#include <AL/al.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "AudioFiles.h"
#include "SimpleAudioEngine.h"
#include "TempDir.h"

extern char** environ;

namespace {

// OpenAL reads its back end once per process, so the wave-file writer runs in a child
// started from this same test binary; the child knows itself by this variable, which
// names the directory holding the effect and receiving the output.
const char* const kChildVariable = "AUDIO_TESTS_WAVE_DIR";
const char* const kTestFilter = "--gtest_filter=WaveWriterOutput.APlayedEffectIsAudible";

bool sourcePlaying(ALuint source)
{
    ALint state = AL_INITIAL;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

// In the child: plays the effect to its end, then closes the device so the file is complete.
void playEffectIntoTheWaveWriter(const std::string& dir)
{
    SoundKit::SimpleAudioEngine* facade = SoundKit::SimpleAudioEngine::sharedEngine();
    const unsigned int id = facade->playEffect((dir + "/hit.wav").c_str());
    ASSERT_NE(0xFEEDBABu, id);
    ASSERT_NE(0xFEEDFACu, id);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (sourcePlaying(id) && std::chrono::steady_clock::now() < deadline)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_FALSE(sourcePlaying(id));
    SoundKit::SimpleAudioEngine::end();
}

std::vector<std::string> childEnvironment(const std::string& dir, const std::string& config)
{
    std::vector<std::string> variables;
    for (char** entry = environ; *entry; ++entry)
    {
        const std::string variable = *entry;
        const std::string name = variable.substr(0, variable.find('='));
        // The child runs its one case whatever shard the parent was: sharding would skip it.
        const bool sharding = name.rfind("GTEST_", 0) == 0;
        if (name != "ALSOFT_DRIVERS" && name != "ALSOFT_CONF" && name != kChildVariable && !sharding)
        {
            variables.push_back(variable);
        }
    }
    variables.push_back("ALSOFT_DRIVERS=wave");
    variables.push_back("ALSOFT_CONF=" + config);
    variables.push_back(std::string(kChildVariable) + "=" + dir);
    return variables;
}

int runChild(const std::vector<std::string>& environment)
{
    std::vector<char*> envp;
    for (const std::string& variable : environment)
    {
        envp.push_back(const_cast<char*>(variable.c_str()));
    }
    envp.push_back(nullptr);
    std::string program = "/proc/self/exe";
    std::string filter = kTestFilter;
    char* argv[] = {&program[0], &filter[0], nullptr};
    pid_t child = 0;
    if (posix_spawn(&child, "/proc/self/exe", nullptr, nullptr, argv, envp.data()) != 0)
    {
        return -1;
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(WaveWriterOutput, APlayedEffectIsAudible)
{
    if (const char* childDir = std::getenv(kChildVariable))
    {
        playEffectIntoTheWaveWriter(childDir);
        return;
    }
    testkit::TempDir dir;
    audiotest::ToneSpec tone;
    tone.frames = tone.sampleRate / 5;
    ASSERT_TRUE(audiotest::writeTone(dir.pathOf("hit.wav"), tone));
    const std::string config =
        dir.writeFile("alsoft.conf", "[general]\ndrivers=wave\n[wave]\nfile=" + dir.pathOf("out.wav") + "\n");

    ASSERT_EQ(0, runChild(childEnvironment(dir.path(), config)));
    ASSERT_TRUE(dir.exists("out.wav"));
    EXPECT_GT(audiotest::peakLevel(dir.pathOf("out.wav")), 0.1);
}

} // namespace
