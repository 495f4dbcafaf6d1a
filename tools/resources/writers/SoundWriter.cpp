/*
 * Generates a sine wave as floating-point samples and lets libsndfile encode it to an MP3 file.
 * The whole tone is built in memory before the single write.
 */
#include "SoundWriter.h"

#include <sndfile.h>

#include <cmath>
#include <vector>

namespace resgen {

namespace {

const double kAmplitude = 0.25;
const double kTwoPi = 6.283185307179586;

} // namespace

bool SoundWriter::writeTone(const std::string& path, double seconds, double frequency, std::string* error)
{
    SF_INFO info = SF_INFO();
    info.samplerate = kSampleRate;
    info.channels = 1;
    info.format = SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (file == nullptr)
    {
        *error = sf_strerror(nullptr);
        return false;
    }
    // Fractions of a sample are dropped: 0.5 seconds gives 11025 frames.
    const size_t frames = static_cast<size_t>(seconds * kSampleRate);
    std::vector<float> samples(frames);
    for (size_t i = 0; i < frames; ++i)
    {
        samples[i] = static_cast<float>(kAmplitude * std::sin(kTwoPi * frequency * static_cast<double>(i) / kSampleRate));
    }
    const bool written = sf_write_float(file, samples.data(), static_cast<sf_count_t>(frames))
                         == static_cast<sf_count_t>(frames);
    if (!written)
    {
        *error = sf_strerror(file);
    }
    // Closing comes first in the test so that the file is closed even after a failed write.
    return sf_close(file) == 0 && written;
}

} // namespace resgen
