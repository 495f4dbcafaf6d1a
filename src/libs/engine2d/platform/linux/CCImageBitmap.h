#ifndef ENGINE2D_PLATFORM_LINUX_CCIMAGEBITMAP_H
#define ENGINE2D_PLATFORM_LINUX_CCIMAGEBITMAP_H

#include <cstddef>
#include <vector>

#include "platform/CCPlatformMacros.h"

NS_CC_BEGIN

// What a format decoder hands back: rows from the top, 4 bytes per pixel R, G, B, A.
struct CCImageBitmap
{
    // The image's width and height are 16-bit fields; a bigger bitmap cannot be described.
    static const unsigned kMaxSide = 65535;
    static const int kBytesPerPixel = 4;
    static const unsigned kMaxComponent = 255;
    // Headers are read before the pixels, so a file of a few bytes can claim any size.
    // The most pixels a decoded bitmap may hold: the largest texture GL offers here, and
    // more than any WebP picture. Larger claims are refused before memory is taken.
    static const std::size_t kMaxPixels = static_cast<std::size_t>(16384) * 16384;
    static const std::size_t kMaxBytes = kMaxPixels * kBytesPerPixel;

    unsigned width = 0;
    unsigned height = 0;
    // The source carried an alpha channel (or a transparency key).
    bool hasAlpha = false;
    // Colours are already multiplied by alpha.
    bool premultiplied = false;
    std::vector<unsigned char> pixels;

    // Sizes the pixel buffer; false for an empty or oversized bitmap.
    bool allocate(unsigned w, unsigned h);
    std::size_t rowBytes() const { return static_cast<std::size_t>(width) * kBytesPerPixel; }
    unsigned char* row(unsigned y) { return pixels.data() + y * rowBytes(); }
};

NS_CC_END

#endif
