#ifndef ENGINE2D_PLATFORM_LINUX_CCIMAGEBITMAP_H
#define ENGINE2D_PLATFORM_LINUX_CCIMAGEBITMAP_H

#include <cstddef>
#include <cstdint>
#include <memory>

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
    // The most pixels a decoded bitmap may hold unless the program sets another limit:
    // 64 MB of RGBA, twice the largest texture the game's devices accept. Larger claims
    // are refused before memory is taken.
    static const std::size_t kDefaultMaxPixels = static_cast<std::size_t>(4096) * 4096;

    // The limit in force (a setting; decoders on worker threads read it too).
    static std::size_t maxPixels();
    static void setMaxPixels(std::size_t pixels);
    static std::size_t maxBytes() { return maxPixels() * kBytesPerPixel; }
    // Whether a claim of w x h pixels is within the side and pixel limits.
    static bool fitsLimits(std::uint64_t w, std::uint64_t h);

    unsigned width = 0;
    unsigned height = 0;
    // The source carried an alpha channel (or a transparency key).
    bool hasAlpha = false;
    // Colours are already multiplied by alpha.
    bool premultiplied = false;
    // Allocated with new[], so an image can adopt it as it is.
    std::unique_ptr<unsigned char[]> pixels;

    // Sizes the pixel buffer without clearing it: a decoder writes every pixel before it
    // reports success, and clearing a large picture costs as much as copying it. False for
    // an empty or oversized bitmap.
    bool allocate(unsigned w, unsigned h);
    std::size_t rowBytes() const { return static_cast<std::size_t>(width) * kBytesPerPixel; }
    std::size_t byteCount() const { return rowBytes() * height; }
    unsigned char* row(unsigned y) { return pixels.get() + y * rowBytes(); }
};

NS_CC_END

#endif
