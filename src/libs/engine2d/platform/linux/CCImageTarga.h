#ifndef ENGINE2D_PLATFORM_LINUX_CCIMAGETARGA_H
#define ENGINE2D_PLATFORM_LINUX_CCIMAGETARGA_H

#include <cstddef>

#include "platform/linux/CCImageBitmap.h"

NS_CC_BEGIN

// TGA files for the image decoder: true-colour, greyscale and run-length files of 8 to
// 32 bits per pixel. TGA has no signature, so recognition checks that the header is
// one this decoder can read.
class CCImageTarga
{
public:
    static bool isTarga(const unsigned char* data, std::size_t length);
    static bool decode(const unsigned char* data, std::size_t length, CCImageBitmap& out);
};

NS_CC_END

#endif
