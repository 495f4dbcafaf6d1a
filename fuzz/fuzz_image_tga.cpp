// TGA bytes straight into the tile map loader: the decoder's sniffing only lets through
// types and depths it can show, while the loader itself sees every header.

#include <cstddef>
#include <cstdint>

#include "platform/CCImageTGA.h"
#include "platform/linux/CCImageBitmap.h"

using namespace engine2d;

namespace {

// A run-length file of a few kilobytes may still describe millions of pixels: the limit
// keeps each input cheap, and larger claims exercise the loader's refusals.
const std::size_t kMaxFuzzedPixels = 2048u * 2048u;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    CCImageBitmap::setMaxPixels(kMaxFuzzedPixels);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    tgaDestroy(tgaLoadBuffer(const_cast<uint8_t*>(data), size));
    return 0;
}
