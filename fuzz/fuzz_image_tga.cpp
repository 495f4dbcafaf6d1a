// TGA bytes straight into the tile map loader: the decoder's sniffing only lets through
// types and depths it can show, while the loader itself sees every header.

#include <cstddef>
#include <cstdint>

#include "platform/CCImageTGA.h"

using namespace engine2d;

namespace {

// A header of 18 bytes may claim up to 32767 x 32767 pixels, and a cut-short run-length
// file still decodes, so such claims cost gigabytes of zeroed memory per input without
// reaching new code. The engine accepts them; the harness skips them.
const unsigned long kMaxFuzzedPixels = 2048ul * 2048ul;

bool claimsHugeImage(const uint8_t* data, size_t size)
{
    tImageTGA header = {};
    if (!tgaLoadHeader(const_cast<uint8_t*>(data), size, &header))
    {
        return false;
    }
    return header.width > 0 && header.height > 0
        && static_cast<unsigned long>(header.width) * static_cast<unsigned long>(header.height) > kMaxFuzzedPixels;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (claimsHugeImage(data, size))
    {
        return -1;
    }
    tgaDestroy(tgaLoadBuffer(const_cast<uint8_t*>(data), size));
    return 0;
}
