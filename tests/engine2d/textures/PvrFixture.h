#ifndef TESTS_ENGINE2D_TEXTURES_PVRFIXTURE_H
#define TESTS_ENGINE2D_TEXTURES_PVRFIXTURE_H

#include <cstdint>
#include <string>
#include <vector>

namespace pvrfixtures {

typedef std::vector<unsigned char> Bytes;

// A version 2 file: the 52-byte header, then the level data. The header's data length
// is the data's size unless given.
struct PvrV2
{
    uint32_t width = 4;
    uint32_t height = 4;
    uint32_t pixelType = 0x12;
    bool flipped = false;
    Bytes data;
    int64_t dataLengthField = -1;

    Bytes bytes() const;
};

// A version 3 file: the 52-byte header, metadata of the given length, then the levels.
struct PvrV3
{
    uint32_t formatLow = 0x61626772;
    uint32_t formatHigh = 0x08080808;
    uint32_t width = 4;
    uint32_t height = 4;
    uint32_t mipmapCount = 1;
    uint32_t metadataLength = 0;
    // Overrides the metadata length in the header while writing metadataLength bytes.
    int64_t metadataLengthField = -1;
    Bytes data;

    Bytes bytes() const;
};

// The bytes as a gzip file, and as a CCZ container (zlib).
Bytes gzipped(const Bytes& plain);
Bytes cczWrapped(const Bytes& plain);

// width x height pixels of one RGBA colour.
Bytes solidRgba(unsigned width, unsigned height, unsigned char r, unsigned char g, unsigned char b, unsigned char a);

std::string asString(const Bytes& bytes);

} // namespace pvrfixtures

#endif
