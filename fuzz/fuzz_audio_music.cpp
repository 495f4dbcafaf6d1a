// Music files into the streaming player, which decodes them a few buffers ahead while they
// play. The first byte picks the file name (and with it the reader), the second the number
// of loops and where to seek; the rest is the file. The player is played, refilled, moved,
// stopped and played again, as the music facade does.

#include <AL/al.h>
#include <AL/alc.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "CDAudioPlayer.h"
#include "FuzzLog.h"
#include "FuzzResourceRoot.h"
#include "cocoa/CCPoolManager.h"

namespace {

const char* const kNames[] = {"music.wav", "music", "music.ogg", "music.flac"};
const size_t kNameCount = sizeof(kNames) / sizeof(kNames[0]);
const size_t kControlBytes = 2;
const int kRefills = 6;
const float kFrameSeconds = 1.0f / 60;
// Loops from -1 (forever) to 2.
const int kLoopChoices = 4;
// Seek targets from before the start to well past the end of a short file.
const double kSeekSeconds[] = {-1.0, 0.0, 0.01, 0.5, 1e9};

void exercise(CDAudioPlayer* player, uint8_t control)
{
    player->setNumberOfLoops(control % kLoopChoices - 1);
    player->play();
    for (int i = 0; i < kRefills; ++i)
    {
        player->update(kFrameSeconds);
    }
    player->duration();
    player->currentTime();
    player->setCurrentTime(kSeekSeconds[(control / kLoopChoices) % (sizeof(kSeekSeconds) / sizeof(kSeekSeconds[0]))]);
    player->update(kFrameSeconds);
    player->stop();
    player->currentTime();
    player->play();
    player->update(kFrameSeconds);
    player->pause();
}

} // namespace

// libvorbis keeps the stream description of an Ogg file that libsndfile refuses half-way
// (reproduced with libsndfile alone): not the player's.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libvorbis\n";
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzkit::silenceEngineLog();
    fuzzkit::useTemporaryResourceRoot("fuzz_audio_music");
    ALCdevice* device = alcOpenDevice(nullptr);
    ALCcontext* context = device ? alcCreateContext(device, nullptr) : nullptr;
    if (!context || !alcMakeContextCurrent(context))
    {
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < kControlBytes)
    {
        return 0;
    }
    const char* name = kNames[data[0] % kNameCount];
    fuzzkit::writeResource(name, data + kControlBytes, size - kControlBytes);
    engine2d::CCPoolManager::sharedPoolManager()->push();
    CDAudioPlayer* player = CDAudioPlayer::createWithContentsOfFile(fuzzkit::resourcePath(name));
    if (player)
    {
        exercise(player, data[1]);
    }
    engine2d::CCPoolManager::sharedPoolManager()->pop();
    return 0;
}
