// Image bytes from resource files and update packages: any input must decode or be refused.

#include <cstddef>
#include <cstdint>

#include "platform/CCImage.h"

using namespace engine2d;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CCImage* image = new CCImage();
    image->initWithImageData(const_cast<uint8_t*>(data), static_cast<int>(size));
    image->release();
    return 0;
}
