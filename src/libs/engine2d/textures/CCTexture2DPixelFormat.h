/*
 * Numbers the pixel formats that a texture can be created with or report.
 */
#ifndef ENGINE2D_TEXTURES_CCTEXTURE2DPIXELFORMAT_H
#define ENGINE2D_TEXTURES_CCTEXTURE2DPIXELFORMAT_H

#include "platform/CCPlatformMacros.h"

NS_CC_BEGIN

// Pixel format of a texture's data; the names are the ones scripts see.
typedef enum
{
    // The values index kFormatInfo in CCTexture2D.cpp, so adding or reordering entries means
    // changing that table in the same order.
    kCCTexture2DPixelFormat_RGBA8888 = 0,
    kCCTexture2DPixelFormat_RGB888 = 1,
    kCCTexture2DPixelFormat_RGB565 = 2,
    kCCTexture2DPixelFormat_A8 = 3,
    kCCTexture2DPixelFormat_I8 = 4,
    kCCTexture2DPixelFormat_AI88 = 5,
    kCCTexture2DPixelFormat_RGBA4444 = 6,
    kCCTexture2DPixelFormat_RGB5A1 = 7,
    kCCTexture2DPixelFormat_PVRTC4 = 8,
    kCCTexture2DPixelFormat_PVRTC2 = 9,

    kCCTexture2DPixelFormat_Default = kCCTexture2DPixelFormat_RGBA8888,
} CCTexture2DPixelFormat;

NS_CC_END

#endif
