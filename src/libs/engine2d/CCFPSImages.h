#ifndef ENGINE2D_CCFPSIMAGES_H
#define ENGINE2D_CCFPSIMAGES_H

#include "platform/CCPlatformMacros.h"

NS_CC_BEGIN

// Geometry of the statistics digits image: one row of cells 12 x 32 pixels for '.', '/'
// and '0' to '9', in that order from the left, on a 256 x 32 RGBA picture.
static const unsigned int kFPSImageWidth = 256;
static const unsigned int kFPSImageHeight = 32;
static const unsigned int kFPSGlyphWidth = 12;
static const unsigned int kFPSGlyphHeight = 32;
static const char kFPSFirstGlyph = '.';

// The statistics digits image as PNG bytes, drawn and encoded by the engine itself on
// first use; kept for the life of the process.
const unsigned char* cc_fps_images_png();
unsigned int cc_fps_images_len();

NS_CC_END

#endif
