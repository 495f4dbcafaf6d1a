/*
 * Writes sine tones and measures the peak of sound files through libsndfile, opening and closing
 * the file within each call.
 */
#include "AudioFiles.h"

#include <cmath>
#include <vector>

namespace audiotest {

namespace {

const double kToneHz = 440.0;
const double kAmplitude = 0.5;
const double kTwoPi = 6.283185307179586;

} // namespace

bool writeTone(const std::string& path, const ToneSpec& spec)
{
    SF_INFO info = SF_INFO();
    info.channels = spec.channels;
    info.samplerate = spec.sampleRate;
    info.format = spec.format;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file)
    {
        return false;
    }
    // The samples are interleaved: frame 10 of a stereo tone sits at indices 20 and 21.
    std::vector<double> samples(static_cast<size_t>(spec.frames) * spec.channels);
    for (int frame = 0; frame < spec.frames; ++frame)
    {
        const double value = kAmplitude * std::sin(kTwoPi * kToneHz * frame / spec.sampleRate);
        for (int channel = 0; channel < spec.channels; ++channel)
        {
            samples[static_cast<size_t>(frame) * spec.channels + channel] = value;
        }
    }
    // The result counts frames, not single values, hence the comparison with spec.frames.
    const sf_count_t written = sf_writef_double(file, samples.data(), spec.frames);
    sf_close(file);
    return written == spec.frames;
}

double peakLevel(const std::string& path)
{
    SF_INFO info = SF_INFO();
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file)
    {
        return -1.0;
    }
    // Sized by the channel count that sf_open filled in: 4096 frames of stereo take 8192 values. A
    // file without frames leaves the peak at 0.
    std::vector<double> chunk(4096 * static_cast<size_t>(info.channels));
    double peak = 0.0;
    sf_count_t got = 0;
    while ((got = sf_readf_double(file, chunk.data(), 4096)) > 0)
    {
        for (sf_count_t i = 0; i < got * info.channels; ++i)
        {
            peak = std::max(peak, std::fabs(chunk[static_cast<size_t>(i)]));
        }
    }
    sf_close(file);
    return peak;
}

} // namespace audiotest
