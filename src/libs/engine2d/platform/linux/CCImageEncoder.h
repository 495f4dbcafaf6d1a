#ifndef ENGINE2D_PLATFORM_LINUX_CCIMAGEENCODER_H
#define ENGINE2D_PLATFORM_LINUX_CCIMAGEENCODER_H

#include <vector>

#include "platform/CCPlatformMacros.h"

NS_CC_BEGIN

// The platform image encoder: saved images become PNG or JPEG files.
class CCImageEncoder
{
public:
    static const int kRgbChannels = 3;
    static const int kRgbaChannels = 4;

    // Rows from the top: 3 bytes R, G, B, or 4 bytes R, G, B, A with colours premultiplied
    // by alpha (the file stores straight alpha).
    static bool writePng(const char* path, const unsigned char* pixels, unsigned width, unsigned height,
                         int channels);
    // Rows from the top of 3 bytes R, G, B, at the best quality.
    static bool writeJpeg(const char* path, const unsigned char* rgb, unsigned width, unsigned height);

    // Writes through a temporary file in the same directory and renames it over the path,
    // so a reader never sees half a file.
    static bool writeFileAtomically(const char* path, const std::vector<unsigned char>& bytes);

    // Divides R, G and B of every 4-byte pixel by its alpha, rounding to nearest.
    static void unpremultiply(std::vector<unsigned char>& rgba);
};

NS_CC_END

#endif
