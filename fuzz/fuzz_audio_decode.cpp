// Audio file bytes into the effect decoder. The first byte picks the file name, and with it
// the reader: the wave reader for ".wav" or no extension, the general reader otherwise
// (which sniffs the container itself).

#include <cstddef>
#include <cstdint>

#include "CDOpenALSupport.h"
#include "FuzzResourceRoot.h"

namespace {

const char* const kNames[] = {"in.wav", "in", "in.ogg", "in.flac"};
const size_t kNameCount = sizeof(kNames) / sizeof(kNames[0]);

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool ready = false;
    if (!ready)
    {
        fuzzkit::useTemporaryResourceRoot("fuzz_audio_decode");
        ready = true;
    }
    if (size < 1)
    {
        return 0;
    }
    const char* name = kNames[data[0] % kNameCount];
    fuzzkit::writeResource(name, data + 1, size - 1);
    CDAudioData pcm;
    CDGetOpenALAudioData(fuzzkit::resourcePath(name), &pcm);
    return 0;
}
