// WebP bytes through the image's own WebP path, which the format sniffing never takes. A
// picture it accepts has the size its header claims, and its pixels convert for every
// texture format.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <webp/decode.h>

#include "FuzzTexturePixels.h"
#include "platform/CCImage.h"

using namespace engine2d;

namespace {

// The pixel buffer is taken before the picture is decoded, so a header of a few bytes
// can make each input cost a gigabyte without reaching new code. The engine accepts such
// claims; the harness skips them.
const uint64_t kMaxFuzzedPixels = 2048u * 2048u;

bool claimsHugeImage(int width, int height)
{
    return static_cast<uint64_t>(width) * static_cast<uint64_t>(height) > kMaxFuzzedPixels;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    int width = 0;
    int height = 0;
    const bool hasHeader = WebPGetInfo(data, size, &width, &height);
    if (hasHeader && claimsHugeImage(width, height))
    {
        return -1;
    }
    CCImage* image = new CCImage();
    if (image->initWithImageData(const_cast<uint8_t*>(data), static_cast<int>(size), CCImage::kFmtWebp))
    {
        if (!hasHeader || image->getWidth() != width || image->getHeight() != height)
        {
            std::abort();
        }
        fuzzkit::convertForEveryTextureFormat(*image);
    }
    image->release();
    return 0;
}
