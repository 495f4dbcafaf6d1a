#ifndef ENGINE2D_PLATFORM_LINUX_CCTEXTRENDERER_H
#define ENGINE2D_PLATFORM_LINUX_CCTEXTRENDERER_H

#include "cocoa/CCGeometry.h"
#include "platform/CCImage.h"

NS_CC_BEGIN

// What the image's public text operations hand the renderer, and what comes back.
// Sizes in pixels; colours 0 to 1.
struct tImageInfo
{
    // In: the box (0 = unbounded). Out: the bitmap.
    unsigned int height = 0;
    unsigned int width = 0;
    int bitsPerComponent = 0;
    bool hasAlpha = false;
    bool isPremultipliedAlpha = false;
    bool hasShadow = false;
    CCSize shadowOffset;
    float shadowBlur = 0.0f;
    // Kept for callers; the shadow is always drawn in the default shadow colour.
    float shadowOpacity = 0.0f;
    bool hasStroke = false;
    float strokeColorR = 0.0f;
    float strokeColorG = 0.0f;
    float strokeColorB = 0.0f;
    float strokeSize = 0.0f;
    float tintColorR = 1.0f;
    float tintColorG = 1.0f;
    float tintColorB = 1.0f;
    // Out: RGBA rows from the top, premultiplied, allocated with new[]; the caller owns it.
    unsigned char* data = nullptr;
};

// Draws a whole text into a premultiplied RGBA bitmap on a transparent background:
// measured within the box, aligned in it, with room added for a stroke or a shadow.
class CCTextRenderer
{
public:
    // False (info untouched) for a null text, when no font can be had, or when the
    // bitmap would be empty or larger than an image can describe.
    static bool render(const char* text, CCImage::ETextAlign align, const char* fontName, int size,
                       tImageInfo& info);
    // The size render would give the bitmap, in info's width and height, without drawing;
    // false where render fails for the text, the font or the size.
    static bool measure(const char* text, CCImage::ETextAlign align, const char* fontName, int size,
                        tImageInfo& info);
};

NS_CC_END

#endif
