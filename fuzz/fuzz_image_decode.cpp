// Image bytes from resource files and update packages: any input must decode or be refused.

#include <cstddef>
#include <cstdint>

#include "platform/CCImage.h"
#include "platform/linux/CCImageBitmap.h"

using namespace engine2d;

namespace {

// Every pixel passes through several copies under the sanitizers: a small pixel limit
// keeps the fuzzer fast, and larger claims exercise the decoders' refusals.
const std::size_t kMaxFuzzedPixels = 512u * 512u;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    CCImageBitmap::setMaxPixels(kMaxFuzzedPixels);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CCImage* image = new CCImage();
    image->initWithImageData(const_cast<uint8_t*>(data), static_cast<int>(size));
    image->release();
    return 0;
}
