/*
 * Holds the process-wide pixel limit and sizes decoded bitmaps against it.
 */
#include "platform/linux/CCImageBitmap.h"

#include <atomic>
#include <new>

NS_CC_BEGIN

namespace {

// Atomic because decoder threads read it while it may be set; relaxed order suffices, as no other
// data depends on it.
std::atomic<std::size_t> s_maxPixels{CCImageBitmap::kDefaultMaxPixels};

} // namespace

std::size_t CCImageBitmap::maxPixels()
{
    return s_maxPixels.load(std::memory_order_relaxed);
}

void CCImageBitmap::setMaxPixels(std::size_t pixels)
{
    s_maxPixels.store(pixels, std::memory_order_relaxed);
}

bool CCImageBitmap::fitsLimits(std::uint64_t w, std::uint64_t h)
{
    // The sides are checked first, which keeps the 64-bit product from overflowing.
    return w > 0 && h > 0 && w <= kMaxSide && h <= kMaxSide && w * h <= maxPixels();
}

bool CCImageBitmap::allocate(unsigned w, unsigned h)
{
    if (!fitsLimits(w, h))
    {
        return false;
    }
    // The sizes come from file headers: a claim too big for memory is a failed decode.
    pixels.reset(new (std::nothrow) unsigned char[static_cast<std::size_t>(w) * kBytesPerPixel * h]);
    if (!pixels)
    {
        return false;
    }
    width = w;
    height = h;
    return true;
}

NS_CC_END
