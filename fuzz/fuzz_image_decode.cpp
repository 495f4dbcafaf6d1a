// Image bytes from resource files and update packages: any input must decode or be refused.

#include <cstddef>
#include <cstdint>

#include "platform/CCImage.h"
#include "platform/CCImageTGA.h"
#include "platform/linux/CCImageJpeg.h"
#include "platform/linux/CCImagePng.h"
#include "platform/linux/CCImageTarga.h"

using namespace engine2d;

namespace {

// A header of a few bytes may claim a picture of up to 16384 x 16384 pixels; the bitmap
// is taken (and zeroed) before the pixels are read, and a cut-short TGA still decodes.
// Such claims cost up to a gigabyte per input without reaching new code: the engine
// accepts them, the harness skips them. Every pixel passes through several copies under
// the sanitizers, so the cap stays small enough to keep the fuzzer fast.
const uint64_t kMaxFuzzedPixels = 512u * 512u;

const size_t kPngWidthOffset = 16;
const size_t kPngHeightOffset = 20;
const uint8_t kJpegMarker = 0xFF;
const size_t kJpegSegmentStart = 2;
const size_t kJpegFrameHeightOffset = 5;
const size_t kJpegFrameWidthOffset = 7;

uint32_t readBigEndian32(const uint8_t* bytes)
{
    return static_cast<uint32_t>(bytes[0]) << 24 | static_cast<uint32_t>(bytes[1]) << 16
         | static_cast<uint32_t>(bytes[2]) << 8 | bytes[3];
}

uint32_t readBigEndian16(const uint8_t* bytes)
{
    return static_cast<uint32_t>(bytes[0]) << 8 | bytes[1];
}

uint32_t readLittleEndian16(const uint8_t* bytes)
{
    return bytes[0] | static_cast<uint32_t>(bytes[1]) << 8;
}

// Start-of-frame markers C0 to CF, less the table and arithmetic-coding markers.
bool isStartOfFrame(uint8_t marker)
{
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

uint64_t jpegClaim(const uint8_t* data, size_t size)
{
    size_t position = kJpegSegmentStart;
    while (position + kJpegFrameWidthOffset + 2 <= size && data[position] == kJpegMarker)
    {
        const uint8_t marker = data[position + 1];
        if (isStartOfFrame(marker))
        {
            return static_cast<uint64_t>(readBigEndian16(data + position + kJpegFrameHeightOffset))
                 * readBigEndian16(data + position + kJpegFrameWidthOffset);
        }
        position += 2 + readBigEndian16(data + position + 2);
    }
    return 0;
}

uint64_t claimedPixels(const uint8_t* data, size_t size)
{
    if (CCImagePng::isPng(data, size))
    {
        return size < kPngHeightOffset + 4 ? 0
                                            : static_cast<uint64_t>(readBigEndian32(data + kPngWidthOffset))
                                                  * readBigEndian32(data + kPngHeightOffset);
    }
    if (CCImageJpeg::isJpeg(data, size))
    {
        return jpegClaim(data, size);
    }
    if (CCImageTarga::isTarga(data, size))
    {
        return static_cast<uint64_t>(readLittleEndian16(data + kTGAWidthOffset))
             * readLittleEndian16(data + kTGAHeightOffset);
    }
    return 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (claimedPixels(data, size) > kMaxFuzzedPixels)
    {
        return -1;
    }
    CCImage* image = new CCImage();
    image->initWithImageData(const_cast<uint8_t*>(data), static_cast<int>(size));
    image->release();
    return 0;
}
