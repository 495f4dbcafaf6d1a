/*
 * Builds PVR texture files in memory, in two header layouts, and can wrap them as gzip or CCZ.
 * Each bytes() starts from a zeroed header, fills in fields by word index and appends the pixel
 * data. Stated lengths can be overridden, so a header can disagree with what follows it. The
 * wrappers share one zlib helper, which throws on failure instead of returning a broken fixture.
 */
#include "PvrFixture.h"

#include <stdexcept>

#include <zlib.h>

namespace pvrfixtures {

namespace {

const std::size_t kHeaderLength = 52;
const uint32_t kFlipFlag = 0x10000;

// Writes little-endian at a word index, not a byte offset: word 1 with value 256 puts 00 01 00 00
// at bytes 4 to 7. The buffer must already be long enough.
void putWord(Bytes& bytes, std::size_t wordIndex, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
    {
        bytes[wordIndex * 4 + i] = static_cast<unsigned char>(value >> (8 * i));
    }
}

// Takes a byte offset and writes the highest byte first, so value 2 in size 2 becomes 00 02.
void putBigEndian(Bytes& bytes, std::size_t offset, uint32_t value, int size)
{
    for (int i = 0; i < size; ++i)
    {
        bytes[offset + i] = static_cast<unsigned char>(value >> (8 * (size - 1 - i)));
    }
}

Bytes deflated(const Bytes& plain, int windowBits)
{
    z_stream stream = {};
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    {
        throw std::runtime_error("deflateInit2 failed");
    }
    // Large enough for the whole result, because deflate is called just once, with Z_FINISH.
    Bytes out(deflateBound(&stream, plain.size()) + 32);
    stream.next_in = const_cast<unsigned char*>(plain.data());
    stream.avail_in = static_cast<uInt>(plain.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    // Runs before the result is checked, so zlib's state is freed on the throwing path as well.
    deflateEnd(&stream);
    if (result != Z_STREAM_END)
    {
        throw std::runtime_error("deflate did not finish");
    }
    return out;
}

} // namespace

Bytes PvrV2::bytes() const
{
    Bytes out(kHeaderLength, 0);
    putWord(out, 0, kHeaderLength);
    putWord(out, 1, height);
    putWord(out, 2, width);
    putWord(out, 4, pixelType | (flipped ? kFlipFlag : 0));
    // A negative field means the real data size; any other value is written as it is, even if it
    // is wrong.
    putWord(out, 5, dataLengthField >= 0 ? static_cast<uint32_t>(dataLengthField) : static_cast<uint32_t>(data.size()));
    out[44] = 'P';
    out[45] = 'V';
    out[46] = 'R';
    out[47] = '!';
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

Bytes PvrV3::bytes() const
{
    Bytes out(kHeaderLength, 0);
    out[0] = 'P';
    out[1] = 'V';
    out[2] = 'R';
    out[3] = 3;
    putWord(out, 2, formatLow);
    putWord(out, 3, formatHigh);
    putWord(out, 6, height);
    putWord(out, 7, width);
    putWord(out, 8, 1);
    putWord(out, 9, 1);
    putWord(out, 10, 1);
    putWord(out, 11, mipmapCount);
    // The override changes only the stated length; the filler added below is still metadataLength
    // bytes long.
    putWord(out, 12, metadataLengthField >= 0 ? static_cast<uint32_t>(metadataLengthField) : metadataLength);
    out.insert(out.end(), metadataLength, 0xAB);
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

Bytes gzipped(const Bytes& plain)
{
    // 15 is zlib's largest window, and adding 16 asks for a gzip wrapper in place of the zlib one.
    return deflated(plain, 15 + 16);
}

Bytes cczWrapped(const Bytes& plain)
{
    Bytes out(16, 0);
    out[0] = 'C';
    out[1] = 'C';
    out[2] = 'Z';
    out[3] = '!';
    putBigEndian(out, 4, 0, 2);
    putBigEndian(out, 6, 2, 2);
    // The length before compression, so a reader can size its buffer before inflating.
    putBigEndian(out, 12, static_cast<uint32_t>(plain.size()), 4);
    const Bytes body = deflated(plain, 15);
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

Bytes solidRgba(unsigned width, unsigned height, unsigned char r, unsigned char g, unsigned char b, unsigned char a)
{
    Bytes out;
    for (unsigned i = 0; i < width * height; ++i)
    {
        out.insert(out.end(), {r, g, b, a});
    }
    return out;
}

std::string asString(const Bytes& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

} // namespace pvrfixtures
