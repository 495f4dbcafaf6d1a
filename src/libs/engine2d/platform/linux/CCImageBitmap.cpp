#include "platform/linux/CCImageBitmap.h"

#include <new>

NS_CC_BEGIN

bool CCImageBitmap::allocate(unsigned w, unsigned h)
{
    if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide || static_cast<std::size_t>(w) * h > kMaxPixels)
    {
        return false;
    }
    // The sizes come from file headers: a claim too big for memory is a failed decode.
    try
    {
        pixels.assign(static_cast<std::size_t>(w) * kBytesPerPixel * h, 0);
    }
    catch (const std::bad_alloc&)
    {
        return false;
    }
    width = w;
    height = h;
    return true;
}

NS_CC_END
