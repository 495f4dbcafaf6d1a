#ifndef ENGINE2D_TEXTURES_CCTEXTUREPIXELCONVERTER_H
#define ENGINE2D_TEXTURES_CCTEXTUREPIXELCONVERTER_H

#include <vector>

#include "textures/CCTexture2DPixelFormat.h"

NS_CC_BEGIN

// Turns decoded image pixels into the layout GL expects for a texture format. Packed
// 16-bit formats come out as native 16-bit words.
class CCTexturePixelConverter
{
public:
    // source holds pixelCount pixels of 4 bytes R, G, B, A when sourceHasAlpha, else
    // 3 bytes R, G, B. Returns false when the source bytes upload as they are.
    static bool convert(const unsigned char* source, unsigned pixelCount, bool sourceHasAlpha,
                        CCTexture2DPixelFormat format, std::vector<unsigned char>& out);
};

NS_CC_END

#endif
