#ifndef ENGINE2D_PLATFORM_LINUX_CCIMAGEJPEG_H
#define ENGINE2D_PLATFORM_LINUX_CCIMAGEJPEG_H

#include <cstddef>
#include <vector>

#include "platform/linux/CCImageBitmap.h"

NS_CC_BEGIN

// JPEG through libjpeg-turbo: greyscale and colour files decode to opaque 8-bit RGBA.
class CCImageJpeg
{
public:
    // Best quality, the encoder's setting for saved images.
    static const int kQualityBest = 100;

    static bool isJpeg(const unsigned char* data, std::size_t length);
    static bool decode(const unsigned char* data, std::size_t length, CCImageBitmap& out);
    // Encodes rows from the top of 3 bytes (R, G, B) per pixel.
    static bool encode(const unsigned char* rgb, unsigned width, unsigned height, int quality,
                       std::vector<unsigned char>& out);
};

NS_CC_END

#endif
