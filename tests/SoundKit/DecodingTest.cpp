/*
 * Checks how sound files become the PCM data that OpenAL takes. A table writes one tone per row
 * with libsndfile, decodes it with CDGetOpenALAudioData and compares format, size and rate, or
 * expects a refusal. Separate tests cover unreadable files and the sample values themselves.
 */
#include <gtest/gtest.h>

#include "AudioFiles.h"
#include "CDOpenALSupport.h"
#include "TempDir.h"

namespace {

// The expected format and bytes are compared only when decodes is true; refused rows hold 0 in
// both.
struct DecodeCase
{
    const char* name;
    const char* fileName;
    audiotest::ToneSpec tone;
    bool decodes;
    ALenum format;
    size_t bytes;
};

// The sample rate stays at the default of ToneSpec, 22050 Hz.
audiotest::ToneSpec tone(int format, int channels, int frames)
{
    audiotest::ToneSpec spec;
    spec.format = format;
    spec.channels = channels;
    spec.frames = frames;
    return spec;
}

const int kWav16 = SF_FORMAT_WAV | SF_FORMAT_PCM_16;

class DecodeTable : public ::testing::TestWithParam<DecodeCase>
{
protected:
    testkit::TempDir dir;
};

TEST_P(DecodeTable, DecodesToOpenALFormat)
{
    const DecodeCase& c = GetParam();
    const std::string path = dir.pathOf(c.fileName);
    ASSERT_TRUE(audiotest::writeTone(path, c.tone)) << c.name;

    CDAudioData pcm;
    // Marks the format as untouched: a refused file must leave it at -1 and the data empty.
    pcm.format = -1;
    EXPECT_EQ(c.decodes, CDGetOpenALAudioData(path, &pcm));
    if (c.decodes)
    {
        EXPECT_EQ(c.format, pcm.format);
        EXPECT_EQ(c.bytes, pcm.data.size());
        EXPECT_EQ(c.tone.sampleRate, pcm.frequency);
    }
    else
    {
        EXPECT_EQ(-1, pcm.format);
        EXPECT_TRUE(pcm.data.empty());
    }
}

// The size is frames times channels times bytes per decoded sample: 1000 stereo frames of 16 bits
// give 4000. The 24-bit CAF comes out as 16 bits and so gives 2000, while a 24-bit WAV is refused.
// Ogg data named a.wav is refused too, but a WAV without an extension decodes.
const DecodeCase kDecodeCases[] = {
    {"Wav8BitMono", "a.wav", tone(SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 1, 1000), true, AL_FORMAT_MONO8, 1000},
    {"Wav16BitMono", "a.wav", tone(kWav16, 1, 1000), true, AL_FORMAT_MONO16, 2000},
    {"Wav8BitStereo", "a.wav", tone(SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 2, 1000), true, AL_FORMAT_STEREO8, 2000},
    {"Wav16BitStereo", "a.wav", tone(kWav16, 2, 1000), true, AL_FORMAT_STEREO16, 4000},
    {"UpperCaseExtension", "a.WAV", tone(kWav16, 1, 1000), true, AL_FORMAT_MONO16, 2000},
    {"WavWithoutExtension", "tone", tone(kWav16, 1, 1000), true, AL_FORMAT_MONO16, 2000},
    {"LongerThanOneReadChunk", "a.wav", tone(kWav16, 2, 10000), true, AL_FORMAT_STEREO16, 40000},
    {"BigEndianWav", "a.wav", tone(SF_FORMAT_WAV | SF_FORMAT_PCM_16 | SF_ENDIAN_BIG, 1, 1000), false, 0, 0},
    {"Wav24Bit", "a.wav", tone(SF_FORMAT_WAV | SF_FORMAT_PCM_24, 1, 1000), false, 0, 0},
    {"WavFloat", "a.wav", tone(SF_FORMAT_WAV | SF_FORMAT_FLOAT, 1, 1000), false, 0, 0},
    {"WavThreeChannels", "a.wav", tone(kWav16, 3, 1000), false, 0, 0},
    {"OggMono", "a.ogg", tone(SF_FORMAT_OGG | SF_FORMAT_VORBIS, 1, 1000), true, AL_FORMAT_MONO16, 2000},
    {"OggStereo", "a.ogg", tone(SF_FORMAT_OGG | SF_FORMAT_VORBIS, 2, 1000), true, AL_FORMAT_STEREO16, 4000},
    {"FlacStereo", "a.flac", tone(SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 2, 1000), true, AL_FORMAT_STEREO16, 4000},
    {"Caf24BitThroughGeneralReader", "a.caf", tone(SF_FORMAT_CAF | SF_FORMAT_PCM_24, 1, 1000), true,
     AL_FORMAT_MONO16, 2000},
    {"OggThreeChannels", "a.ogg", tone(SF_FORMAT_OGG | SF_FORMAT_VORBIS, 3, 1000), false, 0, 0},
    {"OggNamedWav", "a.wav", tone(SF_FORMAT_OGG | SF_FORMAT_VORBIS, 1, 1000), false, 0, 0},
};

INSTANTIATE_TEST_SUITE_P(AudioFiles, DecodeTable, ::testing::ValuesIn(kDecodeCases),
                         [](const ::testing::TestParamInfo<DecodeCase>& info) { return info.param.name; });

TEST(DecodeFailures, MissingAndGarbageFilesGiveNoData)
{
    testkit::TempDir dir;
    // Shared by the three calls, so data left behind by one of them shows in the last check.
    CDAudioData pcm;
    EXPECT_FALSE(CDGetOpenALAudioData(dir.pathOf("missing.wav"), &pcm));
    EXPECT_FALSE(CDGetOpenALAudioData(dir.writeFile("noise.wav", "RIFF\x10\0\0\0WAVEjunk"), &pcm));
    EXPECT_FALSE(CDGetOpenALAudioData(dir.writeFile("noise.ogg", "OggS not really"), &pcm));
    EXPECT_TRUE(pcm.data.empty());
}

TEST(DecodeSamples, EightBitSamplesStayUnsignedAndSixteenBitStayAsStored)
{
    testkit::TempDir dir;
    audiotest::ToneSpec spec = tone(SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 1, 64);
    ASSERT_TRUE(audiotest::writeTone(dir.pathOf("u8.wav"), spec));
    CDAudioData pcm;
    ASSERT_TRUE(CDGetOpenALAudioData(dir.pathOf("u8.wav"), &pcm));
    // Silence of unsigned 8-bit audio is 128: the first sample of a sine is silence.
    EXPECT_EQ(128, pcm.data[0]);
    // Sample 5 of the tone is 0.5 * sin(0.627), about 0.29, which is stored near 165. Read as a
    // signed value it would be near 37 and fail.
    EXPECT_GT(pcm.data[5], 128);

    spec.format = kWav16;
    ASSERT_TRUE(audiotest::writeTone(dir.pathOf("s16.wav"), spec));
    ASSERT_TRUE(CDGetOpenALAudioData(dir.pathOf("s16.wav"), &pcm));
    // Sample 5 takes bytes 10 and 11, low byte first. The same 0.29 is about 9600 in 16 bits, far
    // above the limit.
    const int16_t fifth = static_cast<int16_t>(pcm.data[10] | (pcm.data[11] << 8));
    EXPECT_GT(fifth, 1000);
}

} // namespace
