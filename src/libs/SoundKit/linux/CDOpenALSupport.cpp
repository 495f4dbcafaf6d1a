/*
 * Turns a whole sound file into PCM that alBufferData accepts, using libsndfile.
 * CDGetOpenALAudioData picks a reader by file name; both readers open the file, check its shape
 * and collect the samples through readAll in chunks. They differ in the read call: the wave reader
 * copies stored bytes, while the general one lets the library convert to 16-bit. Each fills a
 * local CDAudioData and moves it to the caller at the very end, so a failure leaves the output as
 * it was.
 */
#include "CDOpenALSupport.h"

#include <sndfile.h>
#include <strings.h>

#include <memory>
#include "CDSoundFileLibrary.h"

namespace {

const sf_count_t kReadChunkFrames = 4096;
const int kMaxChannels = 2;

struct SndFileCloser
{
    void operator()(SNDFILE* file) const { soundFile().sf_close(file); }
};
typedef std::unique_ptr<SNDFILE, SndFileCloser> SndFilePtr;

SndFilePtr openForReading(const std::string& path, SF_INFO* info)
{
    *info = SF_INFO();
    // libsndfile expects a cleared format field when reading, hence the reset above. A failed open
    // gives a null pointer, for which unique_ptr does not call the closer.
    return SndFilePtr(soundFile().sf_open(path.c_str(), SFM_READ, info));
}

bool hasUsableShape(const SF_INFO& info)
{
    return info.channels >= 1 && info.channels <= kMaxChannels && info.samplerate > 0;
}

bool isWaveExtension(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    const size_t dot = path.find_last_of('.');
    // A dot before the last slash belongs to a directory: "fx.v2/click" has no extension and so
    // counts as wave.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
    {
        return true;
    }
    return strcasecmp(path.c_str() + dot + 1, "wav") == 0;
}

// Reads until the decoder runs dry instead of trusting the frame count of the header,
// which outside files may overstate.
template <typename Reader>
bool readAll(size_t bytesPerChunk, Reader readChunk, std::vector<uint8_t>* data)
{
    std::vector<uint8_t> pcm;
    for (;;)
    {
        const size_t used = pcm.size();
        // Tested before the buffer grows, so a long file cannot push memory past the limit. Stereo
        // 16-bit chunks take 4096 * 2 * 2 = 16384 bytes, and 4096 of them fill the 64 MiB.
        if (used + bytesPerChunk > CD_MAX_DECODED_BYTES)
        {
            return false;
        }
        // Room is made for a full chunk and then cut back to what arrived; a chunk that comes up
        // short marks the end.
        pcm.resize(used + bytesPerChunk);
        const size_t got = readChunk(pcm.data() + used);
        pcm.resize(used + got);
        if (got < bytesPerChunk)
        {
            break;
        }
    }
    data->swap(pcm);
    return true;
}

} // namespace

bool CDloadWaveAudioData(const std::string& path, CDAudioData* out)
{
    SF_INFO info;
    SndFilePtr file = openForReading(path, &info);
    if (!file || !hasUsableShape(info))
    {
        return false;
    }
    const int major = info.format & SF_FORMAT_TYPEMASK;
    const int sub = info.format & SF_FORMAT_SUBMASK;
    const int endian = info.format & SF_FORMAT_ENDMASK;
    // The samples are copied without conversion, so a file marked big-endian cannot be taken here.
    if ((major != SF_FORMAT_WAV && major != SF_FORMAT_WAVEX) || endian == SF_ENDIAN_BIG)
    {
        return false;
    }
    int bytesPerSample = 0;
    if (sub == SF_FORMAT_PCM_U8)
    {
        bytesPerSample = 1;
    }
    else if (sub == SF_FORMAT_PCM_16)
    {
        bytesPerSample = 2;
    }
    else
    {
        return false;
    }
    const size_t bytesPerChunk = static_cast<size_t>(kReadChunkFrames) * info.channels * bytesPerSample;
    CDAudioData decoded;
    // The stored bytes are what OpenAL takes: unsigned 8-bit or little-endian 16-bit samples.
    const bool complete = readAll(bytesPerChunk, [&](uint8_t* chunk) {
        const sf_count_t got = soundFile().sf_read_raw(file.get(), chunk, static_cast<sf_count_t>(bytesPerChunk));
        // Zero and negative counts both become 0, which ends the loop in readAll.
        return got > 0 ? static_cast<size_t>(got) : 0u;
    }, &decoded.data);
    if (!complete)
    {
        return false;
    }
    // Raw reads count bytes, so the data may stop inside a frame. With 4-byte stereo frames, 10
    // bytes are cut to 10 - 10 % 4 = 8.
    decoded.data.resize(decoded.data.size() - decoded.data.size() % (info.channels * bytesPerSample));
    if (bytesPerSample == 1)
    {
        decoded.format = info.channels == 1 ? AL_FORMAT_MONO8 : AL_FORMAT_STEREO8;
    }
    else
    {
        decoded.format = info.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
    }
    decoded.frequency = info.samplerate;
    *out = std::move(decoded);
    return true;
}

bool CDloadCafAudioData(const std::string& path, CDAudioData* out)
{
    SF_INFO info;
    SndFilePtr file = openForReading(path, &info);
    if (!file || !hasUsableShape(info))
    {
        return false;
    }
    const size_t bytesPerFrame = sizeof(short) * info.channels;
    const size_t bytesPerChunk = static_cast<size_t>(kReadChunkFrames) * bytesPerFrame;
    CDAudioData decoded;
    const bool complete = readAll(bytesPerChunk, [&](uint8_t* chunk) {
        const sf_count_t frames = soundFile().sf_readf_short(file.get(), reinterpret_cast<short*>(chunk), kReadChunkFrames);
        return frames > 0 ? static_cast<size_t>(frames) * bytesPerFrame : 0u;
    }, &decoded.data);
    // A decoding error also shows up as a short read, which readAll takes for the end of the file;
    // sf_error tells the two apart.
    if (!complete || soundFile().sf_error(file.get()) != SF_ERR_NO_ERROR)
    {
        return false;
    }
    decoded.format = info.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
    decoded.frequency = info.samplerate;
    *out = std::move(decoded);
    return true;
}

bool CDGetOpenALAudioData(const std::string& path, CDAudioData* out)
{
    return isWaveExtension(path) ? CDloadWaveAudioData(path, out) : CDloadCafAudioData(path, out);
}
