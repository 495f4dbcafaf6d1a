#ifndef FUZZ_FUZZTEXTUREPIXELS_H
#define FUZZ_FUZZTEXTUREPIXELS_H

#include <cstdlib>
#include <vector>

#include "platform/CCImage.h"
#include "textures/CCTexturePixelConverter.h"

namespace fuzzkit {

// A decoded image's pixels, as a texture of each pixel format would take them: every
// conversion made must hold exactly one converted pixel per image pixel.
inline void convertForEveryTextureFormat(engine2d::CCImage& image)
{
    struct Format
    {
        engine2d::CCTexture2DPixelFormat format;
        size_t bytesPerPixel;
    };
    static const Format kFormats[] = {
        {engine2d::kCCTexture2DPixelFormat_RGBA8888, 4}, {engine2d::kCCTexture2DPixelFormat_RGB888, 3},
        {engine2d::kCCTexture2DPixelFormat_RGB565, 2},   {engine2d::kCCTexture2DPixelFormat_A8, 1},
        {engine2d::kCCTexture2DPixelFormat_I8, 1},       {engine2d::kCCTexture2DPixelFormat_AI88, 2},
        {engine2d::kCCTexture2DPixelFormat_RGBA4444, 2}, {engine2d::kCCTexture2DPixelFormat_RGB5A1, 2},
    };
    const unsigned pixelCount = static_cast<unsigned>(image.getWidth()) * image.getHeight();
    for (const Format& format : kFormats)
    {
        std::vector<unsigned char> converted;
        if (engine2d::CCTexturePixelConverter::convert(image.getData(), pixelCount, image.hasAlpha(), format.format,
                                                       converted)
            && converted.size() != pixelCount * format.bytesPerPixel)
        {
            std::abort();
        }
    }
}

} // namespace fuzzkit

#endif
