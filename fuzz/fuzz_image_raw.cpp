// Raw pixels with caller-given geometry: the first five bytes are the width and height
// (16 bits each, little-endian) and the bits per component; the rest is the pixel data.

#include <cstddef>
#include <cstdint>

#include "platform/CCImage.h"

using namespace engine2d;

namespace {

const size_t kGeometryBytes = 5;

int readLittleEndian16(const uint8_t* bytes)
{
    return bytes[0] | (bytes[1] << 8);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < kGeometryBytes)
    {
        return -1;
    }
    const int width = readLittleEndian16(data);
    const int height = readLittleEndian16(data + 2);
    const int bitsPerComponent = data[4];
    CCImage* image = new CCImage();
    image->initWithImageData(const_cast<uint8_t*>(data + kGeometryBytes), static_cast<int>(size - kGeometryBytes),
                             CCImage::kFmtRawData, width, height, bitsPerComponent);
    image->release();
    return 0;
}
