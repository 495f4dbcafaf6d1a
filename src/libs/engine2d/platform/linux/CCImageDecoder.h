#ifndef ENGINE2D_PLATFORM_LINUX_CCIMAGEDECODER_H
#define ENGINE2D_PLATFORM_LINUX_CCIMAGEDECODER_H

#include <cstddef>

#include "platform/linux/CCImageBitmap.h"

NS_CC_BEGIN

// The platform image decoder: recognises PNG, JPEG, TIFF and TGA from the bytes and
// yields RGBA rows from the top. A source with alpha comes back premultiplied; a source
// without alpha comes back straight with an opaque fourth byte.
class CCImageDecoder
{
public:
    static bool decode(const unsigned char* data, std::size_t length, CCImageBitmap& out);

    // Multiplies R, G and B of every pixel by its alpha, rounding to nearest.
    static void premultiply(CCImageBitmap& bitmap);
};

NS_CC_END

#endif
