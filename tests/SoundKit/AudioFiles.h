#ifndef TESTS_SOUNDKIT_AUDIOFILES_H
#define TESTS_SOUNDKIT_AUDIOFILES_H

#include <sndfile.h>

#include <string>

namespace audiotest {

// A sine tone written by libsndfile in any container and sample format it knows.
struct ToneSpec
{
    int format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    int channels = 1;
    int sampleRate = 22050;
    int frames = 2205;
};

// Writes the tone to the path; false when libsndfile refuses the combination.
bool writeTone(const std::string& path, const ToneSpec& spec);

// The largest absolute sample of a file as read back by libsndfile (0 to 1), or -1 when
// the file cannot be read.
double peakLevel(const std::string& path);

} // namespace audiotest

#endif
