#ifndef ENGINE2D_PLATFORM_LINUX_CCIMAGEPNG_H
#define ENGINE2D_PLATFORM_LINUX_CCIMAGEPNG_H

#include <cstddef>
#include <vector>

#include "platform/linux/CCImageBitmap.h"

NS_CC_BEGIN

// PNG through libpng: every colour type and depth decodes to 8-bit RGBA with straight alpha.
class CCImagePng
{
public:
    static bool isPng(const unsigned char* data, std::size_t length);
    static bool decode(const unsigned char* data, std::size_t length, CCImageBitmap& out);
    // Encodes rows from the top of 3 (RGB) or 4 (RGBA, straight alpha) bytes per pixel.
    static bool encode(const unsigned char* pixels, unsigned width, unsigned height,
                       int channels, std::vector<unsigned char>& out);
};

NS_CC_END

#endif
