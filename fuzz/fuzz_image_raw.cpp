// Raw pixels with caller-given geometry, as the render texture hands them over: the first
// four bytes are the width and height (16 bits each, little-endian), the fifth picks how the
// picture leaves (a PNG with or without alpha, a JPEG, or nothing); the rest is the pixel
// data. Accepted pixels are converted for every texture format, and a written picture reads
// back with the same size.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzLog.h"
#include "FuzzResourceRoot.h"
#include "FuzzTexturePixels.h"
#include "platform/CCImage.h"

using namespace engine2d;

namespace {

const size_t kGeometryBytes = 5;
const int kBitsPerComponent = 8;

struct Output
{
    const char* name;
    bool toRGB;
};
const Output kOutputs[] = {{"out.png", false}, {"out.png", true}, {"out.jpg", true}};
const size_t kChoices = sizeof(kOutputs) / sizeof(kOutputs[0]) + 1;

int readLittleEndian16(const uint8_t* bytes)
{
    return bytes[0] | (bytes[1] << 8);
}

void writeAndReadBack(CCImage& image, const Output& output)
{
    const std::string path = fuzzkit::resourcePath(output.name);
    if (!image.saveToFile(path.c_str(), output.toRGB))
    {
        return;
    }
    CCImage* read = new CCImage();
    if (!read->initWithImageFile(path.c_str(), CCImage::kFmtUnKnown) || read->getWidth() != image.getWidth()
        || read->getHeight() != image.getHeight())
    {
        std::abort();
    }
    read->release();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzkit::silenceEngineLog();
    fuzzkit::useTemporaryResourceRoot("fuzz_image_raw");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < kGeometryBytes)
    {
        return -1;
    }
    const int width = readLittleEndian16(data);
    const int height = readLittleEndian16(data + 2);
    const size_t choice = data[4] % kChoices;
    CCImage* image = new CCImage();
    if (image->initWithImageData(const_cast<uint8_t*>(data + kGeometryBytes), static_cast<int>(size - kGeometryBytes),
                                 CCImage::kFmtRawData, width, height, kBitsPerComponent))
    {
        fuzzkit::convertForEveryTextureFormat(*image);
        if (choice < kChoices - 1)
        {
            writeAndReadBack(*image, kOutputs[choice]);
        }
    }
    image->release();
    return 0;
}
