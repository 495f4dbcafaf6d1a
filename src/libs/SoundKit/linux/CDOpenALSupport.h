#ifndef SOUNDKIT_CDOPENALSUPPORT_H
#define SOUNDKIT_CDOPENALSUPPORT_H

#include <AL/al.h>

#include <cstdint>
#include <string>
#include <vector>

// Whole-file PCM ready for alBufferData.
struct CDAudioData
{
    std::vector<uint8_t> data;
    ALenum format = 0;
    ALsizei frequency = 0;
};

// The decoded size an effect may have; longer sounds belong to the music player, which streams.
const size_t CD_MAX_DECODED_BYTES = 64u * 1024u * 1024u;

// Decodes an audio file into PCM: files named ".wav" (any case) or without an extension
// through the wave reader, every other file through the general reader. False, with the
// output untouched, when the file cannot be decoded.
bool CDGetOpenALAudioData(const std::string& path, CDAudioData* out);

// Little-endian linear PCM of 8 or 16 bits and at most two channels, copied as stored.
bool CDloadWaveAudioData(const std::string& path, CDAudioData* out);

// Any format the decoder knows with at most two channels, converted to 16-bit samples.
bool CDloadCafAudioData(const std::string& path, CDAudioData* out);

#endif
