// TGA bytes into both TGA readers: the tile map loader, which sees every header, and the
// image decoder's reader, which textures use once the sniffing lets a file through. Where
// both take a file they agree on its size, and the decoder's bitmap holds every pixel.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/CCImageTGA.h"
#include "platform/linux/CCImageBitmap.h"
#include "platform/linux/CCImageTarga.h"

using namespace engine2d;

namespace {

// A run-length file of a few kilobytes may still describe millions of pixels: the limit
// keeps each input cheap, and larger claims exercise the loader's refusals.
const std::size_t kMaxFuzzedPixels = 2048u * 2048u;

void decodeForTexture(const uint8_t* data, size_t size, const tImageTGA* loaded)
{
    if (!CCImageTarga::isTarga(data, size))
    {
        return;
    }
    CCImageBitmap bitmap;
    if (!CCImageTarga::decode(data, size, bitmap))
    {
        return;
    }
    if (!bitmap.pixels
        || (loaded && loaded->status == TGA_OK
            && (static_cast<unsigned>(loaded->width) != bitmap.width
                || static_cast<unsigned>(loaded->height) != bitmap.height)))
    {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    CCImageBitmap::setMaxPixels(kMaxFuzzedPixels);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    tImageTGA* loaded = tgaLoadBuffer(const_cast<uint8_t*>(data), size);
    decodeForTexture(data, size, loaded);
    tgaDestroy(loaded);
    return 0;
}
