#ifndef ENGINE2D_PLATFORM_LINUX_CCIMAGETIFF_H
#define ENGINE2D_PLATFORM_LINUX_CCIMAGETIFF_H

#include <cstddef>

#include "platform/linux/CCImageBitmap.h"

NS_CC_BEGIN

// TIFF through libtiff's RGBA interface, which hands alpha back already premultiplied.
class CCImageTiff
{
public:
    static bool isTiff(const unsigned char* data, std::size_t length);
    static bool decode(const unsigned char* data, std::size_t length, CCImageBitmap& out);
};

NS_CC_END

#endif
